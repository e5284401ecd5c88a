#include "evaluator/calc_point.h"

#include "evaluator/calc_function.h"
#include "evaluator/calc_operator.h"
#include "evaluator/evaluation.h"

namespace tarnwhistle {
namespace {

// A value of the unknown this near 0 is evaluated as exactly 0.
constexpr Real kNearZero = Real::Nearest(1e-6);

// Pushes `value`. At most 100 items are read and each pushes at most one
// value, so the depth cannot pass the last slot.
void Push(Evaluation& evaluation, Real value) {
  ++evaluation.Depth;
  evaluation.Top() = value;
}

// Runs the items from the cursor up to the end mark or the first failed
// step. An expression without an end mark in its 100 places, or naming a
// variable entry that does not exist, fails rather than read past its
// records.
void RunItemLoop(Evaluation& evaluation) {
  bool step_failed = false;
  while (!evaluation.Failed) {
    if (evaluation.Cursor > RpnExpression::kPlaces) [[unlikely]] {
      evaluation.Failed = true;
      break;
    }
    const RpnItem& item = evaluation.CurrentItem();
    switch (item.Kind) {
      case ItemKind::OpItem: CalcOperator(evaluation, step_failed); break;
      case ItemKind::FuncItem: CalcFunction(evaluation, step_failed); break;
      case ItemKind::VarItem:
        step_failed = item.Code < 1 || item.Code > VariableTable::kEntries;
        if (!step_failed) Push(evaluation, evaluation.Variables.Entry(item.Code).Value);
        break;
      case ItemKind::ConstItem: Push(evaluation, item.Value); break;
      case ItemKind::EndItem: return;
      default: step_failed = true; break;
    }
    evaluation.Failed = step_failed;
    ++evaluation.Cursor;
  }
}

}  // namespace

Real CalcPoint(const RpnExpression& rpn, VariableTable& variables, int16_t unknown, bool& failed,
               const Tracer& tracer) {
  Evaluation evaluation(rpn, variables, tracer);  // all slots 0, cursor 1, depth 0
  if (unknown >= 1 && unknown <= VariableTable::kEntries) {
    Real& value = variables.Entry(unknown).Value;
    if (Abs(value) < kNearZero) value = Real();
  }
  RunItemLoop(evaluation);
  failed = evaluation.Failed;
  return evaluation.Slot(1);
}

}  // namespace tarnwhistle
