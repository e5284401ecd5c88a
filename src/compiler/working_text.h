#ifndef TARNWHISTLE_COMPILER_WORKING_TEXT_H_
#define TARNWHISTLE_COMPILER_WORKING_TEXT_H_

#include <string_view>

namespace tarnwhistle {

// The characters that the steps of a compilation give a meaning in the
// working text they hand on. Typed, "!" acts as the negation it stands for;
// a typed marker is refused.

// MarkNegations writes it for every minus sign: "-" never reaches the conversion.
inline constexpr char kNegation = '!';
// ScanFunction writes every function name as the function's number,
// right-aligned in three characters, and this marker.
inline constexpr char kFunctionMarker = '{';
// ScanFunction ends the text with it, so that the conversion finishes the
// last operand and the waiting operators.
inline constexpr char kEndMarker = '|';

// The operator set: what may stand in front of a "(" and what ends an
// operand.
constexpr bool IsOperator(char c) {
  return std::string_view("+-*/^!").find(c) != std::string_view::npos;
}

// The operators that take a left operand: all but the negation.
constexpr bool IsBinaryOperator(char c) { return c != kNegation && IsOperator(c); }

// Everything that ends an operand in the conversion.
constexpr bool IsDelimiter(char c) {
  return IsOperator(c) || c == '(' || c == ')' || c == kFunctionMarker || c == kEndMarker;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_WORKING_TEXT_H_
