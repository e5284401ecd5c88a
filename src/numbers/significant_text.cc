#include "numbers/significant_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarnwhistle {
namespace {

constexpr int kDigits = 10;
// Exponents written in the fixed form: below them it would need more
// leading zeros than digits, above them it would pass 16 characters.
constexpr int kLowestFixed = -4;
constexpr int kHighestFixed = 8;

}  // namespace

std::string SignificantText(Real value) {
  // A Real is exact in a double, whose decimal form printf rounds correctly.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*E", kDigits - 1, value.ToDouble());
  const char* exponent_text = std::strchr(scientific, 'E');
  const int exponent = value == Real() ? 0 : std::atoi(exponent_text + 1);
  if (exponent < kLowestFixed || exponent > kHighestFixed) {
    // printf writes at least two exponent digits, as the rest of the program does.
    return scientific;
  }
  std::string digits;
  for (const char* c = scientific; c != exponent_text; ++c) {
    if (*c >= '0' && *c <= '9') digits += *c;
  }
  std::string text = value < Real() ? "-" : "";
  if (exponent < 0) {
    text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto whole = static_cast<size_t>(exponent + 1);
    text += digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return text;
}

}  // namespace tarnwhistle
