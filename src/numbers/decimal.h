#ifndef TARNWHISTLE_NUMBERS_DECIMAL_H_
#define TARNWHISTLE_NUMBERS_DECIMAL_H_

#include <optional>
#include <string_view>

#include "numbers/real.h"

namespace tarnwhistle {

// The Real nearest to a decimal text of exactly the form
//   [+|-] digits [. digits] [(E|e) [+|-] digits]
// with nothing before or after it. Empty when the text has another form or
// its value lies beyond the largest Real (1E38 is read, 1E39 is not); a value
// below the smallest Real reads as 0, as any result that small does.
std::optional<Real> DecimalValue(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_DECIMAL_H_
