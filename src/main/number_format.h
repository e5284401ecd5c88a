#ifndef TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
#define TARNWHISTLE_MAIN_NUMBER_FORMAT_H_

#include <string>

#include "numbers/real_text.h"

namespace tarnwhistle {

// How the dialogue, the solution list and the report write every number:
// five decimals, right-aligned in 15 characters.
inline std::string NumberText(Real value) { return FixedText(value, 15, 5); }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_NUMBER_FORMAT_H_
