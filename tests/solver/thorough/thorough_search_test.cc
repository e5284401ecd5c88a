// The thorough search on hard equations with known roots: every root is
// found to its precision, and nothing else is listed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "compiler/make_expression.h"
#include "interface/tracer.h"
#include "numbers/decimal.h"
#include "numbers/real_text.h"
#include "solver/thorough/root_proof.h"
#include "solver/thorough/thorough_function.h"
#include "solver/thorough/thorough_search.h"
#include "support/memory_console.h"

namespace tarnwhistle::testing {
namespace {

constexpr double kPi = 3.14159265358979323846;
// A few units in the last place of a 40-bit significand.
constexpr double kUlps = 0x1p-36;

struct ThoroughCase {
  const char* name;
  const char* equation;
  std::vector<std::pair<const char*, const char*>> given;  // the known variables
  const char* low;
  const char* high;
  std::vector<double> roots;
  // Relative to the root's magnitude, or absolute for a root at 0.
  double precision = kUlps;
  bool more = false;
  // Where the numbers cannot pin a root: about how far it may lie from its
  // entry, which must then contain it, root by root; none or 0: pinned.
  std::vector<double> uncertainties = {};
  // The target, the proof's interval evaluations included, but where noise
  // hides a root behind hundreds of crossings and zeros, each solved and
  // joined to the one entry (about 43,000), or where hundreds of dips are
  // each followed down.
  int32_t evaluation_limit = 40000;
  // The proof leaves nothing undecided: the list is the whole answer.
  bool decided = true;
};

struct Searched {
  MemoryConsole console;
  SearchResult result;
  int32_t evaluations = 0;
  RpnExpression rpn;
  VariableTable variables;
  int16_t unknown = 0;
};

using Given = std::vector<std::pair<const char*, const char*>>;

void SearchOn(const char* text, const Given& given_values, SearchRange range, Searched& out,
              const char* trace_switch = "") {
  LongString equation(text);
  RpnExpression rpn;
  VariableTable variables;
  const Tracer tracer(out.console, TraceModeOf(trace_switch));
  const auto compiled = MakeExpression(equation, rpn, variables, tracer);
  ASSERT_TRUE(compiled) << compiled.error().message.str();
  // The unknown is the first variable without a value.
  int16_t unknown = 0;
  for (int16_t i = 1; i <= VariableTable::kEntries; ++i) {
    VariableEntry& entry = variables.Entry(i);
    if (entry.name.empty()) break;
    bool given = entry.name == "PI";
    if (given) entry.value = Real::Nearest(kPi);
    for (const auto& [name, value] : given_values) {
      if (entry.name == LongString(name).view()) {
        entry.value = *DecimalValue(value);
        given = true;
      }
    }
    if (!given && unknown == 0) unknown = i;
  }
  ASSERT_NE(unknown, 0);
  ThoroughSearch search(Problem(rpn, variables, unknown, range), tracer);
  out.result = search.Run();
  out.evaluations = search.evaluations();
  out.rpn = rpn;
  out.variables = variables;
  out.unknown = unknown;
}

void Search(const ThoroughCase& c, Searched& out, const char* trace_switch = "") {
  SearchOn(c.equation, c.given, {*DecimalValue(c.low), *DecimalValue(c.high)}, out,
           trace_switch);
}

// The Real next to `x`, above or below.
double Beside(double x, double direction) {
  if (x == 0) return direction * kSmallestReal.ToDouble();
  int exponent = 0;
  std::frexp(x, &exponent);
  return Real::Nearest(x + direction * std::ldexp(1.0, exponent - 41)).ToDouble() == x
             ? Real::Nearest(x + direction * std::ldexp(1.0, exponent - 40)).ToDouble()
             : Real::Nearest(x + direction * std::ldexp(1.0, exponent - 41)).ToDouble();
}

// Whether the bounds on the exact equation hold 0, or have both signs, at
// the Reals beside `x` and at some 64 points spread over `x` -
// `uncertainty` to `x` + `uncertainty` (or, without one, over the half
// unit in the last of the 11 digits shown): what makes a listed root a
// root or a near root.
bool ZeroOrChangeOfSign(const Searched& searched, double x, double uncertainty) {
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  ThoroughFunction function(Problem(searched.rpn, searched.variables, searched.unknown, {}),
                            tracer);
  bool positive = false;
  bool negative = false;
  const auto see = [&](double at) {
    const double real = Real::Nearest(at).ToDouble();
    const RealInterval bounds = function.Over(real, real);
    if (!bounds.defined) return false;
    positive = positive || bounds.low > Real();
    negative = negative || bounds.high < Real();
    return (bounds.low <= Real() && Real() <= bounds.high) || (positive && negative);
  };
  if (see(Beside(x, -1)) || see(x) || see(Beside(x, 1))) return true;
  if (uncertainty == 0 && x != 0) {
    uncertainty = std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 10) / 2;
  }
  for (int k = 0; k <= 64 && uncertainty > 0; ++k) {
    if (see(x - uncertainty + 2 * uncertainty * k / 64)) return true;
  }
  return false;
}

void PrintTo(const ThoroughCase& c, std::ostream* os) { *os << c.equation; }

class ThoroughSearchTest : public ::testing::TestWithParam<ThoroughCase> {};

TEST_P(ThoroughSearchTest, FindsEveryRootAndNothingElse) {
  const ThoroughCase& c = GetParam();
  Searched searched;
  Search(c, searched);
  const SolutionList& found = searched.result.solutions;
  EXPECT_EQ(searched.result.end, c.more ? SearchEnd::kMoreRoots : SearchEnd::kComplete);
  ASSERT_EQ(found.count, static_cast<int>(c.roots.size())) << searched.console.transcript();
  for (int i = 1; i <= found.count; ++i) {
    const double expected = c.roots[static_cast<size_t>(i - 1)];
    const double scale = expected == 0 ? 1 : std::fabs(expected);
    const double uncertainty = found.Uncertainty(i).ToDouble();
    const double about = static_cast<size_t>(i) <= c.uncertainties.size()
                             ? c.uncertainties[static_cast<size_t>(i - 1)]
                             : 0;
    EXPECT_NEAR(found.Solution(i).ToDouble(), expected, c.precision * scale + uncertainty)
        << "root " << i;
    EXPECT_TRUE(ZeroOrChangeOfSign(searched, found.Solution(i).ToDouble(), uncertainty))
        << "root " << i << " is certified";
    if (about == 0) {
      EXPECT_EQ(uncertainty, 0) << "root " << i;
    } else {
      EXPECT_GT(uncertainty, about / 2) << "root " << i;
      EXPECT_LT(uncertainty, about * 2) << "root " << i;
    }
  }
  // The target and the proof, except where the range holds many roots.
  if (!c.more) {
    EXPECT_LT(searched.evaluations, c.evaluation_limit);
    EXPECT_EQ(searched.result.proof.Proven(), c.decided) << searched.console.transcript();
  }
  const std::string& transcript = searched.console.transcript();
  EXPECT_LE(transcript.find('\n'), 80u) << "the progress line fits its row";
}

std::vector<double> Multiples(double step, int count, double from = 0) {
  std::vector<double> values;
  for (int k = 0; k < count; ++k) values.push_back(from + k * step);
  return values;
}

const ThoroughCase kCases[] = {
    {"SimpleRoots", "X^2-2", {}, "-10", "10", {-std::sqrt(2.0), std::sqrt(2.0)}},
    {"DoubleRoot", "(X-1)^2", {}, "-10", "10", {1}, 1e-9},
    {"DoubleRootOffTheGrid", "(X-C)^2", {{"C", "3.7"}}, "-10", "10", {3.7}, 1e-9},
    // Rounding makes the expanded form cross zero several times near 3:
    // one root, as precise as the noise allows. The centred form decides
    // the stretches beside it, where the plain bounds cancel loosely.
    {"ExpandedDoubleRoot", "X^2-6*X+9", {}, "-10", "10", {3}, 1e-6, false, {3.6e-6}},
    // Two separate roots closer than the noise of the form above, but
    // computed without it: the curve between them is a smooth dip.
    {"CloseSeparateRoots", "(X-1)*(X-1.000001)", {}, "-10", "10", {1, 1.000001}, 1e-11},
    {"QuarticRootAtZero", "X^4", {}, "-3", "2", {0}, 1e-6, false, {2.3e-10}},
    {"TouchingFromBelow", "SIN(X)^2-1", {}, "0", "7", {kPi / 2, 3 * kPi / 2}, 1e-9, false,
     {9.5e-7, 9.5e-7}},
    {"FlatRootOfHighMultiplicity", "(X-4)^5*LNE(X)", {}, "1", "10", {1, 4}, 1e-9, false,
     {0, 2e-8}},
    {"UnderflowFlatAtZero", "X^20", {}, "-1", "1", {0}, 1e-9, false, {0.0118}},
    // ACS is flat at pi within 1E-6 of -1; less X, it crosses 0 there, to
    // within the rounding of PI+1.
    {"DomainEdge", "ACS(X)-X=PI+1", {}, "-2", "2", {-1}, kUlps, false, {1.9e-11}},
    {"SquareRootEdge", "SQR(X-2)", {}, "0", "5", {2}},
    {"RootBesideAPole", "1/(X-2)=1000", {}, "0", "4", {2.001}},
    // A dip far narrower than the samples' spacing, to 1E-4 below 0: only
    // the interval bounds see it, and the proof finds its two roots.
    {"NarrowDipBetweenSamples", "C-EXP(-((X-0.3)/W)^2)", {{"C", "0.9999"}, {"W", "0.000001"}},
     "-10", "10", {0.3 - 1.0000500033e-8, 0.3 + 1.0000500033e-8}},
    // And beside a pole that has a root 1E-12 below it.
    {"NarrowDipBesideAPole", "C-EXP(-((X-0.3)/W)^2)+P/(X-0.29)",
     {{"C", "0.9999"}, {"W", "0.000001"}, {"P", "1E-12"}}, "0", "1",
     {0.29 - 1.0001000100e-12, 0.3 - 1.0000500033e-8, 0.3 + 1.0000500033e-8}, 1e-9},
    {"PoleIsNoRoot", "1/(X-2)", {}, "0", "4", {}},
    {"PolesOfTheTangent", "TAN(X)", {}, "-1", "4", {0, kPi}, 1e-9},
    {"JumpIsNoRoot", "SGN(X-0.5)+0.5", {}, "-10", "10", {}},
    // A place where the equation is exactly 0 is a root, even at the edge
    // of a jump, wherever the grid falls.
    {"ZeroAtTheEdgeOfAJump", "SGN(X-0.5)", {}, "-10", "10", {0.5}},
    {"SignIsZeroAtZero", "SGN(X)=0", {}, "-10", "10", {0}},
    {"EveryIntegerAtTheEdgeOfItsJump", "INT(X)=X", {}, "-10", "10", Multiples(1, 20, -10), kUlps,
     true},
    {"PowerOfANegativeBase", "(-2)^X=4", {}, "-10", "10", {2}},
    {"JumpsBesideRoots", "INT(X)-X+0.5", {}, "-3", "3", {0.5, 1.5, 2.5}},
    {"MerelySmallIsNoRoot", "X^2+C", {{"C", "1E-9"}}, "-1", "1", {}},
    // Within rounding means at the place itself, whatever the range's width.
    // 318 dips, each followed down to its least value.
    {"MerelySmallOnAWideRange", "SIN(X)+1.0000001", {}, "-1E3", "1E3", {}, kUlps, false, {},
     40000},
    // Where one unit in the last place of X is 1.2E-7: each dip that the
    // samples show is followed down.
    {"MerelySmallWhereXIsCoarse", "SIN(X)+1.0000001", {}, "-1E5", "1E5", {}, kUlps, false, {},
     100000},
    {"MerelySmallBelowZero", "COS(X)-1.000001", {}, "0", "1E3", {}},
    // Two roots that a change of sign separates, however the grid falls:
    // here the first lies on a sample.
    {"CloseRootsBesideAZeroSample", "(X-1)*(X-1.001)", {}, "0", "2", {1, 1.001}},
    {"CloseRootsOnAnotherGrid", "(X-1)*(X-1.0005)", {}, "-1", "3", {1, 1.0005}},
    {"CloseRootsOnAWiderGrid", "(X-1)*(X-1.0018)", {}, "0", "4", {1, 1.0018}},
    {"CloseRootsOffTheGrid", "(X-1)*(X-1.001)", {}, "0", "2.01", {1, 1.001}},
    {"TinyScale", "X^2=C", {{"C", "1E-8"}}, "-1", "1", {-1e-4, 1e-4}},
    {"ManyDecades", "1-1/X^2", {}, "1E-12", "1E12", {1}},
    {"HugeScale", "X=1E30", {}, "0", "1E31", {1e30}},
    // A pole within a step of the Reals of the range's low end, which the
    // bounds cannot tell from a root there: undecided.
    {"AcidPh", "(10^(-PH))^2/(C-10^(-PH))=KA", {{"C", "0.1"}, {"KA", "1.8E-5"}}, "1", "7",
     {2.8752770615501357}, 1e-10, false, {}, 40000, false},
    {"VanDerWaalsInSiUnits", "(V-B)*(P+A/V^2)=R*T",
     {{"P", "1E6"}, {"A", "0.364"}, {"B", "4.267E-5"}, {"R", "8.314"}, {"T", "300"}}, "0.0001",
     "0.1", {0.0023871100696085845}},
    {"SmallTimeConstant", "EXP(-0.001/T)=0.3", {}, "0", "0.01", {0.0008305835450825373}, 1e-10},
    {"NarrowSpike", "1-2*EXP(-((X-3)*100)^2)", {}, "0", "10",
     {3 - 0.008325546111576976, 3 + 0.008325546111576976}, 1e-10},
    {"RootsAtBothEnds", "(X-2)*(X-5)", {}, "2", "5", {2, 5}},
    {"RangeTypedHighToLow", "X-3", {}, "10", "0", {3}},
    {"EqualEndsOnTheRoot", "X-5", {}, "5", "5", {5}},
    {"EqualEndsBesideTheRoot", "X-5", {}, "5.001", "5.001", {}},
    // The unknown as written, however small: below 1E-6 too.
    {"SunsPeakWavelengthInMetres", "5*(1-EXP(-H*C/(L*K*T)))=H*C/(L*K*T)",
     {{"H", "6.62607015E-34"}, {"C", "2.99792458E8"}, {"K", "1.380649E-23"}, {"T", "5772"}},
     "1E-7", "3E-6", {5.02039493275324426e-07}, 1e-10},
    {"ChargingTimeOfAnRcCircuit", "1-EXP(-T/(R*C))=0.6", {{"R", "1000"}, {"C", "1E-9"}}, "0",
     "1E-5", {9.16290731874155065e-07}, 1e-10, false, {7.9e-18}},
    {"TinyRootOnATinyRange", "X^2=A", {{"A", "4E-18"}}, "0", "1E-8", {2e-9}},
    {"TinyRootBesideLargeOnes", "X^3-A*X+1", {{"A", "1E9"}}, "-1E5", "1E5",
     {-31622.7766016842933, 1e-9, 31622.7766016832933}, 1e-10},
    {"RootBelowTheNearZeroBand", "X=0.0000001", {}, "-10", "10", {1e-7}},
    {"RootNearTheSmallestReals", "X=C", {{"C", "1E-30"}}, "-1", "1", {1e-30}},
    // One entry where the numbers cannot pin the root: the middle of the
    // stretch where the equation is 0, and how far the root may lie from it.
    {"FlatRootIsOneEntry", "EXP((X-3)^5)-1", {}, "2.6", "4.6", {3}, kUlps, false, {3.7e-3}},
    // (P-3)^4*SGN(P-3) expanded, P=X+1.11111: the sign flips many times
    // through rounding noise near the one root.
    {"ExpandedQuarticThroughNoise",
     "(81-(X+1.11111)*(108-(X+1.11111)*(54-(X+1.11111)*(12-(X+1.11111)))))*SGN(X+1.11111-3)",
     // Its value at SGN's step is 0, within the noise band that the
     // second-order centred form reaches: one entry across it.
     {}, "1", "3", {1.88889}, kUlps, false, {5.7e-3}, 60000 + RootProof::kEvaluations},
    {"ZerosWithAFailureInside", "X*EXP(-1/X^2)", {}, "-10", "100", {0}, kUlps, false, {0.1075}},
    {"MoreThanTwenty", "SIN(X)", {}, "0", "100", Multiples(kPi, 20), 1e-9, true},
    // Far more roots than the samples can resolve over the whole range: the
    // search narrows the range until it resolves the lowest 20.
    {"MoreThanTheSamplesResolve", "SIN(10000*X)", {}, "0", "10", Multiples(kPi / 10000, 20),
     1e-9, true},
};

INSTANTIATE_TEST_SUITE_P(Equations, ThoroughSearchTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Reported wrong once, each: the range's ends as -r reads PI, PI/2 or
// SQR(0.1), the Real that Real's operations give, so that a root may lie
// a step of the Reals beyond them; the roots of the real function, each
// listed to 10 digits or within its uncertainty, and nothing else; and
// whether the proof leaves nothing undecided.
struct ExampleCase {
  const char* name;
  const char* equation;
  Given given;
  Real low;
  Real high;
  std::vector<double> roots;
  bool decided = true;
  bool more = false;
};

const Real kPiReal = Real::Nearest(kPi);

std::vector<double> TangentFixedPoints() {
  return {4.493409457909064,  7.725251836937707,  10.904121659428899, 14.066193912831473,
          17.22075527193077,  20.37130295928756,  23.519452498689006, 26.666054258812675,
          29.81159879089296,  32.956389039822476, 36.10062224437561,  39.24443236116419,
          42.38791356813192,  45.53113401399128,  48.674144231954386, 51.81698248727967,
          54.959678287888934, 58.10225475449559,  61.2447302603744,   64.38711959055742};
}

const char* const kQuintic = "X^5-15*X^4+85*X^3-225*X^2+274*X-120";

const ExampleCase kExamples[] = {
    {"SineOnZeroToPi", "SIN(X)=0", {}, Real(), kPiReal, {0, kPi}},
    {"SineOnMinusPiToPi", "SIN(X)=0", {}, -kPiReal, kPiReal, {-kPi, 0, kPi}},
    {"CosineOnZeroToHalfPi", "COS(X)=0", {}, Real(), kPiReal / Real::FromInt(2), {kPi / 2}},
    {"SquareOnZeroToItsRoot", "X*X=0.1", {}, Real(), Sqrt(Real::Nearest(0.1)),
     {0.31622776601683794}},
    {"SineOnZeroToSixthOfPi", "SIN(X)=0.5", {}, Real(), kPiReal / Real::FromInt(6), {kPi / 6}},
    {"SquareOfASquare", "(X*X-C)^2", {{"C", "68.847"}}, Real(), Real::FromInt(10),
     {8.297409234201934}},
    {"SquareOfASine", "SIN(X)^2", {}, Real::FromInt(2), Real::FromInt(4), {kPi}},
    {"JumpThroughZero", "SGN(X-0.3)+0.3", {}, Real::FromInt(-1), Real::FromInt(1), {}},
    {"JumpBesideTheEnd", "(1+SGN(X+0.999999))/2*2.000001-1", {}, Real::FromInt(-1),
     Real::FromInt(1), {}},
    {"ZeroOfSignBetweenReals", "SGN(X-1/3)", {}, Real(), Real::FromInt(1), {1.0 / 3}},
    {"DoubleRootInNoise", "EXP(X)-1-X", {}, Real::FromInt(-1), Real::FromInt(1), {0}},
    {"FlatRootBesideSimpleOnes", "(EXP(X)-1-X)*(X*X-0.25)", {}, Real::FromInt(-1),
     Real::FromInt(1), {-0.5, 0, 0.5}},
    {"ZeroOverZero", "(X-2)/LNE(X/2)=2", {}, Real::FromInt(1), Real::FromInt(5), {}, false},
    {"QuinticOnMinusTenToTen", kQuintic, {}, Real::FromInt(-10), Real::FromInt(10),
     {1, 2, 3, 4, 5}},
    {"QuinticOnZeroToTen", kQuintic, {}, Real(), Real::FromInt(10), {1, 2, 3, 4, 5}},
    {"QuinticOnTwoToFour", kQuintic, {}, Real::FromInt(2), Real::FromInt(4), {2, 3, 4}},
    {"SecantBesideItsGaps", "SEC(50-X)=X^4", {}, Real::FromInt(1), Real::FromInt(1000),
     {4.449457884890, 7.588197566712}},
    {"SecantOfAShift", "SEC(X+500)=5000", {}, Real::FromInt(-10), Real::FromInt(10),
     {-8.340949713198711, -5.1989570596062435, -2.057764406019089, 1.0842282475733214,
      4.225420901160476, 7.367413554752886}},
    {"TangentsLowestTwenty", "TAN(X)=X", {}, Real::FromInt(1), Real::FromInt(1000),
     TangentFixedPoints(), true, true},
    // Zeros that the Reals compute where the real function is not 0: no
    // interval on which it holds. EXP is positive, but below the smallest
    // Real its bounds reach 0: undecided. X*X-A underflows to 0 around the
    // root, which its bounds' change of sign proves.
    {"FlushedExponential", "EXP(X)=0", {}, Real::FromInt(-200), Real::FromInt(-100), {}, false},
    {"DifferenceBelowTheSmallestReal", "X*X=A", {{"A", "1E-34"}}, *DecimalValue("5E-18"),
     *DecimalValue("2E-17"), {1e-17}},
    // 10^X is 0 there, as EXP's underflow is, though X*LNE(10) is beyond
    // the largest Real: the root of the second factor is no gap.
    {"PowerVanishingBeyondTheReals", "(10^X+1)*(X+0.995E38)", {}, *DecimalValue("-1E38"),
     *DecimalValue("-0.99E38"), {-0.995e38}},
    // Real roots below the smallest Real, at e^-100 between 0 and the Real
    // beside it, and at 1.0000E-30 where X*X flushes to 0: no proof that
    // none is there.
    {"LogarithmBelowTheSmallestReal", "LNE(X)+100", {}, Real(), Real::FromInt(1), {}, false},
    {"LogarithmOfAFlushedProduct", "LNE(X*X)+138.155", {}, *DecimalValue("5E-31"),
     *DecimalValue("2E-30"), {}, false},
    {"NegativePowerBelowTheSmallestReal", "X^(-0.5)=1E21", {}, Real(), Real::FromInt(1), {},
     false},
};

void PrintTo(const ExampleCase& c, std::ostream* os) { *os << c.equation; }

class ThoroughExampleTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ThoroughExampleTest, ListsTheRootsOfTheRangeAsTyped) {
  const ExampleCase& c = GetParam();
  Searched searched;
  SearchOn(c.equation, c.given, {c.low, c.high}, searched);
  const SearchResult& result = searched.result;
  EXPECT_EQ(result.end, c.more ? SearchEnd::kMoreRoots : SearchEnd::kComplete);
  ASSERT_EQ(result.solutions.count, static_cast<int>(c.roots.size()));
  for (int i = 1; i <= result.solutions.count; ++i) {
    const double expected = c.roots[static_cast<size_t>(i - 1)];
    const double digits = expected == 0 ? 1e-10 : std::fabs(expected) * 1e-10;
    EXPECT_NEAR(result.solutions.Solution(i).ToDouble(), expected,
                digits + result.solutions.Uncertainty(i).ToDouble())
        << "root " << i;
  }
  EXPECT_EQ(result.proof.Proven(), c.decided);
  EXPECT_LT(searched.evaluations, 40000);
}

INSTANTIATE_TEST_SUITE_P(Examples, ThoroughExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& test) { return std::string(test.param.name); });

