#ifndef TARNWHISTLE_COMPILER_COMPILER_STEPS_H_
#define TARNWHISTLE_COMPILER_COMPILER_STEPS_H_

#include "compiler/compilation_context.h"

namespace tarnwhistle {

// The steps of a compilation, run by MakeExpression in this order on the
// context's working text.

// Removes blanks, upper-cases a to z and turns L=R into L-(R).
void PrepareString(CompilationContext& context);
// Checks that the parentheses balance; breaks up every "((" as "(1*(".
void CheckParn(CompilationContext& context);
// Turns every minus sign into the negation "!", behind a "+" where it
// subtracts.
void ScanChs(CompilationContext& context);
// Replaces function names by their markers, reports a "(" behind
// something other than an operator, and appends the end marker "|".
void ScanFunction(CompilationContext& context);
// Converts the working text into the expression and the variable table.
void ConvertToRpn(CompilationContext& context);
// The last checks of a compilation that is otherwise correct: the first
// fault noticed on the way, or an expression whose operators do not find
// their operands.
void CheckWellFormed(CompilationContext& context);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_COMPILER_STEPS_H_
