#ifndef TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_
#define TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_

#include <cstddef>
#include <string_view>

namespace tarnwhistle {

// Checks the form of a constant in an equation: digits, optionally a point
// and digits, optionally "E" and digits, and nothing else (a sign cannot
// occur: "+" and "-" end an operand). Returns 0 when `text` has that form,
// else the place, counted from 1, of the first character that does not fit
// (one behind the end when the text stops too early).
size_t ConstantMisfit(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_CONSTANT_TEXT_H_
