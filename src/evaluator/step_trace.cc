/*
 * Writes one operator step as a line in two parts: the start leaves the line open, and the end
 * adds the result and waits for ENTER.
 */
#include "evaluator/step_trace.h"

#include <string>

#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

constexpr int kWidth = 15;
constexpr int kDecimals = 5;

std::string OperandText(std::optional<Real> value) {
  // A missing slot still takes 15 columns, so the top operand keeps its column.
  return value ? FixedText(*value, kWidth, kDecimals) : std::string(kWidth, ' ');
}

}  // namespace

void TraceOperatorStart(const Tracer& tracer, int16_t code, std::optional<Real> left,
                        std::optional<Real> top) {
  tracer.console().Write("  Op " + IntegerText(code) + "  " + OperandText(left) +
                         OperandText(top) + " = ");
}

void TraceOperatorEnd(const Tracer& tracer, Real result) {
  Console& console = tracer.console();
  console.Write(FixedText(result, kWidth, kDecimals));
  console.EndLine();
  console.ReadLine();  // only ENTER matters; what was typed is dropped
}

}  // namespace tarnwhistle
