// The interval bounds against the truth: at the Reals that end a stretch
// and at rationals between them, the value of the real function that the
// language defines, as the reference evaluator gives it in Arb's balls,
// lies within the bounds over the stretch, or the point has no value and
// the bounds say that it may. Both kinds of bounds, and the centred forms
// f(c) + f'(X)(X - c) and f(c) + f'(c)(X - c) + f''(X)(X - c)^2 / 2 that
// the proof narrows them by.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <utility>

#include "evaluator/interval_expression.h"
#include "interval_containment.h"
#include "numbers/real_interval.h"
#include "postfix.h"
#include "random_expressions.h"
#include "reference/reference_equation.h"

namespace tarnwhistle {
namespace {

using reference::Allows;
using reference::BallValue;
using reference::Containment;
using reference::ReferenceEquation;
using testing_postfix::Postfix;
using testing_postfix::RandomExpressions;

Real RealNear(double d) {
  const double largest = kLargestReal.ToDouble();
  return Real::Nearest(std::clamp(d, -largest, largest));
}

// A stretch from a random value of the unknown, of a width that is often
// small, sometimes a single Real, sometimes wide.
std::pair<Real, Real> RandomStretch(RandomExpressions& random) {
  const Real low = random.Value();
  constexpr double kWidths[] = {0, 1e-12, 1e-9, 1e-6, 1e-3, 0.1, 1, 10};
  const double width = kWidths[random.Pick(0, 7)] * random.Pick(1, 100) / 100;
  return {low, std::max(low, RealNear(low.ToDouble() + width))};
}

std::string Text(Real value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value.ToDouble());
  return text;
}

std::string Text(const RealInterval& bounds) {
  if (!bounds.defined) return "nowhere defined";
  char text[96];
  std::snprintf(text, sizeof text, "[%.17g, %.17g]%s", bounds.low.ToDouble(),
                bounds.high.ToDouble(), bounds.may_fail ? " may fail" : "");
  return text;
}

const RealInterval kAny = RealInterval::Between(-kLargestReal, kLargestReal);

// The centred forms over [low, high], of the first order and the second,
// where the derivatives are defined.
struct Centred {
  RealInterval first = kAny;
  RealInterval second = kAny;
};
Centred CentredForms(const IntervalExpression& intervals, Real low, Real high) {
  Centred forms;
  const IntervalExpression::Sloped over = intervals.SlopedOver(low, high, true);
  if (!over.slope.defined) return forms;
  const Real middle = RealNear(low.ToDouble() + (high.ToDouble() - low.ToDouble()) / 2);
  const RealInterval at_middle =
      intervals.Over(middle, middle, IntervalExpression::Bounding::kRealOnly);
  const RealInterval offset = RealInterval::Between(low, high) - RealInterval::Point(middle);
  forms.first = at_middle + over.slope * offset;
  const RealInterval slope_at_middle = intervals.SlopedOver(middle, middle).slope;
  if (!over.curvature.defined || !slope_at_middle.defined) return forms;
  forms.second = at_middle + slope_at_middle * offset +
                 RealInterval::Point(Real::FromExact(0.5)) * over.curvature * offset * offset;
  return forms;
}

TEST(IntervalTruthTest, BoundsHoldTheRealFunctionAtRealsAndBetween) {
  RandomExpressions random(20270104);
  int decided = 0;
  for (int expression = 0; expression < 1500; ++expression) {
    Postfix postfix = random.Next();
    const IntervalExpression intervals(postfix.rpn, postfix.variables, 1);
    const ReferenceEquation truth(postfix.rpn, postfix.variables, 1);
    for (int i = 0; i < 3; ++i) {
      const auto [low, high] = RandomStretch(random);
      const RealInterval both = intervals.Over(low, high);
      const RealInterval real = intervals.Over(low, high, IntervalExpression::Bounding::kRealOnly);
      const Centred centred = CentredForms(intervals, low, high);
      const uint64_t numerator = static_cast<uint64_t>(random.Pick(1, 1023));
      const BallValue points[] = {truth.At(low), truth.At(high),
                                  truth.Between(low, high, numerator, 1024)};
      for (const BallValue& point : points) {
        const std::string where =
            "expression " + std::to_string(expression) + ItemsOf(postfix.rpn) + " with A " +
            Text(postfix.variables.Entry(2).value) + ", B " +
            Text(postfix.variables.Entry(3).value) + " over " + Text(RealInterval::Between(low, high)) + ": truth " +
            point.value.Text() + (point.may_fail ? " may fail" : "") +
            (point.all_fail ? " fails" : "") + ", bounds " + Text(both) + " and " + Text(real);
        const Containment in_real = Allows(real, point);
        ASSERT_NE(Allows(both, point), Containment::kOutside) << where;
        ASSERT_NE(in_real, Containment::kOutside) << where;
        if (!real.may_fail && !real.steps) {
          ASSERT_NE(Allows(centred.first, point), Containment::kOutside) << where << " centred";
          ASSERT_NE(Allows(centred.second, point), Containment::kOutside) << where << " second";
        }
        decided += in_real == Containment::kInside;
      }
    }
  }
  // Most points are decided: the test is not empty.
  EXPECT_GT(decided, 6000);
}

}  // namespace
}  // namespace tarnwhistle
