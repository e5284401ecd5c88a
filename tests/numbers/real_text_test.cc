#include "numbers/real_text.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tarnwhistle
