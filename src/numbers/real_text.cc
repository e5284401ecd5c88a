#include "numbers/real_text.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <string_view>

#include "numbers/exact_decimal.h"

namespace tarnwhistle {
namespace {

constexpr int kSignificantDigits = 11;

// SignificantText's digits.
constexpr int kPreciseDigits = 10;
// Exponents written in the fixed form: below them it would need more
// leading zeros than digits, above them it would pass 16 characters.
constexpr int kLowestFixed = -4;
constexpr int kHighestFixed = 8;
// UncertaintyText's digits.
constexpr int kUncertaintyDigits = 2;

// How a text form rounds its last digit, on the exact value.
enum class Rounding {
  kHalfUp,    // a next digit of 5 or more rounds the magnitude up
  kHalfEven,  // as printf rounds
  kUp,        // anything beyond the last digit rounds the magnitude up
};

// The digits of `exact` from the place 10^cut up, rounded there, with one
// place spare above the leading digit for a carry; places below `cut`
// down to `lowest` (at most `cut`) are 0.
class RoundedDigits {
 public:
  RoundedDigits(const ExactDecimal& exact, int cut, int lowest, Rounding rounding)
      : lowest_(lowest), highest_(std::max(exact.exponent(), 0) + 1) {
    assert(lowest <= cut && highest_ - lowest < kPlaces);
    digits_.fill(0);
    for (int p = cut; p <= exact.exponent(); ++p) Set(p, exact.At(p));
    if (RoundsUp(exact, cut, rounding)) {
      int p = cut;
      while (Get(p) == 9) Set(p++, 0);
      Set(p, Get(p) + 1);
    }
  }

  int Get(int place) const { return digits_[Index(place)]; }
  int highest() const { return highest_; }

 private:
  // A Real's 39 integer digits and a carry, and down to 10^-decimals.
  static constexpr int kPlaces = 128;

  static bool RoundsUp(const ExactDecimal& exact, int cut, Rounding rounding) {
    switch (rounding) {
      case Rounding::kHalfUp: return exact.At(cut - 1) >= 5;
      case Rounding::kHalfEven: {
        const int next = exact.At(cut - 1);
        return next > 5 || (next == 5 && (exact.NonzeroBelow(cut - 1) || exact.At(cut) % 2 != 0));
      }
      case Rounding::kUp: return exact.NonzeroBelow(cut);
    }
    return false;
  }

  void Set(int place, int d) { digits_[Index(place)] = static_cast<char>(d); }
  size_t Index(int place) const {
    assert(place >= lowest_ && place <= highest_);
    return static_cast<size_t>(place - lowest_);
  }

  int lowest_;
  int highest_;
  std::array<char, kPlaces> digits_;
};

// Characters appended in place, for a text of a known bound.
class TextBuffer {
 public:
  void Add(char c) {
    assert(size_ < kCapacity);
    text_[size_++] = c;
  }
  void AddDigit(int d) { Add(static_cast<char>('0' + d)); }
  void AddZeros(int count) {
    for (int i = 0; i < count; ++i) Add('0');
  }
  // "E+05", "E-39": at least two digits, as printf writes them.
  void AddExponent(int exponent) {
    Add('E');
    Add(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100) AddDigit(magnitude / 100);
    AddDigit(magnitude / 10 % 10);
    AddDigit(magnitude % 10);
  }
  // The text right-aligned in at least `width` characters.
  std::string Text(int width = 0) const {
    const auto size = static_cast<size_t>(size_);
    std::string text(std::max(size, static_cast<size_t>(std::max(width, 0))), ' ');
    std::copy(text_.begin(), text_.begin() + size_, text.end() - static_cast<long>(size));
    return text;
  }

