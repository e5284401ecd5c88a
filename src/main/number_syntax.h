#ifndef TARNWHISTLE_MAIN_NUMBER_SYNTAX_H_
#define TARNWHISTLE_MAIN_NUMBER_SYNTAX_H_

#include <cstddef>
#include <string_view>

#include "numbers/real.h"
#include "numbers/result.h"

namespace tarnwhistle {

// The room for one answer at the variable and range prompts.
inline constexpr size_t kAnswerCapacity = 40;

// The value of an answer typed at a variable or range prompt: leading
// blanks, an optional sign, digits, optionally a point and digits,
// optionally E or e with an optional sign and digits, and nothing after it.
// An answer that begins with "." or "-." is first read as "0." or "-0.".
// A failure when the answer has another form, its value does not fit a
// Real, or it does not fit kAnswerCapacity before or after that
// adjustment: a long answer is refused rather than cut into another number.
// The prompts say their own words; the reason is for the other readers.
Result<Real> AnswerValue(std::string_view answer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_NUMBER_SYNTAX_H_
