// Whole searches: what the user sees on the progress row and in the list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compiler/make_expression.h"
#include "interface/null_console.h"
#include "solver/sampled/sampled_search.h"
#include "solver/search.h"
#include "solver/solver_harness.h"

namespace tarnwhistle::testing {
namespace {

// The coarse pass is full: the search ends there, and its caller says why.
constexpr char kTooMany[] = "Looking for solutions \n";

struct SearchCase {
  const char* name;
  RpnExpression rpn;
  const char* low;
  const char* high;
  std::vector<double> solutions;
  std::string transcript;
};

class SearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(SearchTest, FindsTheSolutionsWithTheirMarks) {
  const SearchCase& c = GetParam();
  SolverHarness harness(c.rpn, c.low, c.high);
  harness.context().Run();
  EXPECT_EQ(harness.transcript(), c.transcript);
  const std::vector<double> found = harness.SolutionValues();
  ASSERT_EQ(found.size(), c.solutions.size());
  // As the list shows them, to five decimals.
  for (size_t i = 0; i < found.size(); ++i) EXPECT_NEAR(found[i], c.solutions[i], 5e-6) << i;
}

// An equation in X alone, as the compiler writes it; the other variables'
// values are written in as numbers.
RpnExpression Compiled(const char* text) {
  NullConsole quiet_console;
  LongString equation(text);
  RpnExpression rpn;
  VariableTable variables;
  const bool compiled =
      MakeExpression(equation, rpn, variables, Tracer(quiet_console, TraceMode::kOff)).ok();
  EXPECT_TRUE(compiled) << text;
  EXPECT_EQ(variables.Entry(1).name, "X") << text;
  return rpn;
}

// X^2 + c, written X 2 ^ c +
RpnExpression SquarePlus(const char* c) { return Rpn({Var(1), Num("2"), Op(kPower), Num(c), Op(kAdd)}); }

const SearchCase kSearchCases[] = {
    // A range typed from high to low is the same range.
    {"RangeTypedHighToLow", SquareMinusTwo(), "10", "-10", {-1.41421356, 1.41421356},
     "Looking for solutions .....:..:\n"},
    {"RangeTypedHighToLowWithoutRoots", SquarePlus("1"), "10", "-10", {},
     "Looking for solutions ...\n"},
    {"EqualEndsBelowZero", XMinus("-5"), "-5", "-5", {-5}, "Looking for solutions .:\n"},
    {"RootOnASampleIsTheSampleItself", XMinus("5"), "0", "10", {5}, "Looking for solutions ...:.\n"},
    {"RootAtTheLowEnd", XMinus("5"), "5", "10", {5}, "Looking for solutions ..:\n"},
    {"NoRealRoot", SquarePlus("1"), "-10", "10", {}, "Looking for solutions ...\n"},
    {"DoubleRootBetweenSamples", Rpn({Var(1), Num("2"), Op(kPower)}), "-10", "10.1", {0},
     "Looking for solutions ...:\n"},
    {"HoldsEverywhere", Rpn({Var(1), Var(1), Op(kNegate), Op(kAdd)}), "-10", "10", {}, kTooMany},
    {"HoldsWhereverDefined",
     Rpn({Var(1), Num("1"), Var(1), Op(kDivide), Op(kMultiply), Num("1"), Op(kNegate), Op(kAdd)}),
     "-3", "3", {}, kTooMany},
    // The records across the edge are searched on the sign up to the first
    // point without a value.
    {"LogarithmDomainEdge", Rpn({Var(1), Fn(kLne)}), "-5", "5", {1},
     "Looking for solutions ........:.\n"},
    // Every pair of neighbours is tested for a change of sign, the last
    // sample and the top end too, and the top end may be a solution.
    {"RootAboveTheLastSample", XMinus("9.9"), "0", "10", {9.9}, "Looking for solutions ..:.\n"},
    {"RootBetweenTheFirstTwoSamples", XMinus("9.1"), "9", "20", {9.1},
     "Looking for solutions ...:\n"},
    {"RootOnTheLastSample", XMinus("9.8"), "0", "10", {9.8}, "Looking for solutions ...:\n"},
    {"RootOnTheTopEnd", XMinus("10"), "0", "10", {10}, "Looking for solutions ..:\n"},
    {"RootBetweenTheLastFineSampleAndTheRecordsEnd", XMinus("5.19"), "-10", "10", {5.19},
     "Looking for solutions ...:\n"},
    {"RootBetweenTheFirstTwoOfAWideRange",
     Rpn({Var(1), Num("2"), Op(kPower), Num("100"), Op(kSubtract)}), "0", "1000", {10},
     "Looking for solutions ..:.\n"},
    // Kepler's equation E - 0.0039*SIN(E) - 2.7
    {"NearlyStraightLine",
     Rpn({Var(1), Num("0.0039"), Var(1), Fn(kSin), Op(kMultiply), Op(kSubtract), Num("2.7"),
          Op(kSubtract)}),
     "0", "3.14159", {2.701660923}, "Looking for solutions ...:\n"},
    // SIN(X) - 0.9999 crosses twice close to each peak: fine records whose
    // value changes sign while the curve turns are searched on the sign.
    {"CrossingsBesideAPeak", Rpn({Var(1), Fn(kSin), Num("0.9999"), Op(kSubtract)}), "-10", "10",
     {-4.726531234, -4.698246727, 1.556654073, 1.584938580, 7.839839380, 7.868123887},
     "Looking for solutions .........:..:..:..:..:.:\n"},
    // The list stops at 20; 2 pi and 4 pi are among them.
    {"TwentyMultiplesOfPi", Rpn({Var(1), Fn(kSin)}), "0", "63",
     {0, M_PI, 2 * M_PI, 3 * M_PI, 4 * M_PI, 5 * M_PI, 6 * M_PI, 7 * M_PI, 8 * M_PI, 9 * M_PI,
      10 * M_PI, 11 * M_PI, 12 * M_PI, 13 * M_PI, 14 * M_PI, 15 * M_PI, 16 * M_PI, 17 * M_PI,
      18 * M_PI, 19 * M_PI},
     "Looking for solutions ................................:...:..:...:..:...:..:...:..:...:..:.."
     ".:..:...:..:...:..:...:..:...:\n"},
    {"MultiplesOfPiUpToTheTop", Rpn({Var(1), Fn(kSin)}), "50", "63",
     {16 * M_PI, 17 * M_PI, 18 * M_PI, 19 * M_PI, 20 * M_PI},
     "Looking for solutions ...........:..:..:..:..:\n"},
    // Poles and jumps change sign too, and are never solutions.
    {"RootsBetweenPoles", Rpn({Var(1), Fn(kTan)}), "-10", "10",
     {-3 * M_PI, -2 * M_PI, -M_PI, 0, M_PI, 2 * M_PI, 3 * M_PI},
     "Looking for solutions ......................:.....:.....:....:.....:.....:.....:\n"},
    {"PoleAlone", Rpn({Num("1"), Var(1), Op(kDivide)}), "-10", "10", {},
     "Looking for solutions .....\n"},
    {"JumpsAlone", Rpn({Var(1), Fn(kInt), Num("0.5"), Op(kSubtract)}), "-10", "10", {},
     "Looking for solutions ......................................................"
     "..............\n"},
    // CSC(692.309-X) = -999.92 has its root 0.001 from the pole at 45.1408,
    // inside one fine interval whose ends keep one sign: past the pole the
    // halving towards the steeper half meets the other sign.
    {"RootBesidePoleInsideOneFineInterval", Compiled("CSC(692.309-X)=-999.92"), "43.022",
     "46.1123", {45.141913441}, "Looking for solutions ......:.\n"},
    // 1/(X+7.552) + 1.221: a Newton run beside the pole at -7.552 settles
    // where its steps no longer move, far from zero.
    {"RootBesideAPole",
     Rpn({Num("1"), Var(1), Num("7.552"), Op(kAdd), Op(kDivide), Num("1.221"), Op(kAdd)}), "-10",
     "10", {-8.371000819}, "Looking for solutions .....:....\n"},
    // 1000*((X-0.005)^2 - 0.000009) dips through zero at 0.002 and 0.008,
    // both inside the one fine interval [-0.016, 0.016].
    {"TwoCrossingsInsideOneFineInterval",
     Rpn({Num("1000"), Var(1), Num("0.005"), Op(kNegate), Op(kAdd), Num("2"), Op(kPower),
          Num("0.000009"), Op(kNegate), Op(kAdd), Op(kMultiply)}),
     "-10", "10", {0.002, 0.008}, "Looking for solutions ....:.:\n"},
    // SGN(X-0.5): the samples are flat on both sides of the jump, so a
    // crossing record reaches Newton with no slope at all, and halving on
    // the sign goes on to the jump, where SGN is exactly 0 at 0.5 itself:
    // a solution.
    {"StepShapedEquation", Rpn({Var(1), Num("0.5"), Op(kNegate), Op(kAdd), Fn(kSgn)}), "-10", "10",
     {0.5}, "Looking for solutions ....:...\n"},
    // INT(X)-X is 0 at each integer and jumps up to it from near -1: the
    // turns that keep away from zero are searched for a jump to 0.
    {"JumpsUpToZero", Compiled("INT(X)-X=0"), "-3.5", "3.7", {-3, -2, -1, 0, 1, 2, 3},
     "Looking for solutions ...............:..:..:..:.:..:..:.\n"},
    {"EqualEndsOnTheRoot", XMinus("5"), "5", "5", {5}, "Looking for solutions .:\n"},
    {"EqualEndsBesideTheRoot", XMinus("4"), "5", "5", {}, "Looking for solutions .\n"},
    {"EqualEndsAtAFailedPoint", Rpn({Num("1"), Var(1), Op(kDivide)}), "0", "0", {},
     "Looking for solutions .\n"},
    // EXP(X) - 1: EXP is beyond the numbers from the 49th sample on.
    {"OverflowAtSomeSamples", Rpn({Var(1), Fn(kExp), Num("1"), Op(kSubtract)}), "-100", "100", {0},
     "Looking for solutions ......:..\n"},
    // X*EXP(X) - 5
    {"OverflowBesideTheRoot",
     Rpn({Var(1), Var(1), Fn(kExp), Op(kMultiply), Num("5"), Op(kSubtract)}), "-10", "100",
     {1.326724665}, "Looking for solutions .......:.\n"},
    // The fine samples -4 and 4 are level around the turn at 0, where the
    // value crosses zero twice; and 0.8 and 1.2 around the touching root.
    {"TurnBetweenLevelSamples", SquareMinusTwo(), "-3700", "6300", {-1.41421356, 1.41421356},
     "Looking for solutions ........:.:......\n"},
    {"TouchingRootBetweenLevelSamples",
     Rpn({Var(1), Num("1"), Op(kSubtract), Num("2"), Op(kPower)}), "-10", "10", {1},
     "Looking for solutions ...:\n"},
    // (X-1)*(X-1.001) turns 2.5E-7 below zero between its roots: two
    // crossings, not one root that touches zero.
    {"TwoRootsAThousandthApart",
     Rpn({Var(1), Num("1"), Op(kSubtract), Var(1), Num("1.001"), Op(kSubtract), Op(kMultiply)}),
     "-10", "10", {1, 1.001}, "Looking for solutions ....:.:\n"},
    {"TwoRootsWithinTheZeroTest", SquarePlus("-0.0000001"), "-10", "10",
     {-0.000316227766, 0.000316227766}, "Looking for solutions ...:...:\n"},
    // X^10 is within the zero test from -0.25 to 0.25, and 0 within 1.6E-4,
    // where it underflows: one root, the middle of that stretch. The
    // records run out before the walk is through.
    {"FlatRoot", Rpn({Var(1), Num("10"), Op(kPower)}), "-1", "1", {0},
     "Looking for solutions ...............:\n"},
    // X^3 changes sign at its flat root: the samples near it settle there.
    {"FlatCrossing", Rpn({Var(1), Num("3"), Op(kPower)}), "-1", "1", {0},
     "Looking for solutions ...:\n"},
    // TAN(X) - X is within the zero test up to 0.0131 beside its root 0.
    {"FlatRootAtTheLowEnd", Rpn({Var(1), Fn(kTan), Var(1), Op(kSubtract)}), "0", "20",
     {0, 4.493409458, 7.725251837, 10.904121659, 14.066193913, 17.220755272},
     "Looking for solutions ..............:....:......:......:......:......:.....\n"},
    // A loan's rate: 1000 at X% over 10 years repaid by 112.9 a year. The
    // power goes through EXP and LNE, so the values beside the root are
    // rounding noise, larger than the lucky value where Newton ends.
    {"LoanRateThroughRoundingNoise", Compiled("112.9=1000*X/100/(1-(1+X/100)^(-10))"), "0.5",
     "20", {2.26914703}, "Looking for solutions ...:\n"},
    // Newton stops on a plateau of the 40-bit values, 24576 from zero.
    {"PlateauOfLargeValues", Compiled("X^2=7.6185758E14"), "0", "2.7601768E8", {27601767.697052},
     "Looking for solutions ...:\n"},
    {"SecantOutOfStepsOnAWideRange", Compiled("X^3-2*X-5=0"), "-1E10", "1E10", {2.0945514815},
     "Looking for solutions ...:\n"},
    {"SecantLeavesTheBracketAtACusp", Compiled("ABS(X-2/3)^0.2*SGN(2/3-X)=0"), "-1", "1",
     {2.0 / 3}, "Looking for solutions ...:\n"},
    // 1-1/X^2 has no value at 1E-12 (the unknown counts as 0 there): the
    // value starts at 1E-6, far below the root 1 between the first two
    // samples.
    {"NoValueAtTheLowEnd", Compiled("1-1/X^2=0"), "1E-12", "1E12", {1},
     "Looking for solutions ...:.\n"},
    // The same at the top end: LNE(10-X) has no value at 10.
    {"NoValueAtTheTopEnd", Compiled("LNE(10-X)+11=0"), "0", "10", {9.9999832983},
     "Looking for solutions ...:\n"},
    // Two roots between the first two samples, where no slope comes
    // before the first: the turn that samples 2 and 3 point to is looked
    // at. A cubic of state in m^3/mol has its small roots there.
    {"TwoRootsBetweenTheFirstTwoSamples", Compiled("1000*(X-0.001)*(X-0.002)*(X-0.9)=0"), "0",
     "1", {0.001, 0.002, 0.9}, "Looking for solutions ......::..:.\n"},
    // COS(X)^2 - 0.999 turns between the last sample and the top end,
    // with two roots there: the top end's slope shows the turn.
    {"TwoRootsBehindTheLastSample", Compiled("COS(X)^2=0.999"), "-10", "10",
     {-9.4564060102, -9.3931499113, -6.3148133566, -6.2515572577, -3.1732207030, -3.1099646042,
      -0.031628049435, 0.031628049435, 3.1099646042, 3.1732207030, 6.2515572577, 6.3148133566,
      9.3931499113, 9.4564060102},
     "Looking for solutions ................:..:..:..:..:..:..:...:..:..:..:..:..:..:\n"},
    // SQR(X-A)=B has no value below A and its root 1.4E-6 above it, inside
    // the record across the edge: the edge is searched for, and the root
    // beside it.
    {"RootBesideTheEdgeOfTheDomain", Compiled("SQR(X-0.0881774)=0.00118704"), "-0.946111",
     "2.30666", {0.0881788090639}, "Looking for solutions ......:...\n"},
    // SIN(X)^2 - 0.999 has a narrow pair at every peak; the last, at 9.5 pi,
    // lies between the last sample and the top end, whose slopes both
    // rise: the turn that they point to is looked at.
    {"NarrowPairBehindTheLastSample", Compiled("SIN(X)^2=0.999"), "0", "30",
     {1.5391682774, 1.6024243762, 4.6807609310, 4.7440170298, 7.8223535845, 7.8856096834,
      10.963946238, 11.027202337, 14.105538892, 14.168794991, 17.247131545, 17.310387644,
      20.388724199, 20.451980298, 23.530316852, 23.593572951, 26.671909506, 26.735165605,
      29.813502160, 29.876758259},
     "Looking for solutions ......................:..:..:..:..:..:..:..:..:..:..:..:..:...:"
     "..:..:..:.:..:..:\n"},
    // A range as wide as the numbers: every halving ends at neighbouring
    // Reals, however far apart 1E-6 is from them.
    {"WidestRangeEndsQuickly", Compiled("-X-3.14159265358979*X=1"), "-1.7E38", "0",
     {-0.24145300701}, "Looking for solutions .........:\n"},
    {"WidestRangeThroughZero", Compiled("10*X*(-0.457)=0"), "-1.7E38", "1E38", {0},
     "Looking for solutions ..........:.\n"},
    // X*EXP(-1/X^2) underflows to exactly 0 from -0.1066 to 0.1066 but for
    // the band where the unknown counts as 0, where it has no value: one
    // root, at the band's edge in the middle of that stretch.
    {"FlatRootAtItsMiddle", Compiled("X*EXP(-1/X^2)=0"), "-10", "100", {0},
     "Looking for solutions ..:\n"},
    // (-2)^X: the sign of the power needs an integer part of 32 bits.
    {"OverflowEverywhere", Rpn({Num("2"), Op(kNegate), Var(1), Op(kPower)}), "1E10", "2E10", {},
     "Looking for solutions .\n"},
};

INSTANTIATE_TEST_SUITE_P(Equations, SearchTest, ::testing::ValuesIn(kSearchCases),
                         [](const auto& test) { return std::string(test.param.name); });

// When the list may lack a root: the search saw a sign of one that it could
// not settle, or of roots out of its reach. A full list is said by its end.
TEST(SolveRpnExpression, SaysWhenTheListMayBeIncomplete) {
  const struct {
    const char* name;
    RpnExpression rpn;
    const char* low;
    const char* high;
    bool may_be_incomplete;
    SearchEnd end;
  } cases[] = {
      {"Ordinary", SquareMinusTwo(), "-10", "10", false, SearchEnd::kComplete},
      // The turn at 0 comes within 1E-7 of zero and is no root.
      {"TurnWithinTheZeroTest", SquarePlus("0.0000001"), "-10", "10.1", true,
       SearchEnd::kComplete},
      // A turn that settles on its touching root says nothing.
      {"TouchingRoot", Rpn({Var(1), Num("1"), Op(kSubtract), Num("2"), Op(kPower)}), "-10", "10",
       false, SearchEnd::kComplete},
      // X - 5E-7: most of the range is evaluated as 0, near zero at every
      // sample there, and the records run out.
      {"RangeInsideTheBand", XMinus("0.0000005"), "0.0000001", "0.000003", true,
       SearchEnd::kRecordsDropped},
      // Its root, 5E-7, lies in the band evaluated as 0, out of the
      // search's reach; the proof that checks the list finds it.
      {"BandBesideAWideRange", XMinus("0.0000005"), "-0.0001", "0.0001", true,
       SearchEnd::kComplete},
      {"TooManyCandidates", Rpn({Var(1), Var(1), Op(kSubtract)}), "-10", "10", false,
       SearchEnd::kTooManyCandidates},
      {"ListFull", Rpn({Num("10"), Var(1), Op(kMultiply), Fn(kSin), Num("0.5"), Op(kSubtract)}),
       "0", "10", false, SearchEnd::kListFull},
      // Both crossings lie inside one fine interval, where more may hide.
      {"TwoRootsInsideOneFineInterval", Compiled("1000*((X-0.005)^2-0.000009)=0"), "-10", "10",
       true, SearchEnd::kComplete},
      // Poles beside roots: every change of sign is a root or a pole.
      {"RootsBetweenPoles", Compiled("TAN(X)=X"), "0", "20", false, SearchEnd::kComplete},
      {"JumpsAndARoot", Compiled("INT(X)-0.5+0*X=0"), "-3", "3", false, SearchEnd::kComplete},
      // Lists that the proof of the thorough search does not back: the
      // search's own signs said nothing of the roots it missed.
      // A root 0.001 from TAN's pole, which the samples never see.
      {"RootBesidePole", Compiled("TAN(X)=1000"), "0", "3", true, SearchEnd::kComplete},
      // The coarse samples alias TAN's period: 42 roots, 4 listed.
      {"PeriodAliased", Compiled("TAN(X)=X"), "49.7", "199.9", true, SearchEnd::kComplete},
      // Roots 1E-5 apart, one entry between them that shows neither.
      {"ClosePairAsOne",
       Compiled("X*X-((-3.03611877685511)+(-3.03612926396705))*X+"
                "(-3.03611877685511)*(-3.03612926396705)=0"),
       "-3.7669", "-2.6215", true, SearchEnd::kComplete},
      // A root beside each pole of CSC, one of them lost.
      {"RootsBesidePoles", Compiled("CSC(X+(-427.898))=-391.976"), "-47.1026", "-10.1904", true,
       SearchEnd::kComplete},
      // The records run out on the flat root's stretch; the ending says it.
      {"FlatRootRecordsDropped", Compiled("X^10=0"), "-1", "1", false,
       SearchEnd::kRecordsDropped},
  };
  for (const auto& c : cases) {
    VariableTable variables;
    variables.Entry(1).name = "X";
    MemoryConsole console;
    const Problem problem(c.rpn, variables, 1, {R(c.low), R(c.high)});
    const SearchResult result = SolveRpnExpression(problem, Tracer(console, TraceMode::kOff));
    EXPECT_EQ(result.may_be_incomplete, c.may_be_incomplete) << c.name;
    EXPECT_EQ(result.end, c.end) << c.name;
  }
}

}  // namespace
}  // namespace tarnwhistle::testing
