#ifndef TARNWHISTLE_NUMBERS_CHARACTERS_H_
#define TARNWHISTLE_NUMBERS_CHARACTERS_H_

#include <cstddef>
#include <string_view>

namespace tarnwhistle {

// The character classes of typed text. They are ASCII whatever the locale:
// every byte above 127 belongs to none of them and stays as typed.

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// a to z become A to Z; every other byte is returned unchanged.
constexpr char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Moves `at` past a run of digits; false when there is none.
constexpr bool SkipDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_CHARACTERS_H_
