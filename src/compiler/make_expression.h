#ifndef TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_
#define TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_

#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "numbers/bounded_string.h"
#include "numbers/result.h"

namespace tarnwhistle {

// Why an equation did not compile: the text shown behind "Error : ".
struct CompileError {
  LongString message;
};

// The compiler's one entry point; its name is the one the /t trace prints,
// and each step writes its own line under the trace's name. Compiles
// `equation` into `rpn` and `variables` and returns Ok, or the one error
// that stopped it; then the two records hold whatever the steps left and
// are not to be used. `equation` is left in the working form of the last
// step that ran.
Result<void, CompileError> MakeExpression(LongString& equation, RpnExpression& rpn,
                                          VariableTable& variables, const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_MAKE_EXPRESSION_H_