 private:
  static constexpr int kCapacity = 200;
  std::array<char, kCapacity> text_;
  int size_ = 0;
};

// The leading digit's place after rounding: one higher when the rounding
// carried into a new leading digit.
int RoundedExponent(const RoundedDigits& rounded, int exponent) {
  return rounded.Get(exponent + 1) != 0 ? exponent + 1 : exponent;
}

}  // namespace

std::string RightAligned(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string FixedText(Real value, int width, int decimals) {
  const ExactDecimal exact(value, -decimals - 1, 0);
  const int cut = std::max(-decimals, exact.exponent() - (kSignificantDigits - 1));
  const RoundedDigits rounded(exact, cut, -decimals, Rounding::kHalfUp);

  TextBuffer text;
  if (value < Real()) text.Add('-');
  int place = rounded.highest();
  while (place > 0 && rounded.Get(place) == 0) --place;
  for (; place >= 0; --place) text.AddDigit(rounded.Get(place));
  text.Add('.');
  for (place = -1; place >= -decimals; --place) text.AddDigit(rounded.Get(place));
  return text.Text(width);
}

std::string ScientificText(Real value) {
  const ExactDecimal exact(value, ExactDecimal::kNoPlace, kSignificantDigits + 1);
  const int cut = exact.exponent() - (kSignificantDigits - 1);
  const RoundedDigits rounded(exact, cut, cut, Rounding::kHalfUp);
  const int exponent = RoundedExponent(rounded, exact.exponent());  // 9.99..95 carried to 10

  TextBuffer text;
  text.Add(value < Real() ? '-' : ' ');
  text.AddDigit(rounded.Get(exponent));
  text.Add('.');
  for (int place = exponent - 1; place > exponent - kSignificantDigits; --place) {
    text.AddDigit(place >= cut ? rounded.Get(place) : 0);
  }
  text.AddExponent(exponent);
  return text.Text();
}

std::string PlainScientificText(Real value) {
  std::string text = ScientificText(value);
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

std::string SignificantText(Real value) {
  const ExactDecimal exact(value, ExactDecimal::kNoPlace, kPreciseDigits + 1);
  const int cut = exact.exponent() - (kPreciseDigits - 1);
  const RoundedDigits rounded(exact, cut, cut, Rounding::kHalfEven);
  const int exponent = RoundedExponent(rounded, exact.exponent());
  const int last = exponent - (kPreciseDigits - 1);

  TextBuffer text;
  if (value < Real()) text.Add('-');
  if (exponent < kLowestFixed || exponent > kHighestFixed) {
    text.AddDigit(rounded.Get(exponent));
    text.Add('.');
    for (int place = exponent - 1; place >= last; --place) text.AddDigit(rounded.Get(place));
    text.AddExponent(exponent);
  } else if (exponent < 0) {
    text.Add('0');
    text.Add('.');
    text.AddZeros(-exponent - 1);
    for (int place = exponent; place >= last; --place) text.AddDigit(rounded.Get(place));
  } else {
    for (int place = exponent; place >= last; --place) {
      text.AddDigit(rounded.Get(place));
      if (place == 0) text.Add('.');
    }
  }
  return text.Text();
}

// Rounded up at the second significant digit: the smallest such number
// that is not below the uncertainty.
std::string UncertaintyText(Real uncertainty) {
  const ExactDecimal exact(uncertainty, ExactDecimal::kNoPlace, kUncertaintyDigits);
  const int cut = exact.exponent() - (kUncertaintyDigits - 1);
  const RoundedDigits rounded(exact, cut, cut, Rounding::kUp);
  const int exponent = RoundedExponent(rounded, exact.exponent());

  TextBuffer text;
  text.AddDigit(rounded.Get(exponent));
  text.Add('.');
  text.AddDigit(rounded.Get(exponent - 1));
  text.AddExponent(exponent);
  return text.Text();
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
  return PlainScientificText(value) + UncertaintySuffix(uncertainty, false);
}

std::string IntegerText(long value, int width) {
  return RightAligned(std::to_string(value), width);
}

}  // namespace tarnwhistle
