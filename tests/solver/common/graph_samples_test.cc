#include "solver/common/graph_samples.h"

#include <gtest/gtest.h>

#include <array>

#include "solver/solver_harness.h"

namespace tarnwhistle {
namespace {

using testing::Fn;
using testing::Num;
using testing::Op;
using testing::R;
using testing::Rpn;
using testing::Var;

// X as entry 1, the unknown; Y as entry 2, given.
VariableTable TwoVariables() {
  VariableTable variables;
  variables.Entry(1).name = "X";
  variables.Entry(1).value = R("123");
  variables.Entry(2).name = "Y";
  variables.Entry(2).value = R("2");
  return variables;
}

TEST(SampleGraphTest, EvenlySpacedFromTheLowerEndWithBothEnds) {
  // X*Y, so the given value is used too. A range typed high to low is
  // sampled from its lower end as well.
  const RpnExpression rpn = Rpn({Var(1), Var(2), Op(kMultiply)});
  const VariableTable variables = TwoVariables();
  for (const SearchRange range : {SearchRange{R("-1"), R("3")}, SearchRange{R("3"), R("-1")}}) {
    std::array<GraphSample, 5> samples;
    SampleGraph(Problem(rpn, variables, 1, range), samples);
    const double want[] = {-1, 0, 1, 2, 3};
    for (size_t k = 0; k < samples.size(); ++k) {
      EXPECT_EQ(samples[k].x.ToDouble(), want[k]) << k;
      EXPECT_EQ(samples[k].y.ToDouble(), 2 * want[k]) << k;
      EXPECT_FALSE(samples[k].failed) << k;
    }
    EXPECT_EQ(variables.Entry(1).value, R("123"));  // the caller's table is left alone
  }
}

TEST(SampleGraphTest, EqualEndsGiveThatValueEverywhere) {
  std::array<GraphSample, 3> samples;
  SampleGraph(Problem(Rpn({Var(1)}), TwoVariables(), 1, {R("7"), R("7")}), samples);
  for (const GraphSample& sample : samples) EXPECT_EQ(sample.x, R("7"));
}

TEST(SampleGraphTest, FailuresAndOverflowsAreGaps) {
  // -100 to 100 in 3 samples: 1/X fails at 0, EXP(X) overflows at 100.
  const struct {
    const char* name;
    RpnExpression rpn;
    std::array<bool, 3> failed;
  } cases[] = {
      {"guarded division by zero", Rpn({Num("1"), Var(1), Op(kDivide)}), {false, true, false}},
      {"overflow", Rpn({Var(1), Fn(kExp)}), {false, false, true}},
  };
  for (const auto& c : cases) {
    std::array<GraphSample, 3> samples;
    SampleGraph(Problem(c.rpn, TwoVariables(), 1, {R("-100"), R("100")}), samples);
    for (size_t k = 0; k < samples.size(); ++k) {
      EXPECT_EQ(samples[k].failed, c.failed[k]) << c.name << " at " << k;
    }
  }
}

}  // namespace
}  // namespace tarnwhistle
