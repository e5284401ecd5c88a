/*
 * Locates roots by bisection, asking ReferenceEquation two things: the sign at one double, and an
 * enclosure over a whole stretch. An enclosure without 0 rules a stretch out, while opposite signs
 * at the ends of a narrow one show a crossing, taken as a root only if no jump or failure may lie
 * between. RefineRoot follows a single bracket; ProvenRootFree and FindRoots split a stack of
 * pending stretches until each is settled or the budget ends.
 */
#include "reference/reference_roots.h"

#include <cmath>
#include <vector>

namespace tarnwhistle::reference {
namespace {

bool Opposite(Sign a, Sign b) {
  return (a == Sign::kNegative && b == Sign::kPositive) ||
         (a == Sign::kPositive && b == Sign::kNegative);
}

// The width is relative to the end nearer 0, so a stretch with one end at 0 passes only when no
// double lies between its ends.
bool Narrow(double low, double high) {
  const double mid = low + (high - low) / 2;
  if (mid <= low || mid >= high) return true;  // neighbouring doubles
  return high - low <= kRootWidth * std::min(std::fabs(low), std::fabs(high));
}

}  // namespace

std::optional<RootBracket> RefineRoot(const ReferenceEquation& equation, double low,
                                      double high) {
  Sign low_sign = equation.SignAt(low);
  const Sign high_sign = equation.SignAt(high);
  if (low_sign == Sign::kZero) return RootBracket{low, low, true};
  if (high_sign == Sign::kZero) return RootBracket{high, high, true};
  if (!Opposite(low_sign, high_sign)) return std::nullopt;
  while (!Narrow(low, high)) {
    const double mid = low + (high - low) / 2;
    const Sign mid_sign = equation.SignAt(mid);
    if (mid_sign == Sign::kZero) return RootBracket{mid, mid, true};
    if (mid_sign != Sign::kNegative && mid_sign != Sign::kPositive) return std::nullopt;
    // low_sign stays fixed: low moves only to points of that sign and high only to points of the
    // opposite one, so the change of sign stays bracketed.
    if (mid_sign == low_sign) {
      low = mid;
    } else {
      high = mid;
    }
  }
  // A change of sign across a step, a pole or an edge is no root.
  const BallValue over = equation.Over(Ball::Between(low, high, 256), 256);
  if (over.may_jump || over.may_fail) return std::nullopt;
  return RootBracket{low, high, false};
}

bool ProvenRootFree(const ReferenceEquation& equation, double low, double high, int pieces) {
  std::vector<std::pair<double, double>> pending{{low, high}};
  int used = 0;
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    const BallValue over = equation.Over(Ball::Between(a, b, 128), 128);
    if (over.all_fail) continue;
    // Points without a value are no roots, and the ball holds the value at the others, so may_fail
    // need not be asked.
    if (!arb_contains_zero(over.value.get()) && over.value.IsFinite()) continue;
    // Only stretches that would have to be split count against pieces; a narrow one that may still
    // hold 0 ends the proof.
    if (++used > pieces || Narrow(a, b)) return false;
    const double mid = a + (b - a) / 2;
    pending.emplace_back(a, mid);
    pending.emplace_back(mid, b);
  }
  return true;
}

namespace {

// The double of fewest significant bits in [a, b]: where an exact zero
// at a Real or a short constant lies, if the stretch holds one.
double ShortestIn(double a, double b) {
  // The grid gets finer by powers of two: for [4.9, 5.1] the units 4 and 2 give 8 and 6, both
  // beyond b, and unit 1 gives 5.
  if (a <= 0 && 0 <= b) return 0;
  for (int bits = 1; bits < 53; ++bits) {
    int exponent = 0;
    std::frexp(a, &exponent);
    const double unit = std::ldexp(1.0, exponent - bits);
    const double up = std::ceil(a / unit) * unit;
    if (up <= b) return up;
  }
  return a;
}

// The pending stretches, lowest first, so that the result comes in order.
class Cover {
 public:
  Cover(const ReferenceEquation& equation, int pieces) : equation_(equation), left_(pieces) {}

  void Run(double low, double high) {
    std::vector<std::pair<double, double>> pending{{low, high}};
    while (!pending.empty()) {
      const auto [a, b] = pending.back();
      pending.pop_back();
      // Every stretch taken counts here, not only the split ones. Once the budget is gone the loop
      // drains the stack into undecided, so no stretch is dropped silently.
      if (left_-- <= 0) {
        Undecided(a, b);
        found_.complete = false;
        continue;
      }
      const BallValue over = equation_.Over(Ball::Between(a, b, 128), 128);
      if (over.all_fail) continue;
      if (over.value.IsFinite() && !arb_contains_zero(over.value.get())) continue;
      if (Narrow(a, b)) {
        Leaf(a, b);
        continue;
      }
      const double mid = a + (b - a) / 2;
      // The upper half goes in first so that the lower one is popped next; Leaf and Undecided
      // compare only with the last entry and rely on this order.
      pending.emplace_back(mid, b);
      pending.emplace_back(a, mid);
    }
  }

  FoundRoots Result() { return std::move(found_); }

 private:
  // A stretch of neighbouring doubles (or 1E-15 wide) whose enclosure
  // holds 0: a root if its ends' signs differ with no jump between, an
  // exact zero at an end, a jump, or undecided.
  void Leaf(double a, double b) {
    const Sign sa = equation_.SignAt(a);
    const Sign sb = equation_.SignAt(b);
    const double shortest = ShortestIn(a, b);
    const Sign s_short = equation_.SignAt(shortest);
    if (sa == Sign::kZero || sb == Sign::kZero || s_short == Sign::kZero) {
      const double at = sa == Sign::kZero ? a : sb == Sign::kZero ? b : shortest;
      // Two leaves that share an end where the equation is 0 both find it; the second is dropped
      // because back().high already equals it.
      if (found_.roots.empty() || found_.roots.back().high < at) {
        found_.roots.push_back({at, at, true});
      }
      return;
    }
    if (Opposite(sa, sb)) {
      const BallValue over = equation_.Over(Ball::Between(a, b, 256), 256);
      if (over.may_jump || over.may_fail) {
        found_.jumps.emplace_back(a, b);
      } else {
        found_.roots.push_back({a, b, false});
      }
      return;
    }
    Undecided(a, b);
  }

  void Undecided(double a, double b) {
    auto& stretches = found_.undecided;
    if (!stretches.empty() && stretches.back().second >= a) {
      stretches.back().second = std::max(stretches.back().second, b);
    } else {
      stretches.emplace_back(a, b);
    }
  }

  const ReferenceEquation& equation_;
  int left_;
  FoundRoots found_;
};

}  // namespace

FoundRoots FindRoots(const ReferenceEquation& equation, double low, double high, int pieces) {
  Cover cover(equation, pieces);
  cover.Run(low, high);
  return cover.Result();
}

}  // namespace tarnwhistle::reference
