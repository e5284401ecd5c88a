#ifndef TARNWHISTLE_COMPILER_FUNCTION_TABLE_H_
#define TARNWHISTLE_COMPILER_FUNCTION_TABLE_H_

#include <array>
#include <string_view>

#include "compiler/rpn_expression.h"

namespace tarnwhistle {

// The function names as written in an equation, in the order of their
// numbers (entry 0 is function 1); the scanner looks for them in this order.
inline constexpr std::array<std::string_view, kFunctionCount> kFunctionTexts = {
    "ABS(", "SQR(", "LNE(", "EXP(", "SIN(", "COS(", "TAN(", "ATN(",
    "SGN(", "INT(", "SEC(", "CSC(", "COT(", "ACS(", "ASN(", "LOG(",
};

// The text of function `number`, or "" for a number outside 1 to 16.
constexpr std::string_view FunctionText(int number) {
  if (!IsFunctionNumber(number)) return {};
  return kFunctionTexts[static_cast<size_t>(number - 1)];
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_FUNCTION_TABLE_H_
