// The text forms: examples, and the number writer held bit for bit to
// the forms written with printf, which is the reference.

#include "numbers/real_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

TEST(SignificantTextTest, TenDigitsFixedWhereTheyFitElseScientific) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.000000000"},
      {2.8752770615501357, "2.875277062"},
      {-1.4142135623730951, "-1.414213562"},
      {0.00239, "0.002390000000"},
      {0.0001, "0.0001000000000"},       // the smallest fixed
      {0.00009999, "9.999000000E-05"},   // scientific below it
      {123456789.0, "123456789.0"},      // the largest fixed exponent
      {-999999999.4, "-999999999.4"},
      {999999999.96, "1.000000000E+09"}, // rounding carries into the next decade
      {1e30, "1.000000000E+30"},
      {-3e-39, "-3.000000000E-39"},
  };
  for (const auto& c : cases) {
    const std::string text = SignificantText(Real::Nearest(c.value));
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_LE(text.size(), 16u) << c.value;
  }
}

// The text forms as printf writes them: the exact decimal expansion
// through "%.150e" (a Real's ends within about 130 digits), rounded as
// each form rounds; the significant form and the uncertainty straight
// from "%.*E".
namespace printf_form {

class ExactDecimal {
 public:
  explicit ExactDecimal(double magnitude) {
    char text[200];
    std::snprintf(text, sizeof text, "%.150e", magnitude);
    const char* c = text;
    for (; *c != 'e'; ++c) {
      if (*c != '.') digits_.push_back(*c - '0');
    }
    exponent_ = magnitude == 0 ? 0 : std::atoi(c + 1);
  }
  int exponent() const { return exponent_; }
  int At(int place) const {
    const int index = exponent_ - place;
    return index < 0 || index >= static_cast<int>(digits_.size()) ? 0 : digits_[index];
  }

 private:
  std::vector<int> digits_;
  int exponent_;
};

// Places from `lowest` up, rounded half up at `cut`.
std::vector<int> RoundedHalfUp(const ExactDecimal& exact, int cut, int lowest) {
  const int highest = std::max(exact.exponent(), 0) + 1;
  std::vector<int> digits(static_cast<size_t>(highest - lowest + 1), 0);
  for (int p = std::max(cut, lowest); p <= exact.exponent(); ++p) digits[p - lowest] = exact.At(p);
  if (exact.At(cut - 1) >= 5) {
    int p = cut;
    while (digits[p - lowest] == 9) digits[p++ - lowest] = 0;
    ++digits[p - lowest];
  }
  return digits;
}

std::string Fixed(Real value, int width, int decimals) {
  const double v = value.ToDouble();
  const ExactDecimal exact(std::fabs(v));
  const int cut = std::max(-decimals, exact.exponent() - 10);
  const std::vector<int> digits = RoundedHalfUp(exact, cut, -decimals);
  const auto at = [&](int place) { return digits[place + decimals]; };
  std::string text = v < 0 ? "-" : "";
  int place = static_cast<int>(digits.size()) - 1 - decimals;
  while (place > 0 && at(place) == 0) --place;
  for (; place >= 0; --place) text += static_cast<char>('0' + at(place));
  text += '.';
  for (place = -1; place >= -decimals; --place) text += static_cast<char>('0' + at(place));
  return RightAligned(text, width);
}

std::string Scientific(Real value) {
  const double v = value.ToDouble();
  const ExactDecimal exact(std::fabs(v));
  int exponent = exact.exponent();
  const int cut = exponent - 10;
  const std::vector<int> digits = RoundedHalfUp(exact, cut, cut);
  const auto at = [&](int place) { return digits[place - cut]; };
  if (at(exponent + 1) != 0) ++exponent;
  std::string text = v < 0 ? "-" : " ";
  text += static_cast<char>('0' + at(exponent));
  text += '.';
  for (int place = exponent - 1; place > exponent - 11; --place) {
    text += static_cast<char>('0' + (place >= cut ? at(place) : 0));
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

std::string Significant(Real value) {
  char scientific[32];
  std::snprintf(scientific, sizeof scientific, "%.9E", value.ToDouble());
  const char* exponent_text = std::strchr(scientific, 'E');
  const int exponent = value == Real() ? 0 : std::atoi(exponent_text + 1);
  if (exponent < -4 || exponent > 8) return scientific;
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

std::string Uncertainty(Real uncertainty) {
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

}  // namespace printf_form

// Reals of every kind a text form meets: full 40-bit significands over the
// whole range; short ones, whose expansions end early, on the rounding
// digit among others (odd / 1024 has 11 significant digits, the last a
// 5: a tie at 10); decimal values and those just below a power of ten,
// where the rounding carries (9.99999...); and the range's ends.
std::vector<Real> TextCases() {
  std::mt19937_64 random(20270104);
  std::vector<Real> values = {Real(), kLargestReal, kSmallestReal, Real::Nearest(1e38),
                              Real::Nearest(1e-38), Real::FromInt(1), Real::Nearest(0.5)};
  const auto add = [&](double magnitude) {
    const Real value = Real::Nearest(magnitude);
    values.push_back(value);
    values.push_back(-value);
  };
  for (int i = 0; i < 20000; ++i) {
    const uint64_t full = (uint64_t{1} << 39) | (random() & ((uint64_t{1} << 39) - 1));
    add(std::ldexp(static_cast<double>(full), static_cast<int>(random() % 254) - 167));
    const uint64_t short_bits = (random() % 4096) | 1;
    add(std::ldexp(static_cast<double>(short_bits), static_cast<int>(random() % 150) - 140));
    add(static_cast<double>(1025 + 2 * (random() % 4607)) / 1024);
    const int decade = static_cast<int>(random() % 76) - 38;
    add(static_cast<double>(random() % 1000000000000) * std::pow(10.0, decade - 12));
    const double nines[] = {1 - 5e-6, 1 - 5e-7, 1 - 5e-11, 1 - 5e-12, 1 - 1e-13};
    add(nines[random() % 5] * std::pow(10.0, decade));
  }
  return values;
}

TEST(NumberWriterTest, WritesAsPrintfDoes) {
  for (const Real value : TextCases()) {
    ASSERT_EQ(FixedText(value, 15, 5), printf_form::Fixed(value, 15, 5)) << value.ToDouble();
    ASSERT_EQ(FixedText(value, 8, 0), printf_form::Fixed(value, 8, 0)) << value.ToDouble();
    ASSERT_EQ(FixedText(value, 10, 12), printf_form::Fixed(value, 10, 12)) << value.ToDouble();
    ASSERT_EQ(ScientificText(value), printf_form::Scientific(value)) << value.ToDouble();
    ASSERT_EQ(SignificantText(value), printf_form::Significant(value)) << value.ToDouble();
    if (value > Real()) {
      ASSERT_EQ(UncertaintyText(value), printf_form::Uncertainty(value)) << value.ToDouble();
    }
  }
}

TEST(UncertaintyTextTest, TwoDigitsNeverBelowTheUncertainty) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0037, "3.7E-03"}, {0.00371, "3.8E-03"}, {0.125, "1.3E-01"},     // a tie rounds up too
      {0.00991, "1.0E-02"}, {9.96e-3, "1.0E-02"}, {1e-30, "1.0E-30"},  // carries
      {250, "2.5E+02"},    {0x1.8p126, "1.3E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(UncertaintyText(Real::Nearest(c.value)), c.text) << c.value;
}

}  // namespace
}  // namespace tarnwhistle
