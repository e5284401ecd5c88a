/*
 * Checks which operands count as numbers, first by their form alone and then through a whole
 * compilation. The compiled cases look at the constant's item or at the error message, which
 * begins with the operand that was refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "compile_harness.h"
#include "compiler/constant_text.h"

namespace tarnwhistle {
namespace {

TEST(HasConstantFormTest, DigitsWithAnOptionalFractionAndExponent) {
  struct Case {
    const char* text;
    bool fits;
  };
  // A point needs digits on both sides, and the exponent mark is a capital E with digits behind
  // it.
  const Case cases[] = {
      {"5", true},     {"0.5", true},    {"2.5E3", true},  {"1E38", true},  {"007", true},
      {".5", false},   {"5.", false},    {"1.2.3", false}, {"1E", false},   {"2X", false},
      {"1.E5", false}, {"1E5.0", false}, {"#", false},     {"1e5", false},  {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasConstantForm(c.text), c.fits) << c.text;
  }
}

TEST(ConstantsTest, NumbersInTheNarrowFormAreRead) {
  struct Case {
    const char* equation;
    double value;  // of the constant in place 2
  };
  // X is there because an equation needs a variable; it takes place 1, which puts the constant in
  // place 2. A zero stays zero under a huge exponent, so 0E99999 is read although 1E99999 is
  // refused.
  const Case cases[] = {
      {"X+1E5", 1e5},
      {"X+0.5", 0.5},
      {"X+2.5E3", 2500.0},
      {"X+1E38", 1e38},
      {"X+007", 7.0},
      {"X+0.1", 0.1},
      {"X+123456789012345678901234567890", 123456789012345678901234567890.0},
      {"X+0E99999", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    ASSERT_EQ(compiled.message.view(), "");
    const RpnItem& constant = compiled.rpn.Place(2);
    EXPECT_EQ(constant.kind, ItemKind::kConstant);
    EXPECT_EQ(constant.code, 0);
    EXPECT_EQ(constant.priority, 0);
    EXPECT_EQ(constant.value, Real::Nearest(c.value));
  }
}

TEST(ConstantsTest, OtherOperandsNotBeginningWithALetterFail) {
  struct Case {
    const char* equation;
    const char* operand;
  };
  // 1E38 is read but 1E39 is out of range. In X+1E-5 the minus ends the operand, so the message
  // names 1E.
  const Case cases[] = {
      {"X+.5", ".5"},     {"X+5.", "5."},     {"X+1.2.3", "1.2.3"}, {"X*1E39", "1E39"},
      {"X+1E-5", "1E"},   {"X+2X", "2X"},     {"X+#", "#"},          {"X*1E99999", "1E99999"},
      {"X+5$", "5$"},     {"X+\x01", "\x01"},  // a control character is an operand too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    EXPECT_EQ(compiled.message.view(), std::string(c.operand) + "  Incorrect Constant");
  }
}

// The first incorrect constant ends the conversion: nothing behind it is read.
TEST(ConstantsTest, AnIncorrectConstantStopsTheConversion) {
  const Compiled compiled("X+.5+Y+1.2.3");
  EXPECT_EQ(compiled.message.view(), ".5  Incorrect Constant");
  // X was entered before .5 was met; Y, which stands behind it, was not.
  EXPECT_EQ(compiled.UsedEntries(), 1);
}

}  // namespace
}  // namespace tarnwhistle