// Beside the 0/0 point of (X-2)/LNE(X/2), where the equation has no
// value, the bounds of the quotient and of its derivative stay loose: the
// proof stops undecided, and lists nothing there. Its stretches lie in
// the range, in increasing order, apart from each other, and the trace
// names them.
TEST(ThoroughSearchTest, LooseBoundsEndUndecided) {
  Searched searched;
  Search({"", "(X-2)/LNE(X/2)=2", {}, "1.5", "3", {}}, searched, "/t");
  const SearchResult& result = searched.result;
  ASSERT_EQ(result.end, SearchEnd::kComplete);
  EXPECT_EQ(result.solutions.count, 0);
  const RangeProof& proof = result.proof;
  EXPECT_TRUE(proof.checked);
  ASSERT_GE(proof.undecided, 1);
  double above = 1.5;
  for (int i = 0; i < proof.Shown(); ++i) {
    const SearchRange& stretch = proof.stretches[static_cast<size_t>(i)];
    EXPECT_LT(above, stretch.low.ToDouble()) << i;
    EXPECT_LT(stretch.low, stretch.high) << i;
    above = stretch.high.ToDouble();
    EXPECT_TRUE(stretch.low.ToDouble() <= 2 && 2 <= above) << i;
    EXPECT_NE(searched.console.transcript().find(
                  NoDecision(ScientificText(stretch.low), ScientificText(stretch.high))),
              std::string::npos)
        << i;
  }
  EXPECT_LE(above, 3);
  EXPECT_LT(searched.evaluations, 40000);
}

