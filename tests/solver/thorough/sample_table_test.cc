// The sample table's first pass against the readable reference: its grids
// sorted, each point once.
#include "solver/thorough/sample_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "interface/null_console.h"
#include "interface/tracer.h"
#include "support/rpn_items.h"

namespace tarnwhistle {
namespace {

using namespace test_support;  // NOLINT: the item builders read as items

std::vector<double> SortedWithoutRepeats(const SampleGrids& grids) {
  std::vector<double> xs(grids.x.begin(), grids.x.begin() + grids.size);
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  return xs;
}

// A Real of any sign and scale, 0 now and then.
double RandomReal(std::mt19937_64& random) {
  if (random() % 8 == 0) return 0;
  const int exponent = static_cast<int>(random() % 255) - 128;
  const double significand = 1 + std::uniform_real_distribution<double>(0, 1)(random);
  const double x = Real::Nearest(std::ldexp(significand, exponent)).ToDouble();
  return random() % 2 == 0 ? x : -x;
}

// Ranges of every kind: across 0, from 0, over many decades or within one,
// and a few Reals wide, where the even grid repeats its points.
std::vector<std::pair<double, double>> RandomRanges() {
  const double largest = kLargestReal.ToDouble();
  const double smallest = kSmallestReal.ToDouble();
  std::vector<std::pair<double, double>> ranges = {
      {-largest, largest}, {-smallest, smallest}, {0, smallest}, {-10, 10}, {0, Real::Nearest(1E-8).ToDouble()}};
  std::mt19937_64 random(26);
  while (ranges.size() < 2000) {
    double low = RandomReal(random);
    double high = random() % 4 == 0
                      ? low + std::ldexp(std::fabs(low), -39) * static_cast<double>(random() % 2000)
                      : RandomReal(random);
    high = Real::Nearest(std::clamp(high, -largest, largest)).ToDouble();
    if (low == high) continue;
    ranges.emplace_back(std::min(low, high), std::max(low, high));
  }
  return ranges;
}

TEST(SampleTableTest, MergingTheGridsGivesTheTableThatSortingGives) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  VariableTable variables;
  variables.Entry(1).name = "X";
  // A constant bends nowhere, so the table is the first pass alone.
  ThoroughFunction constant(Problem(Rpn({Num("1")}), variables, 1, {}), tracer);
  const auto table = std::make_unique<SampleTable>();
  const auto grids = std::make_unique<SampleGrids>();
  for (const auto& [low, high] : RandomRanges()) {
    table->Fill(constant, low, high);
    grids->Lay(low, high);
    const std::vector<double> expected = SortedWithoutRepeats(*grids);
    ASSERT_EQ(table->size(), static_cast<int>(expected.size())) << low << " to " << high;
    for (int i = 0; i < table->size(); ++i) {
      ASSERT_EQ(std::bit_cast<uint64_t>((*table)[i].x),
                std::bit_cast<uint64_t>(expected[static_cast<size_t>(i)]))
          << low << " to " << high << ", point " << i;
    }
  }
}

}  // namespace
}  // namespace tarnwhistle
