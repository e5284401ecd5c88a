#include "evaluator/calc_point.h"

#include "evaluator/calc_function.h"
#include "evaluator/calc_operator.h"
#include "evaluator/evaluation.h"

namespace tarnwhistle {
namespace {

// A value of the unknown this near 0 is evaluated as exactly 0.
constexpr Real kNearZero = Real::Nearest(1e-6);

// An operand followed at once by a two-operand operator, the commonest pair
// in a compiled equation, is applied to the top without being pushed: one
// dispatch instead of two, and the top stays in its register. The result,
// the flag and what slot 1 holds after a failure are those of a push
// followed by CalcOperator. With "/n" every operator keeps its own step and
// line, and an operand pushed onto an empty stack goes the long way so that
// the operator finds too few operands.
[[gnu::always_inline]] inline bool AppliedWithNextOperator(Evaluation& evaluation, Real operand,
                                                           bool& step_failed) {
  if (evaluation.SingleStepping || evaluation.Depth < 1 ||
      evaluation.Cursor == RpnExpression::kPlaces) {
    return false;
  }
  const RpnItem& next = evaluation.Expression.Place(evaluation.Cursor + 1);
  if (next.Kind != ItemKind::OpItem || next.Code == kNegate) return false;
  ++evaluation.Cursor;
  step_failed = false;
  evaluation.TopValue = ApplyOperator(next.Code, evaluation.TopValue, operand, step_failed);
  return true;
}

// Pushes `operand`, or applies it with the operator that follows.
[[gnu::always_inline]] inline void TakeOperand(Evaluation& evaluation, Real operand,
                                               bool& step_failed) {
  if (!AppliedWithNextOperator(evaluation, operand, step_failed)) evaluation.Push(operand);
}

// Runs the items from the cursor up to the end mark or the first failed
// step. An expression without an end mark in its 100 places, or naming a
// variable entry that does not exist, fails rather than read past its
// records. At most 100 items are read and each pushes at most one value, so the depth cannot
// pass the last slot.
void RunItemLoop(Evaluation& evaluation) {
  bool step_failed = false;
  for (;; ++evaluation.Cursor) {
    if (evaluation.Cursor > RpnExpression::kPlaces) [[unlikely]] break;
    const RpnItem& item = evaluation.CurrentItem();
    // Tests in order of frequency rather than a switch: conditional branches
    // follow the item sequence far better than one shared indirect jump.
    if (item.Kind == ItemKind::VarItem) {
      if (item.Code < 1 || item.Code > VariableTable::kEntries) [[unlikely]] break;
      TakeOperand(evaluation, evaluation.Variables.Entry(item.Code).Value, step_failed);
    } else if (item.Kind == ItemKind::OpItem) {
      CalcOperator(evaluation, step_failed);
    } else if (item.Kind == ItemKind::ConstItem) {
      TakeOperand(evaluation, item.Value, step_failed);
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

}  // namespace

Real CalcPoint(const RpnExpression& rpn, VariableTable& variables, int16_t unknown, bool& failed,
               const Tracer& tracer) {
  OperandStack stack;  // slot 1 is 0
  Evaluation evaluation(stack, rpn, variables, tracer);  // cursor 1, depth 0
  if (unknown >= 1 && unknown <= VariableTable::kEntries) {
    Real& value = variables.Entry(unknown).Value;
    if (Abs(value) < kNearZero) value = Real();
  }
  RunItemLoop(evaluation);
  failed = evaluation.Failed;
  return evaluation.SlotOne();
}

}  // namespace tarnwhistle
