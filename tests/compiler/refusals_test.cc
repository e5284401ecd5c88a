#include <gtest/gtest.h>

#include <string>

#include "compile_harness.h"

namespace tarnwhistle {
namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct RefusalCase {
  std::string equation;
  std::string message;
};

void ExpectMessages(const RefusalCase* begin, const RefusalCase* end) {
  for (const RefusalCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->equation);
    const Compiled compiled(c->equation);
    EXPECT_EQ(compiled.message.view(), c->message);
  }
}

// What the conversion would silently cut, drop or misread.
TEST(RefusalsTest, TextTheConversionWouldDropOrMisread) {
  const RefusalCase cases[] = {
      {"2SIN(X)", "2SIN(  Missing operator before function"},
      {"XSIN(Y)", "XSIN(  Missing operator before function"},
      {"X*ABLOG(Y)", "ABLOG(  Missing operator before function"},
      {"SIN(X)+2.COS(X)", "2.COS(  Missing operator before function"},
      {"ALPHA1+ALPHA2", "ALPHA1  Variable name longer than 5 characters"},
      {"X+VELOCITY*2", "VELOCITY  Variable name longer than 5 characters"},
      {"Y+X{2", "{  Character not allowed"},
      {"X|Y", "|  Character not allowed"},
      {"X|1+Y", "|  Character not allowed"},
      {"X*{Y", "{  Character not allowed"},
      // The end marker does not move the operand start: the typed "|"
      // ends up inside the next operand, as a constant that fails.
      {"X+1|", "1|  Incorrect Constant"},
  };
  ExpectMessages(std::begin(cases), std::end(cases));
}

TEST(RefusalsTest, OperatorsThatDoNotFindTheirOperands) {
  const std::string minus =
      "Minus sign after an operator needs parentheses, as in 2*(-X) or X^(-2)";
  const std::string missing_operand = "Operator or function without operand";
  const std::string missing_operator = "Operands without an operator between them";
  const RefusalCase cases[] = {
      {"2*-X", minus},
      {"X^-2", minus},
      {"X/-2", minus},
      {"X+-2", minus},
      {"X--2", minus},
      {"--X", minus},
      {"X*+2", missing_operand},
      {"*X", missing_operand},
      {"X+", missing_operand},
      {"X*()", missing_operand},
      {"SIN()+X", missing_operand},
      {"X^", missing_operand},
      {"(X)Y", missing_operator},
      {"(X)SIN(Y)", missing_operator},
      {"(X)(1)", "(X)(  Unknown operation or function"},  // caught before the count
      // An extra operand and a missing one cancel in the depth count.
      {"(X)Y*-2", minus},
      {"(X)Y^*2", missing_operand},
      {"(X)Y+SIN(*2)", missing_operand},
      {"(X+1)2-(3)4", missing_operator},
  };
  ExpectMessages(std::begin(cases), std::end(cases));
}

TEST(RefusalsTest, TheFormsThatWorkInstead) {
  for (const char* equation : {"2*(-X)", "X^(-2)", "X-(-2)", "-X", "2*!X", "X!", "ALPHA+X",
                               "2*SIN(X)", "X*SIN(Y)"}) {
    const Compiled compiled(equation);
    EXPECT_EQ(compiled.message.view(), "") << equation;
  }
}

// Items and waiting operators share 99 places; the 100th is for the end.
TEST(RefusalsTest, MoreThan99Items) {
  const std::string too_complex = "Equation too complex: more than 99 items";
  const RefusalCase cases[] = {
      // X+1+1... piles its additions up: 50 operands wait on 49 additions.
      {"X" + Repeat("+1", 49), ""},
      {"X" + Repeat("+1", 50), too_complex},
      {"X" + Repeat("/1", 49), ""},
      {"X" + Repeat("/1", 50), too_complex},
      // Beyond the 99th place operands are still read: the variable at the
      // end counts, and so does an incorrect constant.
      {Repeat("1+", 60) + "X", too_complex},
      {"X" + Repeat("+1", 60) + "+.5", ".5  Incorrect Constant"},
      {Repeat("1+", 60) + "1", "Equation must have at least one variable"},
      {"FOO(X)" + Repeat("+1", 60), "FOO(  Unknown operation or function"},
  };
  ExpectMessages(std::begin(cases), std::end(cases));
}

// Operators that waited low in the array leave copies there; a shorter
// output must still end in an end item.
TEST(RefusalsTest, TheEndFollowsTheItemsPastOldStackCopies) {
  const Compiled compiled("!!!X" + Repeat("/2", 47));
  ASSERT_EQ(compiled.message.view(), "");
  EXPECT_EQ(compiled.rpn.Place(98).kind, ItemKind::kOperator);
  EXPECT_EQ(compiled.rpn.Place(99).kind, ItemKind::kEnd);
  EXPECT_EQ(compiled.Items().substr(0, 12), "X ! ! ! 2 / ");
}

TEST(RefusalsTest, TextThatGrowsBeyond255Characters) {
  const std::string too_long = "Equation too long to compile";
  const RefusalCase cases[] = {
      {Repeat("(", 127) + "X" + Repeat(")", 127), too_long},  // "1*" insertions
      {Repeat("(", 64) + "X" + Repeat(")", 64), too_long},    // 255: no room for the end
      {std::string(253, 'X') + "=", too_long},
      {std::string(126, '-') + "X", "Equation too complex: more than 99 items"},
      {std::string(40, '-') + "X", "Minus sign after an operator needs parentheses, as in 2*(-X) or X^(-2)"},
      {Repeat("(", 255), "Unbalanced number of parenthesis"},
      {Repeat(")", 255), "Unbalanced number of parenthesis"},
      {Repeat("(", 200) + "X" + Repeat(")", 54) + "=", "Unbalanced number of parenthesis"},
  };
  ExpectMessages(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace tarnwhistle