// Every list is proven: a full one up to its 21st root, and a range of one
// point as far as its Real's rounding; none where the equation holds on
// an interval.
TEST(ThoroughSearchTest, EveryListIsProven) {
  const struct {
    ThoroughCase equation;
    bool checked;
  } cases[] = {
      {{"", "INT(X)", {}, "-5", "5", {}}, false},
      {{"", "SIN(X)", {}, "0", "100", {}}, true},
      {{"", "X-1", {}, "2", "2", {}}, true},
      {{"", "X-2", {}, "2", "2", {}}, true},
  };
  for (const auto& c : cases) {
    Searched searched;
    Search(c.equation, searched);
    EXPECT_EQ(searched.result.proof.checked, c.checked) << c.equation.equation;
    EXPECT_EQ(searched.result.proof.undecided, 0) << c.equation.equation;
  }
}

// Beside a root the bounds over a piece keep holding 0 however it is
// halved, and halving toward the root took a piece per bit of its place;
// where the slope has a sign, the values at the piece's ends decide it.
// Each limit is the search's own evaluations and a proof of a few hundred.
TEST(ThoroughSearchTest, MonotonicStretchesBesideRootsAreDecidedAtOnce) {
  struct Case {
    const char* equation;
    const char* low;
    const char* high;
    int32_t limit;
  };
  for (const Case& c : {Case{"TAN(X)=X", "-10", "10", 4200}, Case{"X^3-X=0", "-10", "10", 2100},
                        Case{"X^3-1E9*X+1=0", "-1E5", "1E5", 2000}}) {
    Searched searched;
    Search({"", c.equation, {}, c.low, c.high, {}}, searched);
    EXPECT_TRUE(searched.result.proof.Proven()) << c.equation;
    EXPECT_LT(searched.evaluations, c.limit) << c.equation;
  }
}

