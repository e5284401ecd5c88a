#include "solver/common/golden_section.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarnwhistle::testing {
namespace {

// (3 - sqrt 5) / 2 worked in long double and rounded once: the nearest
// double, which a digit too few or too many misses.
TEST(GoldenSectionTest, IsTheNearestDouble) {
  EXPECT_EQ(kGoldenSection, static_cast<double>((3 - std::sqrt(5.0L)) / 2));
}

// The probe goes into the wider side, from the middle point; with the
// sides equal, into the lower one.
TEST(GoldenSectionTest, ProbesTheWiderSide) {
  const struct {
    double a, m, b, probe;
  } cases[] = {
      {0, 1, 3, 1 + 2 * kGoldenSection},
      {-3, -1, 0, -1 - 2 * kGoldenSection},
      {-1, 0, 1, -kGoldenSection},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GoldenProbe(c.a, c.m, c.b), c.probe) << c.a << " " << c.m << " " << c.b;
  }
}

}  // namespace
}  // namespace tarnwhistle::testing
