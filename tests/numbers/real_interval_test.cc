// Interval arithmetic against Real's own operations: at operands drawn from
// two intervals, every Real result lies within the bounds, or the
// operation raises its run-time error and the bounds say that it may.
// Operands span the whole range, with significands that often make ties.

#include "numbers/real_interval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "numbers/real.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

using PointOperation = std::function<Real(Real, Real)>;
using IntervalOperation = std::function<RealInterval(RealInterval, RealInterval)>;

struct Operation {
  const char* name;
  PointOperation point;
  IntervalOperation over;
};

// The binary operations, and the functions as operations that ignore their
// second operand.
std::vector<Operation> Operations() {
  return {
      {"+", [](Real a, Real b) { return a + b; }, [](auto a, auto b) { return a + b; }},
      {"-", [](Real a, Real b) { return a - b; }, [](auto a, auto b) { return a - b; }},
      {"*", [](Real a, Real b) { return a * b; }, [](auto a, auto b) { return a * b; }},
      {"/", [](Real a, Real b) { return a / b; }, [](auto a, auto b) { return a / b; }},
      {"negation", [](Real a, Real) { return -a; }, [](auto a, auto) { return -a; }},
      {"Abs", [](Real a, Real) { return Abs(a); }, [](auto a, auto) { return Abs(a); }},
      {"Sqrt", [](Real a, Real) { return Sqrt(a); }, [](auto a, auto) { return Sqrt(a); }},
      {"Ln", [](Real a, Real) { return Ln(a); }, [](auto a, auto) { return Ln(a); }},
      {"Exp", [](Real a, Real) { return Exp(a); }, [](auto a, auto) { return Exp(a); }},
      {"Sin", [](Real a, Real) { return Sin(a); }, [](auto a, auto) { return Sin(a); }},
      {"Cos", [](Real a, Real) { return Cos(a); }, [](auto a, auto) { return Cos(a); }},
      {"ArcTan", [](Real a, Real) { return ArcTan(a); }, [](auto a, auto) { return ArcTan(a); }},
  };
}

std::optional<Real> PointValue(const PointOperation& point, Real a, Real b) {
  try {
    return point(a, b);
  } catch (const RunError&) {
    return std::nullopt;
  }
}

class RealIntervalTest : public testing::Test {
 protected:
  // Zero, a small integer, or a random significand (every third one of a
  // few bits) at an exponent from the whole range or near 1.
  Real Operand() {
    switch (Pick(0, 9)) {
      case 0: return Real();
      case 1: return Real::FromInt(Pick(-9, 9));
      default: break;
    }
    uint64_t significand = uint64_t{1} << 39;
    if (Pick(0, 2) == 0) {
      for (int i = 0; i < 3; ++i) significand |= uint64_t{1} << Pick(0, 38);
    } else {
      significand |= random_() & ((uint64_t{1} << 39) - 1);
    }
    const int exponent = Pick(0, 1) ? Pick(-128, 126) : Pick(-8, 8);
    const double d = std::ldexp(static_cast<double>(significand), exponent - 39);
    return Real::FromExact(Pick(0, 1) ? d : -d);
  }

  // [x, x], a stretch from x of a few Reals or of a part of its size, or
  // from x to another operand.
  RealInterval Around(Real x) {
    const double d = x.ToDouble();
    double other = d;
    switch (Pick(0, 3)) {
      case 0: return RealInterval::Point(x);
      case 1: other = d + std::fabs(d) * Pick(1, 64) * 0x1p-39; break;
      case 2: other = d + std::fabs(d) * std::ldexp(1.0, -Pick(0, 30)); break;
      default: other = Operand().ToDouble(); break;
    }
    other = std::fmin(std::fmax(other, -kLargestReal.ToDouble()), kLargestReal.ToDouble());
    const Real y = std::fabs(other) < kSmallestReal.ToDouble() ? Real() : Real::Nearest(other);
    return x <= y ? RealInterval::Between(x, y) : RealInterval::Between(y, x);
  }

