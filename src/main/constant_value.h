#ifndef TARNWHISTLE_MAIN_CONSTANT_VALUE_H_
#define TARNWHISTLE_MAIN_CONSTANT_VALUE_H_

#include <string_view>

#include "numbers/real.h"
#include "numbers/result.h"

namespace tarnwhistle {

// The value of `text`: a number as typed at a prompt (AnswerValue's
// syntax), or else a constant expression in the equation language, such as
// 2*PI, 1/3 or SQR(2), compiled with the program's compiler and evaluated
// once with its evaluator. The expression names no variable but PI, and its
// numbers may also be written as at a prompt (6.674E-11*5.97E24, .5): each
// such number is read once, as the prompt reads it. Without a value, the
// reason in a few words.
Result<Real> ConstantValue(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_CONSTANT_VALUE_H_
