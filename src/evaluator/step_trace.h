#ifndef TARNWHISTLE_EVALUATOR_STEP_TRACE_H_
#define TARNWHISTLE_EVALUATOR_STEP_TRACE_H_

#include <cstdint>
#include <optional>

#include "interface/tracer.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The single-step line of an operator, in two halves around the step:
//   "  Op " code "  " L T " = "      before it computes,
//   result, end of line, then a pause until ENTER.
// L and T are the slot below the top and the top, each in the form (15, 5);
// a slot that does not exist because the stack is too shallow (the slot
// below a lone operand of a negation) is shown as 15 blanks. They take
// values, not the evaluation, so that its state never leaves the item loop.
void TraceOperatorStart(const Tracer& tracer, int16_t code, std::optional<Real> left,
                        std::optional<Real> top);
void TraceOperatorEnd(const Tracer& tracer, Real result);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_STEP_TRACE_H_
