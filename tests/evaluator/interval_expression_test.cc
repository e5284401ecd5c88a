// The interval evaluation against the item loop: every value that a point
// of an interval gives lies within the interval's bounds, or the point
// fails and the bounds say that it may.

#include "evaluator/interval_expression.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "interval_containment.h"
#include "postfix.h"
#include "random_expressions.h"

namespace tarnwhistle {
namespace {

using testing_postfix::MakePostfix;
using testing_postfix::Postfix;
using testing_postfix::RandomExpressions;


// Checks every point of `xs`, which lie from `low` to `high`, against the
// bounds over that interval.
void ExpectAllowed(Postfix& postfix, const IntervalExpression& intervals, Real low, Real high,
                   const std::vector<Real>& xs, const std::string& what) {
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const RealInterval bounds = intervals.Over(low, high);
  for (Real x : xs) {
    ASSERT_TRUE(Allows(bounds, PointValue(postfix.rpn, postfix.variables, x, tracer)))
        << what << " over " << std::hexfloat << "[" << low.ToDouble() << ", " << high.ToDouble()
        << "] at " << x.ToDouble() << ": " << bounds << " but the point gives "
        << PointValue(postfix.rpn, postfix.variables, x, tracer);
  }
}

// The Real nearest to `d`, which lies within the range or below it.
Real RealNear(double d) {
  return std::fabs(d) < kSmallestReal.ToDouble() ? Real() : Real::Nearest(d);
}

// The ends, their neighbours inside, and `inner` points between, some
// evenly spaced and, for the random test, some drawn.
std::vector<Real> PointsOf(Real low, Real high, int inner) {
  std::vector<Real> xs = {low, high, NeighbourOf(low, false), NeighbourOf(high, true)};
  for (int i = 1; i <= inner; ++i) {
    const double x = low.ToDouble() + (high.ToDouble() - low.ToDouble()) * i / (inner + 1);
    xs.push_back(RealNear(x));
  }
  std::erase_if(xs, [&](Real x) { return x < low || x > high; });
  return xs;
}

constexpr double kLargest = kLargestReal.ToDouble();
constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kNowhere = 0;  // the bounds of an interval that is nowhere defined

struct IntervalCase {
  const char* name;
  const char* postfix;  // X is the unknown
  double low;
  double high;
  // The bounds, to 1E-9 relative; only the flags when not `defined`.
  double expected_low;
  double expected_high;
  bool may_fail = false;
  bool defined = true;
};

IntervalCase Nowhere(const char* name, const char* postfix, double low, double high) {
  return {name, postfix, low, high, kNowhere, kNowhere, true, false};
}

class IntervalTest : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalTest, BoundsAndFlags) {
  const IntervalCase& c = GetParam();
  Postfix postfix = MakePostfix(c.postfix);
  const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
  const Real low = Real::Nearest(c.low);
  const Real high = Real::Nearest(c.high);
  const RealInterval bounds = intervals.Over(low, high);
  EXPECT_EQ(bounds.defined, c.defined) << bounds;
  EXPECT_EQ(bounds.may_fail, c.may_fail) << bounds;
  if (c.defined && bounds.defined) {
    const auto near = [](double expected) { return 1e-9 * std::max(1.0, std::fabs(expected)); };
    EXPECT_NEAR(bounds.low.ToDouble(), c.expected_low, near(c.expected_low)) << bounds;
    EXPECT_NEAR(bounds.high.ToDouble(), c.expected_high, near(c.expected_high)) << bounds;
  }
  ExpectAllowed(postfix, intervals, low, high, PointsOf(low, high, 200), c.postfix);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, IntervalTest,
    testing::Values(
        // Arithmetic, and the unknown as written, never taken as 0.
        IntervalCase{"Affine", "X 2 * 1 +", 1, 3, 3, 7},
        IntervalCase{"Negation", "X !", 1, 2, -2, -1},
        IntervalCase{"TinyUnknownAsWritten", "X 1e-7 -", 1e-7, 3e-7, 0, 2e-7},
        IntervalCase{"QuotientAwayFromZero", "1 X /", 0.5, 2, 0.5, 2},
        IntervalCase{"QuotientOverZero", "1 X /", -1, 1, -kLargest, kLargest, true},
        IntervalCase{"ProductOverflows", "X 1e30 *", 1, 1e30, 1e30, kLargest, true},
        Nowhere("ProductOverflowsEverywhere", "X 1e30 *", 1e9, 1e10),
        // Each function, its domain and its poles.
        IntervalCase{"AbsAcrossZero", "X ABS", -3, 2, 0, 3},
        IntervalCase{"SqrReachingBelowZero", "X SQR", -1, 4, 0, 2, true},
        Nowhere("SqrBelowZero", "X SQR", -4, -1),
        // Between 0 and the smallest Real the logarithm runs down unbounded.
        IntervalCase{"LneFromZero", "X LNE", 0, 1, -kLargest, 0, true},
        IntervalCase{"LneOfAFlushedProduct", "X X * LNE", 0, 1e-30, -kLargest, -88.72283911167299,
                     true},
        IntervalCase{"LogOfDecades", "X LOG", 10, 1000, 1, 3},
        IntervalCase{"ExpReachingOverflow", "X EXP", 80, 100, 5.54062238439351e34, kLargest, true},
        IntervalCase{"ExpBeyondDouble", "X EXP", 80, 1000, 5.54062238439351e34, kLargest, true},
        Nowhere("ExpOverflowEverywhere", "X EXP", 90, 100),
        IntervalCase{"ExpUnderflowIsZero", "X EXP", -1000, -100, 0, 0},
        IntervalCase{"SinWithPeakInside", "X SIN", 0, 4, std::sin(4.0), 1},
        IntervalCase{"CosWithPeakInside", "X COS", -1, 1, std::cos(1.0), 1},
        IntervalCase{"CosOverAPeriod", "X COS", 0, 7, -1, 1},
        IntervalCase{"TanOnOneBranch", "X TAN", 0, 1, 0, std::tan(1.0)},
        IntervalCase{"TanAcrossPole", "X TAN", 1.5, 1.6, -1e4, 1e4, true},
        IntervalCase{"SecWithTroughInside", "X SEC", -1, 1, 1, 1 / std::cos(1.0)},
        IntervalCase{"CscAcrossPole", "X CSC", -1, 1, -1e4, 1e4, true},
        IntervalCase{"CotOnOneBranch", "X COT", 0.5, 1, 1 / std::tan(1.0), 1 / std::tan(0.5)},
        IntervalCase{"AtnOfOneToOne", "X ATN", -1, 1, -kPiDouble / 4, kPiDouble / 4},
        IntervalCase{"AsnInside", "X ASN", -0.5, 0.5, -kPiDouble / 6, kPiDouble / 6},
        IntervalCase{"AcsFromBelowMinusOne", "X ACS", -2, 0.5, kPiDouble / 3, kPiDouble, true},
        IntervalCase{"AsnWindowThenFailure", "X ASN", 0.9999995, 1.5, kPiDouble / 2,
                     kPiDouble / 2, true},
        IntervalCase{"AsnFailureThenWindow", "X ASN", -1.5, -0.9999995, -kPiDouble / 2,
                     -kPiDouble / 2, true},
        IntervalCase{"AcsAcrossBothWindows", "X ACS", -1.0000005, 1.0000005, 0, kPiDouble},
        IntervalCase{"AsnWithinUpperWindow", "X ASN", 0.9999995, 1.0000005, kPiDouble / 2,
                     kPiDouble / 2},
        Nowhere("AsnBeyondOne", "X ASN", 1.5, 3),
        Nowhere("AcsBeyondMinusOne", "X ACS", -3, -1.5),
        // INT and SGN are steps.
        IntervalCase{"IntSteps", "X INT", -1.5, 2.5, -1, 2},
        IntervalCase{"SgnFromZero", "X SGN", 0, 3, 0, 1},
        // The power rule: a zero base, and the sign from the exponent's
        // integer part.
        IntervalCase{"SquareAcrossZero", "X 2 ^", -3, 2, 0, 9},
        IntervalCase{"NegativeBaseBothSigns", "-2 X ^", 1.5, 2.5, -std::pow(2, 2.5),
                     std::pow(2, 2.5)},
        IntervalCase{"NegativeBaseOneSign", "-2 X ^", 2, 2.9, 4, std::pow(2, 2.9)},
        IntervalCase{"RootOfNegativeIsPositive", "X 0.5 ^", -4, 4, 0, 2},
        // Between 0 and the smallest Real a negative power grows unbounded.
        IntervalCase{"NegativePowerFromZero", "X -0.5 ^", 0, 4, 0, kLargest, true},
        Nowhere("ExponentBeyond32Bits", "-1 X ^", 3e9, 4e9),
        // An exponent times the logarithm beyond the largest Real: below
        // it the power is 0, as EXP's underflow is; above, it overflows.
        IntervalCase{"PowerVanishingBeyondTheReals", "10 X ^", -1e38, -0.99e38, 0, 0},
        IntervalCase{"PowerVanishingUpToOne", "10 X ^", -1e38, 0, 0, 1},
        IntervalCase{"PowerVanishingToOverflow", "10 X ^", -1e38, 1e38, 0, kLargest, true},
        Nowhere("PowerOverflowBeyondTheReals", "10 X ^", 0.99e38, 1e38),
        // What fails whatever the unknown, and what the item loop
        // leaves in slot 1.
        Nowhere("ConstantDivisionByZero", "X 1 0 / +", 0, 1),
        Nowhere("TooFewOperands", "X +", 0, 1),
        IntervalCase{"NothingPushed", "", 0, 1, 0, 0},
        IntervalCase{"OperandsLeftOver", "X 3", 1, 2, 1, 2},
        IntervalCase{"LaterStepFails", "X 1 X / ", -1, 1, -1, 1, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A point is an interval too: its bounds are the point's value.
TEST(IntervalExpressionTest, ConstantPartsAreFoldedExactly) {
  Postfix postfix = MakePostfix("X 3 SIN 2 LNE / + 7 *");
  const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
  const Real x = Real::Nearest(0.3);
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const ExactOutcome point = PointValue(postfix.rpn, postfix.variables, x, tracer);
  const RealInterval bounds = intervals.Over(x, x);
  // One sum and one product of a constant: each end at most one Real out.
  EXPECT_LE(bounds.high.ToDouble() - bounds.low.ToDouble(), 4 * 0x1p-39 * 7);
  EXPECT_TRUE(Allows(bounds, point)) << bounds;
}

// Variables other than the unknown are constants.
TEST(IntervalExpressionTest, OtherVariablesAreConstants) {
  Postfix postfix = MakePostfix("X Y *");
  postfix.variables.Entry(2).value = Real::FromInt(-3);
  const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
  const RealInterval bounds = intervals.Over(Real::FromInt(1), Real::FromInt(2));
  EXPECT_EQ(bounds.low, Real::FromInt(-6));
  EXPECT_EQ(bounds.high, Real::FromInt(-3));
}

// An interval from a random value of the unknown, of a width that is often
// small, sometimes a single Real, sometimes wide.
std::pair<Real, Real> RandomInterval(RandomExpressions& random) {
  const Real low = random.Value();
  switch (random.Pick(0, 5)) {
    case 0: return {low, low};
    case 1: return {low, NeighbourOf(low, false)};
    case 2: {
      const Real other = random.Value();
      return {std::min(low, other), std::max(low, other)};
    }
    default: {
      constexpr double kWidths[] = {1e-9, 1e-6, 1e-3, 0.1, 0.5, 1, 3, 10, 100};
      const double width = kWidths[random.Pick(0, 8)] * random.Pick(1, 100) / 100;
      const Real high = RealNear(low.ToDouble() + width);
      return {low, std::max(low, high)};
    }
  }
}

// Where ACS and ASN change their way (the edges of the windows at -1 and
// +1, and the ends themselves), every Real of small intervals about the
// edge stays within the bounds.
TEST(IntervalExpressionTest, ArcFunctionsHoldAtTheirWindowEdges) {
  constexpr double kEdges[] = {-1 - 1e-6, -1, -1 + 1e-6, 1 - 1e-6, 1, 1 + 1e-6};
  constexpr int kReach[] = {0, 1, 3, 40};
  for (const char* function : {"X ASN", "X ACS"}) {
    Postfix postfix = MakePostfix(function);
    const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
    for (double edge : kEdges) {
      for (int below : kReach) {
        for (int above : kReach) {
          Real low = Real::Nearest(edge);
          Real high = low;
          for (int i = 0; i < below; ++i) low = NeighbourOf(low, true);
          for (int i = 0; i < above; ++i) high = NeighbourOf(high, false);
          std::vector<Real> xs;
          for (Real x = low; x <= high; x = NeighbourOf(x, false)) xs.push_back(x);
          ExpectAllowed(postfix, intervals, low, high, xs, function);
          if (HasFatalFailure()) return;
        }
      }
    }
  }
}

TEST(IntervalExpressionTest, RandomExpressionsStayWithinTheirBounds) {
  RandomExpressions random(20261226);
  for (int expression = 0; expression < 4000; ++expression) {
    Postfix postfix = random.Next();
    const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
    for (int i = 0; i < 8; ++i) {
      const auto [low, high] = RandomInterval(random);
      ExpectAllowed(postfix, intervals, low, high, PointsOf(low, high, 12),
                    "expression " + std::to_string(expression) + ItemsOf(postfix.rpn));
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace tarnwhistle
