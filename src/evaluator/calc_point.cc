#include "evaluator/calc_point.h"

#include "evaluator/calc_function.h"
#include "evaluator/calc_operator.h"
#include "evaluator/evaluation.h"
#include "evaluator/threaded_item_loop.h"

namespace tarnwhistle {
namespace {

// A value of the unknown this near 0 is evaluated as exactly 0.
constexpr Real kNearZero = Real::Nearest(1e-6);

// Runs the items from the cursor up to the end mark or the first failed
// step, one step at a time, so that every operator writes its line. (The
// threaded loop gives the same results when there is no line to write.) An
// expression without an end mark in its 100 places, or naming a variable
// entry that does not exist, fails rather than read past its records. At
// most 100 items are read and each pushes at most one value, so the depth
// cannot pass the last slot.
void RunSteppedItemLoop(Evaluation& evaluation) {
  bool step_failed = false;
  for (;; ++evaluation.Cursor) {
    if (evaluation.Cursor > RpnExpression::kPlaces) break;
    const RpnItem& item = evaluation.CurrentItem();
    if (item.Kind == ItemKind::VarItem) {
      if (item.Code < 1 || item.Code > VariableTable::kEntries) break;
      evaluation.Push(evaluation.Variables.Entry(item.Code).Value);
    } else if (item.Kind == ItemKind::OpItem) {
      CalcOperator(evaluation, step_failed);
    } else if (item.Kind == ItemKind::ConstItem) {
      evaluation.Push(item.Value);
    } else if (item.Kind == ItemKind::FuncItem) {
      CalcFunction(evaluation, step_failed);
    } else if (item.Kind == ItemKind::EndItem) {
      return;
    } else {
      break;  // an unknown kind
    }
    if (step_failed) break;
  }
  evaluation.Failed = true;  // a failed step, an unknown kind or no end mark
}

// Out of line, so that the common call without a trace keeps no frame of
// its own for the stack of this one.
[[gnu::noinline]] Real CalcPointStepped(const RpnExpression& rpn, const VariableTable& variables,
                                        bool& failed, const Tracer& tracer) {
  Evaluation evaluation(rpn, variables, tracer);  // cursor 1, depth 0, slot 1 is 0
  RunSteppedItemLoop(evaluation);
  failed = evaluation.Failed;
  return evaluation.Stack.Slots[1];
}

}  // namespace

Real CalcPoint(const RpnExpression& rpn, VariableTable& variables, int16_t unknown, bool& failed,
               const Tracer& tracer) {
  if (unknown >= 1 && unknown <= VariableTable::kEntries) {
    Real& value = variables.Entry(unknown).Value;
    if (-kNearZero < value && value < kNearZero) value = Real();
  }
  if (!tracer.SingleStepping()) return RunThreadedItemLoop(rpn, variables, failed);
  return CalcPointStepped(rpn, variables, failed, tracer);
}

}  // namespace tarnwhistle
