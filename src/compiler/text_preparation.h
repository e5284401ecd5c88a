#ifndef TARNWHISTLE_COMPILER_TEXT_PREPARATION_H_
#define TARNWHISTLE_COMPILER_TEXT_PREPARATION_H_

#include "compiler/compilation_context.h"

namespace tarnwhistle {

// The first three steps of a compilation, run in this order on the
// context's working text. Each writes its /t trace line as it starts,
// under the name the trace gives it: PrepareString, CheckParn and ScanChs.
// Each refuses a result that would grow beyond 255 characters.

// Removes blanks, upper-cases a to z and turns L=R into L-(R).
void PrepareString(CompilationContext& context);
// Checks that the parentheses balance; breaks up every "((" as "(1*(".
// Unbalanced, the text is left as it was.
void CheckParentheses(CompilationContext& context);
// Turns every minus sign into the negation "!", behind a "+" where it
// subtracts.
void MarkNegations(CompilationContext& context);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_TEXT_PREPARATION_H_