TEST(ThoroughSearchTest, AnEquationThatHoldsOnAnIntervalListsNothing) {
  Searched searched;
  Search({"", "INT(X)", {}, "-5", "5", {}}, searched);
  EXPECT_EQ(searched.result.end, SearchEnd::kHolds);
  // The Reals next to -1 and 1, inside.
  EXPECT_EQ(searched.result.holds.low.ToDouble(), -1 + 0x1p-40);
  EXPECT_EQ(searched.result.holds.high.ToDouble(), 1 - 0x1p-40);
  EXPECT_EQ(searched.result.solutions.count, 0);
  EXPECT_EQ(searched.console.transcript(), "Looking for solutions ......\n");
}

struct HoldsCase {
  ThoroughCase searched;
  double low;
  double high;
};

// A stretch of zeros that is a sizeable part of the range, or that the
// equation leaves by a jump, is an interval on which it holds, where the
// bounds on the real function prove it 0: no list.
TEST(ThoroughSearchTest, HoldsOnAnIntervalWhereTheZerosAreNoOneRoot) {
  const HoldsCase cases[] = {
      {{"", "INT(X)=2", {}, "0", "5", {}}, 2, 3 - 0x1p-38},
      {{"", "INT(X)=2", {}, "-100", "100", {}}, 2, 3 - 0x1p-38},  // narrow, but jumps
      {{"", "X-X=0", {}, "-10", "10", {}}, -10, 10},
      {{"", "ABS(X)-X=0", {}, "-10", "10", {}}, 0, 10},
      {{"", "X-X=0", {}, "0", "1", {}}, 0, 1},
      {{"", "INT(X)=0", {}, "0.2", "0.8", {}}, DecimalValue("0.2")->ToDouble(),
       DecimalValue("0.8")->ToDouble()},
      {{"", "SGN(X)-1", {}, "1", "2", {}}, 1, 2},
  };
  for (const HoldsCase& c : cases) {
    Searched searched;
    Search(c.searched, searched);
    EXPECT_EQ(searched.result.end, SearchEnd::kHolds) << c.searched.equation;
    EXPECT_EQ(searched.result.holds.low.ToDouble(), c.low) << c.searched.equation;
    EXPECT_EQ(searched.result.holds.high.ToDouble(), c.high) << c.searched.equation;
    EXPECT_EQ(searched.result.solutions.count, 0) << c.searched.equation;
  }
}

TEST(ThoroughSearchTest, ProgressLineHasADotPerStepAndAColonPerRoot) {
  Searched searched;
  Search({"", "X^2-2", {}, "-10", "10", {}}, searched);
  EXPECT_EQ(searched.console.transcript(), "Looking for solutions ..:.:\n");
}

TEST(ThoroughSearchTest, TraceWritesOneLinePerStep) {
  Searched searched;
  Search({"", "X-5", {}, "0", "10", {}}, searched, "/t");
  const std::string& transcript = searched.console.transcript();
  EXPECT_NE(transcript.find("ThoroughSearch\n"), std::string::npos);
  EXPECT_NE(transcript.find("SampleTable "), std::string::npos);
  EXPECT_NE(transcript.find("Root  5.0000000000E+00\n"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace tarnwhistle::testing
