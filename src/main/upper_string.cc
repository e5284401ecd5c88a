/*
 * Applies UpperCase to each byte of a copy, so the length never changes.
 */
#include "main/upper_string.h"

#include "numbers/characters.h"

namespace tarnwhistle {

std::string UpperString(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

}  // namespace tarnwhistle
