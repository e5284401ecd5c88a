/*
 * Builds the text of each trace line and hands it to the tracer as one finished string. The inline
 * wrappers in the class test the switch before calling in, so nothing here tests it again, and a
 * direct call would format its numbers even with tracing off.
 */
#include "solver/sampled/search_trace.h"

#include <string>

#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

constexpr int kDecimals = 5;
constexpr int kPlaceWidth = 15;
constexpr int kRecordWidth = 10;
constexpr int kStepWidth = 8;

// The three helpers differ in width alone, so a change to the decimals reaches every fixed-form
// number at once.
std::string Place(Real value) { return FixedText(value, kPlaceWidth, kDecimals); }
std::string Narrow(Real value) { return FixedText(value, kRecordWidth, kDecimals); }
std::string Step(Real value) { return FixedText(value, kStepWidth, kDecimals); }

}  // namespace

// An empty `b` stands for a failed sample; its 11-character text is not padded to the 15 of a
// number.
void SearchTrace::WriteWide(std::string_view head, Real a, std::string_view between,
                            std::optional<Real> b) const {
  tracer_.Line(std::string(head) + " " + Place(a) + std::string(between) +
               (b ? Place(*b) : std::string("No Solution")));
}

// The status prints as its enumerator's value, so a kFine record ends in 2; renumbering the enum
// changes the trace.
void SearchTrace::WriteFound(const CriticalRecord& record) const {
  tracer_.Line("Critical = (" + Narrow(record.low_x) + " : " + Narrow(record.low_y) + ")  (" +
               Narrow(record.high_x) + " : " + Narrow(record.high_y) + ") " +
               IntegerText(static_cast<long>(record.status)));
}

void SearchTrace::WriteExamined(const char* routine, const CriticalRecord& record) const {
  tracer_.Line(std::string(routine) + " " + Narrow(record.low_x) + " : " + Narrow(record.low_y) +
               "   " + Narrow(record.high_x) + " : " + Narrow(record.high_y));
}

// Scientific form keeps small ends readable: 1E-7 would show no significant digit in five
// decimals.
void SearchTrace::WriteNewtonStart(const char* routine, Real low, Real high) const {
  tracer_.Line(std::string(routine) + " " + ScientificText(low) + ":" + ScientificText(high));
}

void SearchTrace::WriteNewtonStep(const char* routine, Real x0, Real y0, Real x1, Real y1,
                                  Real slope, Real change) const {
  tracer_.Line(std::string(routine) + " " + Step(x0) + " : " + Step(y0) + "   " + Step(x1) +
               " : " + Step(y1) + "   " + Step(slope) + "   " + Step(change));
}

// Shared by settled and offered candidates, which only the routine's name tells apart.
void SearchTrace::WriteCandidate(const char* routine, Real x) const {
  tracer_.Line(std::string(routine) + " " + Narrow(x));
}

void SearchTrace::WriteNoRootNear(const char* routine) const {
  tracer_.Line(std::string(routine) + " : no root near");
}

}  // namespace tarnwhistle
