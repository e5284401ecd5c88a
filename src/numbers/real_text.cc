#include "numbers/real_text.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwhistle {
namespace {

constexpr int kSignificantDigits = 11;

// SignificantText's digits.
constexpr int kPreciseDigits = 10;
// Exponents written in the fixed form: below them it would need more
// leading zeros than digits, above them it would pass 16 characters.
constexpr int kLowestFixed = -4;
constexpr int kHighestFixed = 8;


// The exact decimal expansion of a magnitude. A Real has at most 40
// significant bits and an exponent of at least -128, so its expansion ends
// within about 130 digits; 150 are asked for to be exact.
class ExactDecimal {
 public:
  explicit ExactDecimal(double magnitude) {
    char text[200];
    std::snprintf(text, sizeof text, "%.150e", magnitude);
    count_ = 0;
    const char* c = text;
    for (; *c != 'e'; ++c) {
      if (*c != '.') digits_[count_++] = static_cast<char>(*c - '0');
    }
    exponent_ = magnitude == 0 ? 0 : std::atoi(c + 1);
  }

  int exponent() const { return exponent_; }

  // The digit whose place value is 10^place.
  int At(int place) const {
    const int index = exponent_ - place;
    return index < 0 || index >= count_ ? 0 : digits_[index];
  }

 private:
  char digits_[160];
  int count_;
  int exponent_;
};

// Digits of a magnitude kept down to the place 10^cut and rounded half up
// on the exact value; `digits[p - lowest]` holds place p, and one place is
// spare above the leading digit for a carry.
struct RoundedDigits {
  RoundedDigits(const ExactDecimal& exact, int cut, int lowest_place)
      : lowest(lowest_place), highest(std::max(exact.exponent(), 0) + 1),
        digits(static_cast<size_t>(highest - lowest + 1), 0) {
    for (int p = std::max(cut, lowest); p <= exact.exponent(); ++p) Set(p, exact.At(p));
    if (exact.At(cut - 1) >= 5) {
      int p = cut;
      while (Get(p) == 9) Set(p++, 0);
      Set(p, Get(p) + 1);
    }
  }
  int Get(int place) const { return digits[Index(place)]; }
  void Set(int place, int d) { digits[Index(place)] = d; }
  size_t Index(int place) const {
    assert(place >= lowest && place <= highest);
    return static_cast<size_t>(place - lowest);
  }

  int lowest;
  int highest;
  std::vector<int> digits;
};

}  // namespace

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string FixedText(Real value, int width, int decimals) {
  const double v = value.ToDouble();
  const ExactDecimal exact(std::fabs(v));
  const int cut = std::max(-decimals, exact.exponent() - (kSignificantDigits - 1));
  const RoundedDigits rounded(exact, cut, -decimals);

  std::string text = v < 0 ? "-" : "";
  int place = rounded.highest;
  while (place > 0 && rounded.Get(place) == 0) --place;
  for (; place >= 0; --place) text += static_cast<char>('0' + rounded.Get(place));
  text += '.';
  for (place = -1; place >= -decimals; --place) {
    text += static_cast<char>('0' + rounded.Get(place));
  }
  return RightAligned(std::move(text), width);
}

std::string ScientificText(Real value) {
  const double v = value.ToDouble();
  const ExactDecimal exact(std::fabs(v));
  int exponent = exact.exponent();
  const int cut = exponent - (kSignificantDigits - 1);
  const RoundedDigits rounded(exact, cut, cut);
  if (rounded.Get(exponent + 1) != 0) ++exponent;  // 9.99..95 carried to 10

  std::string text = v < 0 ? "-" : " ";
  text += static_cast<char>('0' + rounded.Get(exponent));
  text += '.';
  for (int place = exponent - 1; place > exponent - kSignificantDigits; --place) {
    text += static_cast<char>('0' + (place >= cut ? rounded.Get(place) : 0));
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

std::string SignificantText(Real value) {
  // A Real is exact in a double, whose decimal form printf rounds correctly.
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.*E", kPreciseDigits - 1, value.ToDouble());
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


std::string UncertaintyText(Real uncertainty) {
  const double u = uncertainty.ToDouble();
  char text[32];
  std::snprintf(text, sizeof text, "%.1E", u);
  if (std::strtod(text, nullptr) < u) {
    const int exponent = std::atoi(std::strchr(text, 'E') + 1);
    const double up = std::strtod(text, nullptr) + std::pow(10.0, exponent - 1);
    std::snprintf(text, sizeof text, "%.1E", up);
  }
  return text;
}

namespace {

// The sign between a solution and its uncertainty. The one place that
// decides it.
std::string_view PlusMinus(bool utf8) { return utf8 ? "\xC2\xB1" : "+/-"; }

// " ± 3.7E-03"; nothing for a solution found to the precision of the
// Reals.
std::string UncertaintySuffix(Real uncertainty, bool utf8) {
  if (uncertainty == Real()) return "";
  return " " + std::string(PlusMinus(utf8)) + " " + UncertaintyText(uncertainty);
}

}  // namespace

std::string NumberText(Real value, NumberStyle style) {
  return style.precise ? RightAligned(SignificantText(value), 16) : FixedText(value, 15, 5);
}

std::string SolutionText(Real value, Real uncertainty, NumberStyle style) {
  return NumberText(value, style) + UncertaintySuffix(uncertainty, style.utf8);
}

std::string ScientificSolutionText(Real value, Real uncertainty) {
  std::string text = ScientificText(value);
  if (text.starts_with(' ')) text.erase(0, 1);
  return text + UncertaintySuffix(uncertainty, false);
}

std::string IntegerText(long value, int width) {
  return RightAligned(std::to_string(value), width);
}

}  // namespace tarnwhistle
