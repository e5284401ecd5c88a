#ifndef TARNWHISTLE_COMPILER_VARIABLE_RULES_H_
#define TARNWHISTLE_COMPILER_VARIABLE_RULES_H_

#include <string_view>

#include "compiler/rpn_expression.h"
#include "numbers/result.h"

namespace tarnwhistle {

// The language's rules for the variables of a compiled equation, which the
// dialogue and the command line both apply.

// A variable of this name is the constant pi: it is never asked for and
// never given a value, unless it is the equation's only variable, which is
// then the unknown.
inline constexpr std::string_view kPiName = "PI";

// The equation's variables: the compiler names entries 1 to this count and
// leaves the rest free.
int VariableCount(const VariableTable& variables);

// Whether entry `number` is PI standing for pi.
bool IsConstantPi(const VariableTable& variables, int number);

// Gives every entry that IsConstantPi the value of pi.
void GivePiItsValue(VariableTable& variables);

// An equation is solved for exactly one unknown: Ok for one, else the
// reason in the dialogue's words.
Result<void, std::string_view> CheckUnknownCount(int unknowns);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_VARIABLE_RULES_H_
