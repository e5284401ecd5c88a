#ifndef TARNWHISTLE_COMPILER_COMPILER_MESSAGES_H_
#define TARNWHISTLE_COMPILER_COMPILER_MESSAGES_H_

#include <string_view>

#include "numbers/bounded_string.h"

namespace tarnwhistle {

// Every text the compiler can give as its error message. The ones named
// "Words" follow a quoted piece of the working text (see Quoted).
inline constexpr std::string_view kUnbalancedMessage = "Unbalanced number of parenthesis";
inline constexpr std::string_view kUnknownFunctionWords = "  Unknown operation or function";
inline constexpr std::string_view kTooManyVariablesMessage = "More than 20 Variables Found";
inline constexpr std::string_view kIncorrectConstantWords = "  Incorrect Constant";
inline constexpr std::string_view kNoVariableMessage = "Equation must have at least one variable";

// Refusals of what the compiler would otherwise cut, drop or mangle
// without a word.
inline constexpr std::string_view kTooLongMessage = "Equation too long to compile";
inline constexpr std::string_view kTooManyItemsMessage = "Equation too complex: more than 99 items";
inline constexpr std::string_view kReservedCharacterWords = "  Character not allowed";
inline constexpr std::string_view kTextBeforeFunctionWords = "  Missing operator before function";
inline constexpr std::string_view kLongNameWords = "  Variable name longer than 5 characters";
inline constexpr std::string_view kMinusBehindOperatorMessage =
    "Minus sign after an operator needs parentheses, as in 2*(-X) or X^(-2)";
inline constexpr std::string_view kMissingOperandMessage = "Operator or function without operand";
inline constexpr std::string_view kMissingOperatorMessage = "Operands without an operator between them";

// `quoted` followed by `words`, whose leading blanks set the two apart.
inline LongString Quoted(std::string_view quoted, std::string_view words) {
  LongString message = quoted;
  message.Append(words);
  return message;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_COMPILER_MESSAGES_H_
