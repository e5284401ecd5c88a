#ifndef TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_
#define TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_

#include "compiler/rpn_expression.h"
#include "numbers/bounded_string.h"
#include "platform/tracer.h"

namespace tarnwhistle {

// Compiles `equation` into `rpn` and `variables`. `error_message` comes back
// empty exactly when the equation compiled; `equation` is left in the
// working form of the last step that ran.
void MakeExpression(LongString& equation, LongString& error_message, RpnExpression& rpn,
                    VariableTable& variables, const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_
