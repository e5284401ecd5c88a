#include "compiler/make_expression.h"

// Stand-in until the compiler is built.
namespace tarnwhistle {

void MakeExpression(LongString& equation, LongString& error_message, RpnExpression& rpn,
                    VariableTable& variables, const Tracer& tracer) {
  (void)equation, (void)rpn, (void)variables, (void)tracer;
  error_message = "Equation must have at least one variable";
}

}  // namespace tarnwhistle
