#include "evaluator/point_value.h"

#include "evaluator/calc_function.h"
#include "evaluator/calc_operator.h"
#include "evaluator/compiled_expression.h"
#include "evaluator/evaluation.h"
#include "evaluator/near_zero.h"
#include "evaluator/step_trace.h"
#include "interface/user_break.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

// The item loop: runs the items from the cursor up to the end mark or the
// first failed step; with "/n" every operator writes its line. It is the
// reference that a compiled expression is tested against. An expression
// without an end mark in its 100 places, or naming a variable entry that
// does not exist, fails rather than read past its records.
void RunItemLoop(Evaluation& evaluation) {
  bool step_failed = false;
  for (;; ++evaluation.cursor) {
    if (evaluation.cursor > RpnExpression::kPlaces) break;
    const RpnItem& item = evaluation.CurrentItem();
    switch (item.kind) {
      case ItemKind::kOperator:
        step_failed = CalcOperator(evaluation);
        break;
      case ItemKind::kFunction:
        step_failed = CalcFunction(evaluation);
        break;
      case ItemKind::kVariable:
        step_failed = !VariableTable::IsEntry(item.code);
        if (!step_failed) evaluation.Push(evaluation.variables.Entry(item.code).value);
        break;
      case ItemKind::kConstant:
        evaluation.Push(item.value);
        break;
      case ItemKind::kEnd:
        return;
      default:
        step_failed = true;  // an unknown kind
    }
    if (step_failed) break;
  }
  evaluation.failed = true;  // a failed step, an unknown kind or no end mark
}

// The errors of the arithmetic itself. They belong to the point being
// tried, not to the session; every other error (a console that cannot be
// read or written) stays fatal.
bool IsArithmetic(const RunError& error) {
  return error.number == kDivisionByZero || error.number == kArithmeticOverflow ||
         error.number == kBadArithmeticOperation;
}

// What a search's call makes of `evaluate`: an arithmetic error fails the
// point as a guarded failure does, with the failure value as its result,
// and the search goes on. Every search's point comes here, so here a break
// that came meanwhile is heard.
template <class Evaluate>
Outcome FailingOnArithmetic(Evaluate evaluate) {
  ThrowAtPendingBreak();
  try {
    return evaluate();
  } catch (const RunError& error) {
    if (!IsArithmetic(error)) throw;
    return {kFailureValue, true};
  }
}

}  // namespace

Outcome EvaluateItems(const RpnExpression& rpn, const VariableTable& variables,
                      const Tracer& tracer) {
  Evaluation evaluation(rpn, variables, tracer);  // cursor 1, depth 0, slot 1 is 0
  try {
    RunItemLoop(evaluation);
  } catch (const RunError& error) {
    // The error left the cursor on its item. With "/n" an operator had
    // written the first half of its line, which ends as a guarded
    // failure's does; the error itself passes on.
    if (tracer.SingleStepping() && IsArithmetic(error) &&
        evaluation.CurrentItem().kind == ItemKind::kOperator) {
      TraceOperatorEnd(tracer, kFailureValue);
    }
    throw;
  }
  return {evaluation.stack.slots[1], evaluation.failed};
}

Outcome ValueByItemLoop(const RpnExpression& rpn, VariableTable& variables, int16_t unknown,
                        const Tracer& tracer) {
  if (VariableTable::IsEntry(unknown)) {
    Real& value = variables.Entry(unknown).value;
    value = EvaluatedUnknown(value);
  }
  return FailingOnArithmetic([&] { return EvaluateItems(rpn, variables, tracer); });
}

Outcome ValueByCompiledForm(CompiledExpression& compiled, Real x) {
  return FailingOnArithmetic([&] { return compiled.ValueAt(x); });
}

Outcome ValueByItemLoopAsWritten(const RpnExpression& rpn, const VariableTable& variables,
                                 const Tracer& tracer) {
  return FailingOnArithmetic([&] { return EvaluateItems(rpn, variables, tracer); });
}

Outcome ValueByCompiledFormAsWritten(CompiledExpression& compiled, Real x) {
  return FailingOnArithmetic([&] { return compiled.ValueAtExactly(x); });
}

}  // namespace tarnwhistle