  // An end, or a point between, rounded to a Real.
  Real Inside(RealInterval i) {
    switch (Pick(0, 3)) {
      case 0: return i.low;
      case 1: return i.high;
      default: break;
    }
    const double t = Pick(0, 1 << 20) * 0x1p-20;
    const double d = i.low.ToDouble() + (i.high.ToDouble() - i.low.ToDouble()) * t;
    const Real x = std::fabs(d) < kSmallestReal.ToDouble() ? Real() : Real::Nearest(d);
    return x < i.low ? i.low : x > i.high ? i.high : x;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::mt19937_64 random_{20261226};
};

TEST_F(RealIntervalTest, RealResultsStayWithinTheBounds) {
  for (const Operation& operation : Operations()) {
    for (int trial = 0; trial < 20000; ++trial) {
      const RealInterval a = Around(Operand());
      const RealInterval b = Around(Operand());
      const RealInterval bounds = operation.over(a, b);
      for (int i = 0; i < 4; ++i) {
        const Real x = Inside(a);
        const Real y = Inside(b);
        const std::optional<Real> value = PointValue(operation.point, x, y);
        ASSERT_TRUE(value ? bounds.Holds(*value) : bounds.may_fail)
            << operation.name << " at " << std::hexfloat << x.ToDouble() << ", " << y.ToDouble()
            << " gives " << (value ? value->ToDouble() : 0.0) << (value ? "" : " (raised)")
            << " outside [" << bounds.low.ToDouble() << ", " << bounds.high.ToDouble() << "]"
            << (bounds.defined ? "" : " nowhere defined") << (bounds.may_fail ? " may fail" : "");
      }
    }
  }
}

// Of points, the exactly rounded operations give the Reals around the
// exact result, one of them Real's result; below the smallest magnitude,
// 0 and the smallest Real.
TEST_F(RealIntervalTest, ExactOperationsOfPointsAreTight) {
  const std::vector<Operation> operations = Operations();
  for (int o = 0; o < 4; ++o) {
    for (int trial = 0; trial < 20000; ++trial) {
      const Real x = Operand();
      const Real y = Operand();
      const std::optional<Real> value = PointValue(operations[o].point, x, y);
      if (!value) continue;
      const RealInterval bounds =
          operations[o].over(RealInterval::Point(x), RealInterval::Point(y));
      ASSERT_TRUE(bounds.Holds(*value));
      const double unit = value->ToDouble() == 0
                              ? kSmallestReal.ToDouble()
                              : std::fabs(value->ToDouble()) * 0x1p-39;
      ASSERT_LE(bounds.high.ToDouble() - bounds.low.ToDouble(), unit)
          << operations[o].name << std::hexfloat << " of " << x.ToDouble() << ", "
          << y.ToDouble();
    }
  }
}

// A product of intervals of one sign each, and a quotient by a divisor
// that holds no 0, bound only the two corners of the least and the
// greatest exact result: bit for bit the hull of every corner's bounds,
// each computed on its own, wherever no corner overflows.
TEST_F(RealIntervalTest, ProductsAndQuotientsAreTheHullOfTheirCorners) {
  const std::vector<Operation> operations = Operations();
  for (const size_t o : {size_t{2}, size_t{3}}) {
    const Operation& operation = operations[o];
    for (int trial = 0; trial < 100000; ++trial) {
      const RealInterval a = Around(Operand());
      const RealInterval b = Around(Operand());
      if (o == 3 && !(b.low > Real() || b.high < Real())) continue;
      RealInterval hull = RealInterval::Nowhere();
      bool overflows = false;
      for (const Real x : {a.low, a.high}) {
        for (const Real y : {b.low, b.high}) {
          const RealInterval corner =
              operation.over(RealInterval::Point(x), RealInterval::Point(y));
          overflows = overflows || !corner.defined || corner.may_fail;
          hull = Hull(hull, corner);
        }
      }
      if (overflows) continue;
      const RealInterval bounds = operation.over(a, b);
      ASSERT_TRUE(bounds.low == hull.low && bounds.high == hull.high && bounds.defined &&
                  !bounds.may_fail)
          << operation.name << std::hexfloat << " of [" << a.low.ToDouble() << ", "
          << a.high.ToDouble() << "] and [" << b.low.ToDouble() << ", " << b.high.ToDouble()
          << "]";
    }
  }
}

TEST(RealIntervalEdgesTest, OverflowFailsAndUnderflowIsZero) {
  const auto between = [](double low, double high) {
    return RealInterval::Between(Real::Nearest(low), Real::Nearest(high));
  };
  const RealInterval ten = RealInterval::Point(Real::FromInt(10));
  const RealInterval partly = between(1, 1e38) * ten;
  EXPECT_TRUE(partly.may_fail);
  EXPECT_EQ(partly.high, kLargestReal);
  EXPECT_FALSE((between(1e38, 1.5e38) * ten).defined);
  const RealInterval tiny = between(1e-30, 1e-20) * between(1e-30, 1e-20);
  EXPECT_EQ(tiny.low, Real());
  EXPECT_FALSE(tiny.may_fail);
  const RealInterval over_zero = ten / between(0, 2);
  EXPECT_TRUE(over_zero.may_fail);
  EXPECT_EQ(over_zero.low, Real::FromInt(5));
  EXPECT_FALSE((ten / RealInterval::Point(Real())).defined);
}

}  // namespace
}  // namespace tarnwhistle
