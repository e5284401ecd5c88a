#include "evaluator/step_trace.h"

#include <string>

#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

constexpr int kWidth = 15;
constexpr int kDecimals = 5;

std::string SlotText(const Evaluation& evaluation, int number) {
  if (number < 1) return std::string(kWidth, ' ');
  return FixedText(evaluation.Slots[static_cast<size_t>(number - 1)], kWidth, kDecimals);
}

}  // namespace

void TraceOperatorStart(const Evaluation& evaluation) {
  std::string text = "  Op " + IntegerText(evaluation.CurrentItem().Code) + "  ";
  text += SlotText(evaluation, evaluation.Depth - 1);
  text += SlotText(evaluation, evaluation.Depth);
  text += " = ";
  evaluation.Trace.console().Write(text);
}

void TraceOperatorEnd(const Evaluation& evaluation, Real result) {
  Console& console = evaluation.Trace.console();
  console.Write(FixedText(result, kWidth, kDecimals));
  console.EndLine();
  console.ReadLine();  // only ENTER matters; what was typed is dropped
}

}  // namespace tarnwhistle
