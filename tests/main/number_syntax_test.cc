/*
 * Checks how AnswerValue turns a typed answer into a Real or an error text. One table holds
 * answers it accepts with their values, another holds answers it refuses as malformed or out of
 * range, and the last test covers the length limit, which has an error text of its own.
 */
#include "main/number_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

struct ValidCase {
  std::string answer;
  double value;
};

TEST(AnswerValueTest, ReadsEveryFormOfTheSyntax) {
  // An exponent too small for the range gives 0, as 1E-45 shows, while one too large, such as 1E39
  // in the next test, is refused.
  const ValidCase cases[] = {
      {".5", 0.5},      {"-.5", -0.5},          {"1e2", 100},
      {"   7", 7},      {"1E3", 1000},          {"+5", 5},
      {"-12.25", -12.25}, {"2.5E-1", 0.25},     {"  -3e+1", -30},
      {"1E38", 1e38},   {"1E-45", 0},           {".5E1", 5},
      {"0", 0},
  };
  for (const ValidCase& c : cases) {
    const Result<Real> value = AnswerValue(c.answer);
    ASSERT_TRUE(value) << c.answer;
    EXPECT_EQ(*value, Real::Nearest(c.value)) << c.answer;
  }
}

TEST(AnswerValueTest, RefusesEverythingElse) {
  // Several are near misses of accepted forms: -.5 is valid but +.5 is not, and blanks may lead,
  // though not before a bare point.
  const std::string cases[] = {
      "",     "5.",  "+.5", "-.",  "7 ",   "1E39", "-1E39", " .5", "5x",  "--5",
      "1e",   "e5",  ".",   "-",   "5,5",  "1E3.", "\t7",   "0x10", "1 2", "1E+",
  };
  for (const std::string& answer : cases) {
    const Result<Real> value = AnswerValue(answer);
    ASSERT_FALSE(value) << '"' << answer << '"';
    EXPECT_EQ(value.error(), "not a number, or beyond the number range") << '"' << answer << '"';
  }
}

// A long answer is refused rather than cut: cut to 40 characters, each of
// these would read as another number.
TEST(AnswerValueTest, RefusesAnAnswerThatDoesNotFitFortyCharacters) {
  const std::string forty_digits = std::string(39, '0') + "1";
  ASSERT_EQ(forty_digits.size(), kAnswerCapacity);
  EXPECT_EQ(*AnswerValue(forty_digits), Real::FromInt(1));
  EXPECT_EQ(AnswerValue(forty_digits + "0").error(), "longer than 40 characters");

  // 2 + 35 + 4 characters make 41. Without the last one the exponent would be -1, and the answer
  // would read as 0.1.
  const std::string exponent_dropped = "1." + std::string(35, '0') + "E-10";
  ASSERT_EQ(exponent_dropped.size(), kAnswerCapacity + 1);
  EXPECT_FALSE(AnswerValue(exponent_dropped).ok());

  // Fits before the leading-point adjustment, not after it.
  EXPECT_TRUE(AnswerValue("." + std::string(38, '5')).ok());
  // The point and 39 digits are 40 characters, and the adjustment adds one more.
  EXPECT_FALSE(AnswerValue("." + std::string(39, '5')).ok());
  EXPECT_TRUE(AnswerValue("-." + std::string(37, '5')).ok());
  EXPECT_FALSE(AnswerValue("-." + std::string(38, '5')).ok());
}

}  // namespace
}  // namespace tarnwhistle
