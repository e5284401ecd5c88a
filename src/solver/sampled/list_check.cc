#include "solver/sampled/list_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "evaluator/near_zero.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "solver/common/equation_function.h"
#include "solver/thorough/ordered_roots.h"
#include "solver/thorough/real_split.h"
#include "solver/thorough/root_proof.h"
#include "solver/thorough/sample_table.h"
#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {
namespace {

// The spacing of the Reals (40-bit significand) at `v`.
double RealSpacing(double v) {
  if (v == 0) return kSmallestReal.ToDouble();
  int exponent = 0;
  std::frexp(v, &exponent);
  return std::ldexp(1.0, exponent - 40);
}

// How far an entry may lie from a root and still show it: half a unit in
// the list's fifth decimal, or a Real's spacing beside a root too large
// for five decimals; or a unit in the 11th significant digit, the last
// that the list and -e show, which the entry's rounding may take one way
// and the root's the other.
double ShownWithin(double root) {
  const double last_digit =
      root == 0 ? 0 : std::pow(10.0, std::floor(std::log10(std::fabs(root))) - 10);
  return std::max(5e-6 + RealSpacing(root), last_digit);
}

// Where a proven root may lie.
struct Stretch {
  double low;
  double high;
};

double DistanceTo(double x, const Stretch& s) {
  if (x < s.low) return s.low - x;
  if (x > s.high) return x - s.high;
  return 0;
}

// The default search's entries, as it evaluated them (within 1E-6 of 0 is
// 0), in increasing order.
class Entries {
 public:
  explicit Entries(const SolutionList& solutions) : count_(solutions.count) {
    for (int i = 0; i < count_; ++i) {
      values_[Index(i)] = EvaluatedUnknown(solutions.Solution(i + 1)).ToDouble();
    }
    std::sort(values_.begin(), values_.begin() + count_);
  }

  int count() const { return count_; }
  double operator[](int i) const { return values_[Index(i)]; }

  // Some entry shows the one root of `s`, wherever in it the root lies.
  bool ShowOneOf(const Stretch& s) const {
    const double within = ShownWithin(std::max(std::fabs(s.low), std::fabs(s.high)));
    for (int i = 0; i < count_; ++i) {
      const double x = (*this)[i];
      if (std::fabs(x - s.low) <= within && std::fabs(x - s.high) <= within) return true;
    }
    return false;
  }

  // Every point of `s` is shown by an entry: however many roots it holds,
  // the list shows each.
  bool ShowAllOf(const Stretch& s) const {
    double shown_up_to = s.low;
    for (int i = 0; i < count_; ++i) {
      const double x = (*this)[i];
      const double within = ShownWithin(x);
      if (x - within > shown_up_to) break;
      shown_up_to = std::max(shown_up_to, x + within);
    }
    return shown_up_to >= s.high;
  }

 private:
  static size_t Index(int i) { return static_cast<size_t>(i); }

  std::array<double, SolutionList::kCapacity> values_{};
  int count_;
};

// The roots that the proof hands over, in increasing order.
class ProvenRoots final : public FoundRoots {
 public:
  bool Take(const OrderedRoots::Run& root, bool /*found*/) override { return list.Append(root); }

