// A compiled expression against the item loop, which is the reference:
// every result bit, failure flag and run-time error must agree.

#include "evaluator/compiled_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "evaluation_case.h"
#include "evaluator/near_zero.h"
#include "exact_outcome.h"
#include "postfix.h"
#include "random_expressions.h"

namespace tarnwhistle {
namespace {

using testing_postfix::MakePostfix;
using testing_postfix::Postfix;
using testing_postfix::RandomExpressions;

ExactOutcome Reference(Postfix postfix, Real x) {
  postfix.variables.Entry(1).value = EvaluatedUnknown(x);
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  return OutcomeOf([&] { return EvaluateItems(postfix.rpn, postfix.variables, tracer); });
}

ExactOutcome Compiled(CompiledExpression& compiled, Real x) {
  return OutcomeOf([&] { return compiled.ValueAt(x); });
}

// Checks `postfix` (X in entry 1 is the unknown) at every value of `xs`;
// the compiled expression is made once, as a search makes it.
void ExpectSameEverywhere(const Postfix& postfix, const std::vector<Real>& xs,
                          const std::string& what) {
  CompiledExpression compiled(postfix.rpn, postfix.variables, 1);
  for (Real x : xs) {
    ASSERT_EQ(Compiled(compiled, x), Reference(postfix, x))
        << what << " at " << std::hexfloat << x.ToDouble();
  }
}

// Every table of evaluation cases, compiled.
TEST_P(EvaluationTest, CompiledFormGivesTheSame) {
  const EvaluationCase& c = GetParam();
  Postfix postfix = MakePostfix(c.postfix);
  for (size_t i = 1; i < c.values.size(); ++i) {
    postfix.variables.Entry(static_cast<int>(i) + 1).value = Real::Nearest(c.values[i]);
  }
  const Real x = c.values.empty() ? Real() : Real::Nearest(c.values[0]);
  ExpectSameEverywhere(postfix, {x}, c.postfix);
}

// Item sequences that fold, fail, raise or are malformed, where the place
// of slot 1 at the end or at the failure is easy to get wrong.
TEST(CompiledExpressionTest, FoldsFailuresAndMalformedSequences) {
  const char* const kExpressions[] = {
      // Constants folded around the unknown, and left standing when they
      // fail or raise.
      "2 3 * X +", "X 2 3 * +", "2 3 + X * 4 5 * -", "1 0 / X +", "X 1 0 / +",
      "2 1 0 / +", "X 2 1 0 / +", "100 EXP X +", "X 100 EXP +", "1 X / 100 EXP +",
      "-1 SQR X +", "X -1 SQR +", "0 LNE", "2 ACS X +", "X 2 ACS *", "-2 3e9 ^ X +",
      "1e38 10 * X +", "1e-38 1e-38 * X +", "X 1 -", "1 X -", "X 2 /", "2 X /", "X 2 ^",
      "2 X ^", "X X ^", "X ! 3 !", "X ! !", "3 ! X *", "5 ! X 0 * /",
      // The unknown with itself, other variables, and deeper stacks.
      "X X *", "X Y * Y X * -", "1 2 3 X + + +", "X 1 X 2 X 3 / / / / /",
      "X 1 + X 2 + X 3 + * *", "2 X SIN * 3 X COS * +", "X SIN X SIN X SIN / /",
      // Malformed: short of operands, unknown codes, kinds and entries,
      // operands left over.
      "", "+", "X +", "!", "SIN", "X ^ 2 !", "X 2 ?", "X 2 op:0", "1 2 op:9", "X fn:0",
      "3 fn:17", "var:0", "X var:21", "X kind:9 +", "X 1 2", "1 2 X", "2 X 1 0 /",
      "X 3 SIN", "2 3 op:6 X +"};
  const std::vector<Real> xs = {Real(), Real::FromInt(1), Real::FromInt(-2), Real::Nearest(0.5),
                                Real::Nearest(3e-7), Real::Nearest(1.5708)};
  for (const char* expression : kExpressions) {
    Postfix postfix = MakePostfix(expression);
    postfix.variables.Entry(2).value = Real::Nearest(0.25);  // Y
    ExpectSameEverywhere(postfix, xs, expression);
  }
}

TEST(CompiledExpressionTest, NoEndMarkFails) {
  std::string text = "X";
  for (int i = 0; i < 99; ++i) text += " 1";
  ExpectSameEverywhere(MakePostfix(text, false), {Real::FromInt(2)}, "100 pushes");
  text = "X";
  for (int i = 0; i < 99; ++i) text += i % 2 == 0 ? " 1" : " +";
  ExpectSameEverywhere(MakePostfix(text, false), {Real::FromInt(2)}, "sums without end");
}

TEST(CompiledExpressionTest, RandomExpressionsAgreeWithTheItemLoop) {
  RandomExpressions random(20261224);
  for (int expression = 0; expression < 3000; ++expression) {
    const Postfix postfix = random.Next();
    std::vector<Real> xs;
    for (int i = 0; i < 12; ++i) xs.push_back(random.Value());
    // A sampling grid, reached by repeated addition as a search does.
    const Real low = Real::FromInt(random.Pick(-10, 0));
    const Real spacing = Real::FromInt(random.Pick(1, 20)) / Real::FromInt(50);
    for (Real x = low; xs.size() < 62; x = x + spacing) xs.push_back(x);
    ExpectSameEverywhere(postfix, xs, "expression " + std::to_string(expression));
  }
}

// Products by short constants are rounded by their own path; aimed at
// ties, they must still round as Real's multiplication does.
TEST(CompiledExpressionTest, ShortProductsAtTies) {
  std::mt19937 random(7);
  for (const char* expression : {"X 3 *", "3 X *", "X 5 * 7 +", "X 0.75 * X +", "X 8191 *",
                                 "8191 X * 1 -", "X 1e-3 *", "X 0 *", "X ! 3 *"}) {
    std::vector<Real> xs;
    for (int i = 0; i < 20000; ++i) {
      const uint64_t significand = (uint64_t{1} << 39) | (random() & ((uint64_t{1} << 39) - 1));
      xs.push_back(Real::Nearest(std::ldexp(static_cast<double>(significand), random() % 80 - 60)));
    }
    xs.push_back(Real::Nearest(1.7e38 / 3));
    ExpectSameEverywhere(MakePostfix(expression), xs, expression);
  }
}

// A difference by a constant is compiled as the sum of its negation, the
// others as differences; on every path that makes one (the '-' operator, a
// negation and a sum; into the accumulator, of two cells, by a constant)
// it must round, tie, cancel to zero and overflow as Real's subtraction.
TEST(CompiledExpressionTest, DifferencesAsSums) {
  std::mt19937 random(13);
  std::vector<Real> xs = {Real(), kLargestReal, -kLargestReal, kSmallestReal};
  for (int i = 0; i < 4000; ++i) {
    // A few significant bits or all 40, at sizes near the constants'
    // (where sums tie often) and near the range's ends.
    const uint64_t bits = i % 2 == 0 ? random() % 64 + 1
                                     : (uint64_t{1} << 39) | (random() & ((uint64_t{1} << 39) - 1));
    const int highest = i % 2 == 0 ? 120 : 86;  // below 2^127 with 6 or 40 bits
    const int exponent = i % 5 == 0 ? highest - static_cast<int>(random() % 8)
                                    : static_cast<int>(random() % 12) - 40;
    const double x = std::ldexp(static_cast<double>(bits), exponent);
    xs.push_back(Real::Nearest(random() % 2 ? x : -x));
  }
  for (const char* expression :
       {"X 3 -", "X 0.75 ! +", "X 1e38 -", "X -1e38 -", "X SIN X -", "X 2 * X ! +", "X X -",
        "X Y -", "X Y ! +", "3 X -", "X 3 -", "X 0.1 * 5 X * -", "X SIN X 2 * ! +",
        "X 1 + 2 - 3 + 4 - 5 + 6 -", "X 1 ! + X - X 3 * - 7 +", "1e38 X - X -",
        "X 3 * 1.7e38 -", "X X 2 * - X +"}) {
    Postfix postfix = MakePostfix(expression);
    postfix.variables.Entry(2).value = Real::Nearest(0.375);  // Y
    ExpectSameEverywhere(postfix, xs, expression);
  }
}

// Products and quotients by powers of two are only range-tested: at both
// ends of the range they must still overflow and underflow as Real's
// operations do. 2^-128's reciprocal is no Real, so that quotient stays.
TEST(CompiledExpressionTest, PowerOfTwoFactorsAtTheRangeEnds) {
  std::mt19937 random(11);
  std::vector<Real> xs;
  for (int i = 0; i < 4000; ++i) {
    const uint64_t significand = (uint64_t{1} << 39) | (random() & ((uint64_t{1} << 39) - 1));
    const double x = std::ldexp(static_cast<double>(significand), random() % 147 - 59);
    xs.push_back(Real::Nearest(random() % 2 ? x : -x));
  }
  for (const char* expression :
       {"X 2 *", "0.5 X *", "X 4 / 1 +", "X 0.25 / X *", "X ! 1 *", "X X * 8 *",
        "X 1e-36 * 64 /", "X 1e-36 * 0.125 *", "X 1e-36 * X * 2 /", "X 8.507059173023462e37 *",
        "X 8.507059173023462e37 /", "X 2.938735877055719e-39 /", "X 2.938735877055719e-39 *",
        "X 3 + 2 X * /", "2 X 1 + /"}) {
    ExpectSameEverywhere(MakePostfix(expression), xs, expression);
  }
}

}  // namespace
}  // namespace tarnwhistle
