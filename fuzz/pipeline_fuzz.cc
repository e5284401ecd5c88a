// The whole pipeline under the fuzzer: an equation is compiled, its
// variables are given values (the unknown is entry 1) and a small range is
// searched, as one pass of the program does without the dialogue: once with
// the default search and once with the thorough one (/a).
//
// An input is the equation text, then a "\n", then bytes that choose the
// range and the values (all optional; missing bytes count as 0):
//   byte 0  Low  = signed byte / 4
//   byte 1  High = Low + signed byte / 8   (so also equal or reversed ends)
//   then three bytes per known variable, in table order: a kind and a
//   16-bit number (see KnownValue).
//
// An arithmetic error fails only the point being tried, so no run-time error
// may leave the search: one that does is a fault, as are a crash, a
// sanitizer report, a broken invariant (abort) and a hang.
//
// The test run gives it FUZZ_SECONDS (30). To fuzz longer by hand, in the
// sanitizer build:
//   build-asan/fuzz/pipeline_fuzz -max_total_time=3600 -timeout=10 -max_len=300 \
//       -dict=fuzz/pipeline_fuzz.dict build-asan/fuzz/corpus-pipeline_fuzz \
//       fuzz/corpus/pipeline_fuzz
// and copy every input that found a fault into fuzz/corpus/pipeline_fuzz/,
// named for what it found.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "byte_reader.h"
#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "numbers/bounded_string.h"
#include "numbers/real.h"
#include "solver/common/search_result.h"
#include "solver/common/solution_list.h"
#include "solver/sampled/sampled_search.h"
#include "solver/sampled/unknown_precision.h"
#include "solver/search.h"
#include "solver/thorough/real_split.h"
#include "solver/thorough/thorough_function.h"
#include "solver/thorough/thorough_search.h"

