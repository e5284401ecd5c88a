#ifndef TARNWHISTLE_MAIN_UPPER_STRING_H_
#define TARNWHISTLE_MAIN_UPPER_STRING_H_

#include <string>
#include <string_view>

namespace tarnwhistle {

// A copy of `text` with a to z turned into A to Z; every other byte, those
// above 127 included, unchanged.
std::string UpperString(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_UPPER_STRING_H_
