/*
 * Pins the order in which operands and operators come out when an equation is turned into postfix
 * form. The order tables go through ExpectOrders, which compiles an equation and compares its
 * items as one line of text. Two further tests look behind that order, at the trace of the
 * conversion steps and at the codes and priorities stored in the items.
 */
#include <gtest/gtest.h>

#include <span>

#include "compile_harness.h"

namespace tarnwhistle {
namespace {

struct OrderCase {
  const char* equation;
  const char* items;
};

// Each equation compiles, into the items in this order.
void ExpectOrders(std::span<const OrderCase> cases) {
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    EXPECT_EQ(compiled.message.view(), "");
    EXPECT_EQ(compiled.Items(), c.items);
  }
}

TEST(ConversionOrderTest, PrioritiesParenthesesAndFunctions) {
  // A minus becomes + and !, where ! negates one operand, so P-Q-R is compiled as P+!Q+!R. An
  // equals sign subtracts the right side: X=Y gives X Y ! +. The ! binds less tightly than a
  // power, so -X^2 negates the square, while (-X)^2 squares the negated X.
  const OrderCase cases[] = {
      {"X", "X"},
      // Additions, multiplications and powers of equal priority pile up and
      // are applied from the right.
      {"P+Q+R", "P Q R + +"},
      {"P*Q*R", "P Q R * *"},
      {"P*Q/R", "P Q R / *"},
      {"P^Q^R", "P Q R ^ ^"},
      {"X+2^3^2", "X 2 3 2 ^ ^ +"},
      {"P-Q-R", "P Q ! + R ! +"},
      {"P-Q*R", "P Q ! R * +"},
      {"-X^2", "X 2 ^ !"},
      {"(-X)^2", "X ! 2 ^"},
      {"SIN(COS(X))", "X COS SIN"},
      {"SIN(X)*COS(Y)", "X SIN Y COS *"},
      {"2^SIN(X)", "2 X SIN ^"},
      {"SIN(X)^2", "X SIN 2 ^"},
      {"((X))", "1 X *"},
      {"X!", "X !"},
      {"2*!X", "2 X ! *"},
      {"X*X", "X X *"},
      {"X=Y", "X Y ! +"},
      {"2*SIN(X)+Y = 3", "2 X SIN * Y 3 ! + +"},
  };
  ExpectOrders(cases);
}

// A chain of divisions reads from the left, as in ordinary arithmetic.
TEST(ConversionOrderTest, DivisionsApplyFromTheLeft) {
  // The order changes the result: 8/2/2 is 2 from the left but would be 8 from the right. A
  // waiting division is applied before the next * or /, whereas in P*Q/R the multiplication waits
  // until Q/R is done.
  const OrderCase cases[] = {
      {"P/Q/R", "P Q / R /"},
      {"X+8/2/2", "X 8 2 / 2 / +"},
      {"P/Q*R", "P Q / R *"},
      {"X/2*3", "X 2 / 3 *"},
      {"P/Q/R/S", "P Q / R / S /"},
      {"P*Q/R*S", "P Q R / * S *"},
      {"P/Q^R/S", "P Q R ^ / S /"},
      {"P/(Q/R)", "P Q R / /"},
      {"P/Q+R", "P Q / R +"},
      {"P/Q-R/S", "P Q / R ! S / +"},
      {"P/SIN(Q)/R", "P Q SIN / R /"},
      {"(P/Q)/R", "P Q / R /"},
      {"P/(Q)/R", "P Q / R /"},
  };
  ExpectOrders(cases);
}

TEST(ConversionOrderTest, ALeftDivisionShowsAsAnExtraDrop) {
  const Compiled compiled("P/Q/R", "/t");
  // DropOpStack (2) comes at the second division and applies P/Q before R is pushed. The closing
  // DropOpStack (0) then applies the division that is left.
  EXPECT_EQ(compiled.console.transcript(),
            "MakeExpression ( P/Q/R)\n"
            "PrepareString (P/Q/R)\n"
            "CheckParn (P/Q/R)\n"
            "ScanChs (P/Q/R)\n"
            "ScanFunction (P/Q/R)\n"
            "ConvertToRpn (P/Q/R|)\n"
            "CheckStatus\nPushInStack\nSavePending\n"
            "CheckStatus\nPushInStack\nDropOpStack (2)\nSavePending\n"
            "PushInStack\nDropOpStack (0)\n");
}

TEST(ConversionOrderTest, ItemsCarryCodesAndPriorities) {
  const Compiled compiled("(X/2)^3");
  ASSERT_EQ(compiled.Items(), "X 2 / 3 ^");
  const RpnItem& divide = compiled.rpn.Place(3);
  EXPECT_EQ(divide.kind, ItemKind::kOperator);
  EXPECT_EQ(divide.code, kDivide);
  // The division's own 2 plus 10 for the parentheses around it; the power outside them has just
  // its 4.
  EXPECT_EQ(divide.priority, 12);
  const RpnItem& power = compiled.rpn.Place(5);
  EXPECT_EQ(power.code, kPower);
  EXPECT_EQ(power.priority, 4);
  EXPECT_EQ(compiled.rpn.Place(4).priority, 0);
}

}  // namespace
}  // namespace tarnwhistle