namespace tarnwhistle {
namespace {

// Values that sit on the edges of the number type and of the guards, or an
// ordinary number at one of four scales.
Real KnownValue(ByteReader& bytes) {
  static const double kEdges[] = {0.0,     1.0,      -1.0,   9.9e25,
                                  1.7e38,  -1.7e38,  3e-39,  1e-6,
                                  5e-7,    88.0,     -88.1,  3.14159265358979,
                                  2147483648.0, -2147483649.0, 1e-4, 0.5};
  static const double kScales[] = {1.0, 0.001, 1e30, 1e-30};
  const uint8_t kind = bytes.Next();
  const int16_t number = bytes.Next16();
  if (kind < 16) return Real::Nearest(kEdges[kind]);
  // |number| * scale stays far inside the range, so the product cannot fail.
  return Real::FromInt(number) * Real::Nearest(kScales[kind % 4]);
}

void Check(bool holds) {
  if (!holds) abort();
}

// What the rest of the program relies on after a search. The ends may have
// been given in either order.
void CheckSolutions(const SolutionList& solutions, const SearchRange& range) {
  Check(solutions.count >= 0 && solutions.count <= SolutionList::kCapacity);
  const bool upward = !(range.high < range.low);
  const Real lowest = upward ? range.low : range.high;
  const Real highest = upward ? range.high : range.low;
  for (int i = 1; i <= solutions.count; ++i) {
    const Real x = solutions.Solution(i);
    Check(!(x < lowest) && !(x > highest));
    for (int j = 1; j < i; ++j) Check(!SameUnknown(x, solutions.Solution(j)));
  }
  for (int i = solutions.count + 1; i <= SolutionList::kCapacity; ++i) {
    Check(solutions.Solution(i) == Real());
  }
}

// The thorough search's list: in increasing order, no two alike, inside the
// range whichever way round it was typed.
void CheckThoroughSolutions(const SearchResult& result, const SearchRange& range) {
  const SolutionList& solutions = result.solutions;
  Check(solutions.count >= 0 && solutions.count <= SolutionList::kCapacity);
  Check(result.end == SearchEnd::kComplete || result.end == SearchEnd::kMoreRoots ||
        result.end == SearchEnd::kHolds);
  Check(result.end != SearchEnd::kMoreRoots || solutions.count == SolutionList::kCapacity);
  Check(result.end != SearchEnd::kHolds || solutions.count == 0);
  const Real low = std::min(range.low, range.high);
  const Real high = std::max(range.low, range.high);
  for (int i = 1; i <= solutions.count; ++i) {
    const Real x = solutions.Solution(i);
    Check(!(x < low) && !(x > high));
    if (i > 1) Check(solutions.Solution(i - 1) < x);
  }
  for (int i = solutions.count + 1; i <= SolutionList::kCapacity; ++i) {
    Check(solutions.Solution(i) == Real());
  }
}

// The proof: made for every list (a full one up to its 21st root), none
// where the equation holds on an interval; its undecided stretches in
// increasing order, apart, inside the range widened by a Real at each end
// (an end is known to its Real's rounding); and each listed root where the
// bounds on the real function hold 0, over the root's uncertainty or the
// half unit in the last of its 11 digits, widened by two Reals.
void CheckProof(const RpnExpression& rpn, const VariableTable& variables,
                const SearchResult& result, const SearchRange& range, const Tracer& tracer) {
  const RangeProof& proof = result.proof;
  Check(proof.checked ==
        (result.end == SearchEnd::kComplete || result.end == SearchEnd::kMoreRoots));
  Check(proof.undecided >= 0 && (proof.checked || proof.undecided == 0));
  const Real low = std::min(range.low, range.high);
  const Real high = std::max(range.low, range.high);
  const auto step = [](Real x) {
    return std::max(std::fabs(x.ToDouble()) * 0x1p-38, 2 * kSmallestReal.ToDouble());
  };
  double above = low.ToDouble() - step(low);
  for (int i = 0; i < proof.Shown(); ++i) {
    const SearchRange& stretch = proof.stretches[static_cast<size_t>(i)];
    Check(!(stretch.low.ToDouble() < above) && stretch.low < stretch.high &&
          !(stretch.high.ToDouble() > high.ToDouble() + step(high)));
    above = stretch.high.ToDouble();
  }
  if (!proof.checked) return;
  ThoroughFunction function(Problem(rpn, variables, 1, range), tracer);
  const SolutionList& solutions = result.solutions;
  for (int i = 1; i <= solutions.count; ++i) {
    const Real value = solutions.Solution(i);
    const double x = value.ToDouble();
    double reach = solutions.Uncertainty(i).ToDouble();
    if (x != 0) reach = std::max(reach, std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 10) / 2);
    reach += 2 * step(value);
    const RealInterval bounds = function.Over(ToReal(x - reach), ToReal(x + reach));
    Check(bounds.defined && bounds.low <= Real() && Real() <= bounds.high);
  }
}

bool SameTable(const VariableTable& a, const VariableTable& b) {
  for (int i = 1; i <= VariableTable::kEntries; ++i) {
    const VariableEntry& x = a.Entry(i);
    const VariableEntry& y = b.Entry(i);
    if (!(x.name == y.name) || !(x.value == y.value)) return false;
  }
  return true;
}

// A search works on copies: the caller's records stay as they were.
void CheckUnchanged(const RpnExpression& rpn, const RpnExpression& rpn_before,
                    const VariableTable& variables, const VariableTable& variables_before) {
  Check(SameTable(variables, variables_before));
  for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
    Check(rpn.Place(place).kind == rpn_before.Place(place).kind);
    if (rpn.Place(place).kind == ItemKind::kEnd) break;
  }
}

void RunPipeline(const uint8_t* data, size_t size, bool thorough) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string_view text = input.substr(0, split);
  ByteReader bytes(data, size);
  if (split != std::string_view::npos) {
    bytes = ByteReader(data + split + 1, size - split - 1);
  }

  NullConsole console;  // the progress line goes nowhere
  const Tracer tracer(console, TraceMode::kOff);
  LongString equation(text);
  RpnExpression rpn;
  VariableTable variables;
  if (!MakeExpression(equation, rpn, variables, tracer)) return;  // not compiled
  Check(!variables.Entry(1).name.empty());

  SearchRange range;
  range.low = Real::FromInt(bytes.NextSigned()) / Real::FromInt(4);
  range.high = range.low + Real::FromInt(bytes.NextSigned()) / Real::FromInt(8);
  for (int i = 2; i <= VariableTable::kEntries && !variables.Entry(i).name.empty(); ++i) {
    variables.Entry(i).value = KnownValue(bytes);
  }

  const RpnExpression rpn_before = rpn;
  const VariableTable variables_before = variables;
  if (thorough) {
    const SearchResult result = SolveThoroughly(Problem(rpn, variables, 1, range), tracer);
    CheckThoroughSolutions(result, range);
    CheckProof(rpn, variables, result, range, tracer);
  } else {
    CheckSolutions(SolveRpnExpression(Problem(rpn, variables, 1, range), tracer).solutions, range);
  }
  CheckUnchanged(rpn, rpn_before, variables, variables_before);
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A run-time error leaving either search is a fault too.
  for (const bool thorough : {false, true}) tarnwhistle::RunPipeline(data, size, thorough);
  return 0;
}
