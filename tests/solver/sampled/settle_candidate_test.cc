// Settling a candidate: to the root near it through a change of sign, to
// the least value at a touching or a flat root, or to nothing where the
// value is merely small or the sign changes at a pole or a jump.
#include "solver/sampled/settle_candidate.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "evaluator/compiled_expression.h"
#include "evaluator/point_value.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

// The equation in X as a search evaluates it, counting its evaluations.
class Equation : public EquationAt {
 public:
  explicit Equation(const RpnExpression& rpn) : rpn_(rpn), compiled_(rpn_, Variables(), 1) {}
  Outcome At(Real x) override {
    ++evaluations;
    return ValueByCompiledForm(compiled_, x);
  }
  int evaluations = 0;

 private:
  static VariableTable Variables() {
    VariableTable variables;
    variables.Entry(1).name = "X";
    return variables;
  }
  RpnExpression rpn_;
  CompiledExpression compiled_;
};

struct SettleCase {
  const char* name;
  RpnExpression rpn;
  const char* candidate;
  const char* reach;
  std::optional<double> root;  // nothing: no root near
  double tolerance;
};

class SettleTest : public ::testing::TestWithParam<SettleCase> {};

TEST_P(SettleTest, FindsTheRootNearOrNone) {
  const SettleCase& c = GetParam();
  Equation equation(c.rpn);
  const Settled settled = SettleCandidate(equation, R(c.candidate), R(c.reach));
  ASSERT_EQ(settled.root, c.root.has_value());
  if (c.root) {
    EXPECT_NEAR(settled.x.ToDouble(), *c.root, c.tolerance);
  }
}

// X^2 - c, written X 2 ^ c -
RpnExpression SquareMinus(const char* c) {
  return Rpn({Var(1), Num("2"), Op(kPower), Num(c), Op(kSubtract)});
}

// c * (X - 1)^p, written c X 1 - p ^ *
RpnExpression PowerAtOne(const char* c, const char* p) {
  return Rpn({Num(c), Var(1), Num("1"), Op(kSubtract), Num(p), Op(kPower), Op(kMultiply)});
}

const SettleCase kSettleCases[] = {
    // To the Reals' own precision, a change of sign just beside the
    // candidate or a record's width away.
    {"CrossingBeside", SquareMinusTwo(), "1.41421", "0.032", M_SQRT2, 4e-12},
    {"CrossingFartherThanTheZeroTest", SquareMinus("0.000001"), "0.0008", "0.0008", 0.001, 1e-14},
    // Values that step by more than 1E-6 from one Real to the next. X^2
    // through EXP and LNE is one value over some 30 Reals around 1E12: a
    // candidate on the root's own step stays there.
    {"LargeValues", SquareMinus("1E24"), "1000000100000", "16000000000", 1e12, 32},
    {"LargeValuesOnTheRootsStep", SquareMinus("1E24"), "1000000000010", "16000000000", 1e12 + 10,
     0.5},
    // Where the values fall within the zero test, on past the reach.
    {"FallingBeyondTheReach", Rpn({Num("0.0000001"), Var(1), Num("5"), Op(kSubtract),
                                   Op(kMultiply)}),
     "4.9", "0.032", 5, 1e-11},
    {"TouchingRoot", PowerAtOne("1", "2"), "1.0000003", "0.032", 1, 1e-9},
    // X^10 underflows to exactly 0 near 0: the middle of that stretch.
    {"FlatRoot", Rpn({Var(1), Num("10"), Op(kPower)}), "-0.0016", "0.0032", 0, 1e-9},
    {"ExactZero", XMinus("5"), "5", "0.032", 5, 0},
    // 1E-7 * (X^2 + 1) comes within the zero test but never to 0.
    {"MerelySmall", Rpn({Num("0.0000001"), Var(1), Num("2"), Op(kPower), Num("1"), Op(kAdd),
                         Op(kMultiply)}),
     "0", "0.032", std::nullopt, 0},
    {"Pole", Rpn({Num("1"), Var(1), Num("0.3"), Op(kSubtract), Op(kDivide)}), "0.2999", "0.032",
     std::nullopt, 0},
    {"Jump", Rpn({Var(1), Fn(kInt), Num("0.5"), Op(kSubtract)}), "0.9999999", "0.032",
     std::nullopt, 0},
    {"NoValueThere", Rpn({Var(1), Fn(kLne)}), "-1", "0.032", std::nullopt, 0},
    // A range of one point has nothing near to settle on.
    {"NoReach", SquareMinusTwo(), "1.4", "0", 1.4, 1e-12},
};

INSTANTIATE_TEST_SUITE_P(Candidates, SettleTest, ::testing::ValuesIn(kSettleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Settling costs a few dozen evaluations for a simple root, not a halving
// for every bit from the reach down.
TEST(SettleCandidate, SimpleRootIsCheap) {
  Equation equation(SquareMinusTwo());
  SettleCandidate(equation, R("1.414213"), R("0.032"));
  EXPECT_LT(equation.evaluations, 30);
}

}  // namespace
}  // namespace tarnwhistle::testing
