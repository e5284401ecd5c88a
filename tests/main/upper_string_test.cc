#include "main/upper_string.h"

#include <gtest/gtest.h>

namespace tarnwhistle {
namespace {

TEST(UpperStringTest, TurnsOnlyAToZIntoCapitals) {
  const struct {
    std::string text;
    std::string upper;
  } cases[] = {
      {"", ""},
      {"same", "SAME"},
      {"SaMe", "SAME"},
      {"x^2-2=0 sin(y)", "X^2-2=0 SIN(Y)"},
      {"az AZ `{@[", "AZ AZ `{@["},                // the neighbours of a-z and A-Z stay
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9T\xC3\xA9"},  // "été": only the t changes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpperString(c.text), c.upper) << c.text;
  }
}

}  // namespace
}  // namespace tarnwhistle
