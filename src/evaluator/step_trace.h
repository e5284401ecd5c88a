#ifndef TARNWHISTLE_EVALUATOR_STEP_TRACE_H_
#define TARNWHISTLE_EVALUATOR_STEP_TRACE_H_

#include "evaluator/evaluation.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The single-step line of an operator, in two halves around the step:
//   "  Op " code "  " L T " = "      before it computes,
//   result, end of line, then a pause until ENTER.
// L and T are the slot below the top and the top, each in the form (15, 5);
// a slot that does not exist because the stack is too shallow (the slot
// below a lone operand of a negation) is shown as 15 blanks.
void TraceOperatorStart(const Evaluation& evaluation);
void TraceOperatorEnd(const Evaluation& evaluation, Real result);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_STEP_TRACE_H_
