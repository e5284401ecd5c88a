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

bool Continuous(const RealInterval& bounds) {
  return bounds.defined && !bounds.may_fail && bounds.steps == 0;
}

// The sign of bounds that exclude 0, else 0.
int SignOf(const RealInterval& bounds) {
  if (!Continuous(bounds)) return 0;
  if (bounds.low > Real()) return 1;
  return bounds.high < Real() ? -1 : 0;
}

// An entry whose root is placed: the equation is continuous and monotone
// on `alone`, so it has one root there at most, and it changes sign
// across `shown`, inside it, so that root lies there.
struct Placed {
  Stretch alone;
  Stretch shown;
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
  std::array<Placed, SolutionList::kCapacity> placed{};
  int placed_count = 0;
};

class Cover {
 public:
  explicit Cover(const Problem& problem)
      : tracer_(unseen_, TraceMode::kOff),
        function_(problem, tracer_),
        low_(problem.range.low.ToDouble()),
        high_(problem.range.high.ToDouble()) {}

  RangeCover Around(const SolutionList& solutions) {
    RangeCover cover;
    OrderedRoots entries;
    for (int i = 1; i <= solutions.count; ++i) {
      const double x = solutions.Solution(i).ToDouble();
      const Stretch run = Reach(x, cover);
      entries.Add(run.low, run.high, [](double, double) { return false; });
    }
    // The largest magnitude tells values within rounding of 0 from loose
    // bounds; the values at the ends and the middle stand for the samples'.
    double largest = 0;
    for (const double x : {low_, high_, ToReal(0.5 * low_ + 0.5 * high_)}) {
      const Point p = function_.At(x);
      if (p.defined) largest = std::max(largest, std::fabs(p.y));
    }
    // The proof splits its pieces at the samples inside them; with none it
    // halves them. A table with no points is never written, so one serves.
    static const SampleTable kNoSamples;
    RootProof proof(function_, kNoSamples, low_, high_, largest);
    ProvenRoots proven;
    proof.Cover(entries, proven);
    cover.roots = proven.list.ToSolutionList(low_, high_);
    cover.complete = proof.Result().Proven() && !proven.list.ProvenMore() &&
                     proven.list.size() <= OrderedRoots::kCapacity;
    return cover;
  }

 private:
  // Each entry stands for the roots within the list's five decimals of
  // it, so the proof may certify a root anywhere there. Where the entry's
  // root is placed there and alone on a wider stretch, the proof is handed
  // that stretch: the pieces beside it then start far from the root, where
  // the bounds leave 0 at once rather than after some twenty halvings.
  Stretch Reach(double x, RangeCover& cover) {
    constexpr double kEntryReach = 4e-6;
    const Stretch shown{ToReal(x - kEntryReach), ToReal(x + kEntryReach)};
    const int below = SignOf(function_.Over(shown.low, shown.low));
    const int above = SignOf(function_.Over(shown.high, shown.high));
    if (below == 0 || above == 0 || below == above ||
        cover.placed_count == SolutionList::kCapacity) {
      return shown;
    }
    // Handed out to `half`; alone out to twice that, beyond the proof's
    // first steps outward from what it is handed.
    constexpr int kTries = 6;
    double half = (high_ - low_) / 64;
    for (int i = 0; i < kTries && half > kEntryReach; ++i, half /= 8) {
      const Stretch alone{std::max(low_, ToReal(x - 2 * half)),
                          std::min(high_, ToReal(x + 2 * half))};
      // Beside an end the entry's own stretch may reach past the range.
      if (shown.low < alone.low || alone.high < shown.high) return shown;
      const IntervalExpression::Sloped over = function_.SlopedOver(alone.low, alone.high);
      if (!Continuous(over.value) || SignOf(over.slope) == 0) continue;
      cover.placed[static_cast<size_t>(cover.placed_count++)] = {alone, shown};
      return {std::max(low_, ToReal(x - half)), std::min(high_, ToReal(x + half))};
    }
    return shown;
  }

  NullConsole unseen_;
  Tracer tracer_;
  ThoroughFunction function_;
  double low_;
  double high_;
};

}  // namespace

bool ListProvenComplete(const Problem& problem,
                        const SolutionList& solutions) {
  const RangeCover cover = Cover(problem).Around(solutions);
  if (!cover.complete) return false;
  const Entries entries(solutions);

  const SolutionList& roots = cover.roots;
  std::array<Stretch, SolutionList::kCapacity> stretches{};
  std::array<bool, SolutionList::kCapacity> stood_for{};
  std::array<bool, SolutionList::kCapacity> single{};
  for (int r = 1; r <= roots.count; ++r) {
    const size_t k = static_cast<size_t>(r - 1);
    const double v = roots.Solution(r).ToDouble();
    const double u = roots.Uncertainty(r).ToDouble();
    stretches[k] = {v - u, v + u};
    // A stretch not proven to hold one root alone may hold a close pair
    // (or more), which the arithmetic cannot tell from a double root.
    bool one_root = u == 0 || roots.Unique(r);
    for (int p = 0; p < cover.placed_count; ++p) {
      const Placed& placed = cover.placed[static_cast<size_t>(p)];
      if (placed.alone.low <= stretches[k].low && stretches[k].high <= placed.alone.high) {
        stretches[k] = placed.shown;
        one_root = true;
      }
    }
    single[k] = one_root;
    stood_for[k] = one_root ? entries.ShowOneOf(stretches[k]) : entries.ShowAllOf(stretches[k]);
  }
  const auto all_stood_for = [&] {
    return std::all_of(stood_for.begin(), stood_for.begin() + roots.count,
                       [](bool stood) { return stood; });
  };
  // What follows only stands for more roots; the evaluator it needs costs
  // more than the rest of a short check.
  if (all_stood_for()) return true;
  // An entry within the zero test stands for the one root nearest it.
  EquationFunction function(problem, UnknownRule::kNearZeroIsZero);
  for (int i = 0; i < entries.count() && roots.count > 0; ++i) {
    const double x = entries[i];
    const Outcome at = function.At(Real::FromExact(x));
    if (at.failed || !NearZero(at.value)) continue;
    size_t nearest = 0;
    for (size_t k = 1; k < static_cast<size_t>(roots.count); ++k) {
      if (DistanceTo(x, stretches[k]) < DistanceTo(x, stretches[nearest])) nearest = k;
    }
    if (single[nearest]) stood_for[nearest] = true;
  }
  return all_stood_for();
}

void DoubtAnUnprovenList(const Problem& problem, SearchResult& result) {
  if (result.end != SearchEnd::kComplete || result.may_be_incomplete) return;
  result.may_be_incomplete =
      !ListProvenComplete(problem, result.solutions);
}

}  // namespace tarnwhistle
