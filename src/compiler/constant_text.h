#ifndef TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_
#define TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_

#include <string_view>

namespace tarnwhistle {

// Whether `text` has the form of a constant in an equation: digits,
// optionally a point and digits, optionally "E" and digits, and nothing
// else (a sign cannot occur: "+" and "-" end an operand).
bool HasConstantForm(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_
