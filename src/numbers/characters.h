#ifndef TARNWHISTLE_NUMBERS_CHARACTERS_H_
#define TARNWHISTLE_NUMBERS_CHARACTERS_H_

#include <cstddef>
#include <string>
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

// The C0 controls and DEL: bytes that no key types as text.
constexpr bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// `text` without its control characters (a tab, a CR): what typing it
// would have entered, or what can be shown of it on one row.
inline std::string WithoutControls(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (!IsControl(c)) kept += c;
  }
  return kept;
}

// Moves `at` past a run of digits; false when there is none.
constexpr bool SkipDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at > start;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_CHARACTERS_H_