  OrderedRoots list;
};

// What the proof of the thorough search makes of the range around the
// entries, with no search of its own: it certifies each entry's change of
// sign where it can and covers every stretch beside them by interval
// bounds, handing over each root that it proves there. Its verdicts are
// those of the thorough search's proof; only its share of evaluations is
// spread over the range in halves rather than along a sample table.
struct RangeCover {
  SolutionList roots;
  bool complete = false;  // every stretch decided, and no more than a list holds
};

RangeCover CoverAround(const RpnExpression& rpn, const VariableTable& variables,
                       int16_t unknown_index, const SearchRange& range,
                       const SolutionList& solutions) {
  // The proof splits its pieces at the samples inside them; with none it
  // halves them. A table with no points is never written, so one serves.
  static const SampleTable kNoSamples;
  NullConsole unseen;
  const Tracer tracer(unseen, TraceMode::kOff);
  ThoroughFunction function(rpn, variables, unknown_index, tracer);
  const SearchRange ordered = range.InOrder();
  const double low = ordered.low.ToDouble();
  const double high = ordered.high.ToDouble();
  // Each entry stands for the roots within the list's five decimals of
  // it, so the proof may certify a root anywhere there: it then covers the
  // stretches beside from nearly half a unit of the fifth decimal away,
  // where the bounds leave 0 after far fewer halvings than a Real away.
  constexpr double kEntryReach = 4e-6;
  OrderedRoots entries;
  for (int i = 1; i <= solutions.count; ++i) {
    const double x = solutions.Solution(i).ToDouble();
    entries.Add(ToReal(x - kEntryReach), ToReal(x + kEntryReach),
                [](double, double) { return false; });
  }
  // The largest magnitude tells values within rounding of 0 from loose
  // bounds; the values at the ends and the middle stand for the samples'.
  double largest = 0;
  const auto note = [&](double x) {
    const Point p = function.At(x);
    if (p.defined) largest = std::max(largest, std::fabs(p.y));
  };
  note(low);
  note(high);
  note(ToReal(0.5 * low + 0.5 * high));
  RootProof proof(function, kNoSamples, low, high, largest);
  ProvenRoots proven;
  proof.Cover(entries, proven);
  RangeCover cover;
  cover.roots = proven.list.ToSolutionList(low, high);
  cover.complete = proof.Result().Proven() && !proven.list.ProvenMore() &&
                   proven.list.size() <= OrderedRoots::kCapacity;
  return cover;
}

}  // namespace

bool ListProvenComplete(const RpnExpression& rpn, const VariableTable& variables,
                        int16_t unknown_index, const SearchRange& range,
                        const SolutionList& solutions) {
  const RangeCover cover = CoverAround(rpn, variables, unknown_index, range, solutions);
  if (!cover.complete) return false;
  const Entries entries(solutions);

  const SolutionList& roots = cover.roots;
  std::array<Stretch, SolutionList::kCapacity> stretches{};
  std::array<bool, SolutionList::kCapacity> stood_for{};
  for (int r = 1; r <= roots.count; ++r) {
    const size_t k = static_cast<size_t>(r - 1);
    const double v = roots.Solution(r).ToDouble();
    const double u = roots.Uncertainty(r).ToDouble();
    stretches[k] = {v - u, v + u};
    // A stretch not proven to hold one root alone may hold a close pair
    // (or more), which the arithmetic cannot tell from a double root.
    const bool one_root = u == 0 || roots.Unique(r);
    stood_for[k] = one_root ? entries.ShowOneOf(stretches[k]) : entries.ShowAllOf(stretches[k]);
  }
  // An entry within the zero test stands for the one root nearest it.
  EquationFunction function(rpn, variables, unknown_index, UnknownRule::kNearZeroIsZero);
  for (int i = 0; i < entries.count() && roots.count > 0; ++i) {
    const double x = entries[i];
    const Outcome at = function.At(Real::FromExact(x));
    if (at.failed || !NearZero(at.value)) continue;
    size_t nearest = 0;
    for (size_t k = 1; k < static_cast<size_t>(roots.count); ++k) {
      if (DistanceTo(x, stretches[k]) < DistanceTo(x, stretches[nearest])) nearest = k;
    }
    const int r = static_cast<int>(nearest) + 1;
    if (roots.Uncertainty(r) == Real() || roots.Unique(r)) stood_for[nearest] = true;
  }
  return std::all_of(stood_for.begin(), stood_for.begin() + roots.count,
                     [](bool stood) { return stood; });
}

void DoubtAnUnprovenList(const RpnExpression& rpn, const VariableTable& variables,
                         int16_t unknown_index, const SearchRange& range, SearchResult& result) {
  if (result.end != SearchEnd::kComplete || result.may_be_incomplete) return;
  result.may_be_incomplete =
      !ListProvenComplete(rpn, variables, unknown_index, range, result.solutions);
}

}  // namespace tarnwhistle
