/*
 * Builds the state of one search and holds the services its steps share. They get values of the
 * equation through ValueAt, which counts each evaluation before choosing an evaluator, and leave
 * candidate intervals in a fixed table through AppendCritical.
 */
#include "solver/solver_context.h"

#include <string>

#include "evaluator/calc_point.h"
#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

// The ends may be typed either way round; the search runs from the lower.
SearchRange InOrder(const SearchRange& range) {
  if (range.High < range.Low) return {range.High, range.Low};
  return range;
}

}  // namespace

// compiled_ is built from the members, not the parameters, so it must stay declared after them:
// members are initialised in declaration order.
SolverContext::SolverContext(const RpnExpression& rpn, const VariableTable& variables,
                             int16_t unknown_index, const SearchRange& range,
                             SolutionList& solutions, const Tracer& tracer)
    : Rpn(rpn),
      Variables(variables),
      UnknownIndex(unknown_index),
      Range(InOrder(range)),
      Solutions(solutions),
      tracer_(tracer),
      compiled_(Rpn, Variables, UnknownIndex) {}

Real SolverContext::ValueAt(Real x, bool& failed) {
  Variables.Entry(UnknownIndex).Value = x;
  // The count runs on past the end of the buffer; with the default empty span nothing is recorded.
  if (static_cast<size_t>(Evaluations) < TriedValues.size()) {
    TriedValues[static_cast<size_t>(Evaluations)] = x;
  }
  ++Evaluations;
  if (tracer_.SingleStepping()) return CalcPoint(Rpn, Variables, UnknownIndex, failed, tracer_);
  return CalcPoint(compiled_, x, failed);
}

void SolverContext::AppendCritical(const CriticalRecord& record) {
  if (CriticalCount == kCriticalSlots) {
    RecordsDropped = true;
    return;
  }
  ++CriticalCount;
  Critical(CriticalCount) = record;
}

void SolverContext::WriteMark(const char* mark) { tracer_.console().Write(mark); }

void SolverContext::StartHalving(const char* name, const CriticalRecord& record) {
  if (tracer_.Tracing()) {
    tracer_.Line(std::string(name) + " " + FixedText(record.LowX, 15, 5) + " : " +
                 FixedText(record.HighX, 15, 5));
  }
  WriteMark(".");
}

}  // namespace tarnwhistle
