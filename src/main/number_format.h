#ifndef TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
#define TARNWHISTLE_MAIN_NUMBER_FORMAT_H_

#include <string>

#include "numbers/real_text.h"
#include "numbers/significant_text.h"

namespace tarnwhistle {

// How the dialogue, the solution list and the report write every number:
// five decimals, right-aligned in 15 characters.
inline std::string NumberText(Real value) { return FixedText(value, 15, 5); }

// How the thorough search's list and report write them: 10 significant
// digits, right-aligned in 16 characters.
inline std::string PreciseNumberText(Real value) { return RightAligned(SignificantText(value), 16); }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
