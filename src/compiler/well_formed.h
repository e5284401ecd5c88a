#ifndef TARNWHISTLE_COMPILER_WELL_FORMED_H_
#define TARNWHISTLE_COMPILER_WELL_FORMED_H_

#include "compiler/compilation_context.h"
#include "compiler/make_expression.h"
#include "numbers/result.h"

namespace tarnwhistle {

// The last check of a compilation that has otherwise succeeded: whether
// every operator and function finds its operands and one result is left.
// The conversion itself does not look; such an expression is refused here
// rather than left to the evaluator.
Result<void, CompileError> CheckWellFormed(const CompilationContext& context);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_WELL_FORMED_H_
