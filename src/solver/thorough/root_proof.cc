#include "solver/thorough/root_proof.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "evaluator/interval_function.h"
#include "solver/thorough/real_split.h"
#include "solver/thorough/rounding_noise.h"

namespace tarnwhistle {
namespace {

// An entry's reach grows by this factor, from one step of the Reals, until
// the bounds at its ends have a sign, at most this many times: from 1 to
// 4^9 steps (about 2^-21 of its magnitude), beyond which a crossing in
// noise is left to the cover.
constexpr double kReachGrowth = 2;
constexpr int kReachSteps = 20;
// An interval between samples gets this part of the evaluations left, or
// the least share while any are left.
constexpr int32_t kSharePart = 8;
constexpr int32_t kLeastShare = 128;
// A piece's bounds are rounding noise, which halving does not narrow, when
// they are at most this many times as wide as the bounds at its middle
// and those hold 0.
constexpr double kNoiseWidth = 2;
// Bounds at a Real at most this part of the largest value sampled are of
// rounding's size.
constexpr double kRoundingPart = 0x1p-20;

// The Real next to the Real `x`, above it or below it (the largest at most).
double NeighbourReal(double x, bool above) {
  const double smallest = kSmallestReal.ToDouble();
  if (x == 0) return above ? smallest : -smallest;
  if (x < 0) return -NeighbourReal(-x, !above);
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);
  // A 40-bit significand; below a power of 2 the steps are half as wide.
  double step = std::ldexp(1.0, exponent - 40);
  if (!above && fraction == 0.5) step /= 2;
  return ToReal(above ? x + step : x - step);
}

bool ExcludesZero(const RealInterval& bounds) {
  return !bounds.defined || bounds.low > Real() || bounds.high < Real();
}

// The sign of bounds that exclude 0; 0 where they have no value.
int SignOf(const RealInterval& bounds) {
  if (!bounds.defined) return 0;
  return bounds.low > Real() ? 1 : -1;
}

bool Continuous(const RealInterval& bounds) {
  return bounds.defined && !bounds.may_fail && !bounds.steps;
}

double Width(const RealInterval& bounds) {
  return bounds.high.ToDouble() - bounds.low.ToDouble();
}

}  // namespace

RootProof::RootProof(ThoroughFunction& function, const SampleTable& samples, double low,
                     double high, double largest)
    : function_(function),
      samples_(samples),
      low_(NeighbourReal(low, false)),
      high_(NeighbourReal(high, true)),
      start_(function.evaluations()),
      largest_(largest) {
  assert(low <= high);
}

void RootProof::Cover(const OrderedRoots& roots, FoundRoots& found) {
  found_ = &found;
  entry_count_ = 0;
  for (int i = 0; i < std::min(roots.size(), OrderedRoots::kHeld); ++i) {
    Entry entry{};
    if (!Certify(roots.low(i), roots.high(i), entry)) {
      uncertified_[static_cast<size_t>(uncertified_count_++)] = {roots.low(i), roots.high(i)};
      continue;
    }
    if (entry_count_ > 0 &&
        entry.root.low <= entries_[static_cast<size_t>(entry_count_ - 1)].root.high) {
      continue;  // the cover examines what the one before leaves
    }
    entries_[static_cast<size_t>(entry_count_++)] = entry;
  }
  entry_ = 0;
  stack_size_ = 0;
  last_sign_ = SignAt(low_);
  Push(low_, high_, kUnlimited);
  // Depth first, the lower half first: the pieces come in increasing order.
  while (stack_size_ > 0 && !stopped_) {
    const Piece piece = stack_[static_cast<size_t>(--stack_size_)];
    Decide(piece);
  }
  if (stopped_) return;
  // An entry that reaches the top of the range.
  while (entry_ < entry_count_ && !stopped_) {
    const Entry& entry = entries_[static_cast<size_t>(entry_++)];
    CloseRun(entry.sign_below);
    Hand(entry.root, false);
    last_sign_ = entry.sign_above;
  }
  if (!stopped_) CloseRun(SignAt(high_));
}

// Two Reals around the entry, from its own neighbours outward, where the
// bounds have opposite signs, with the equation continuous between them.
// A reach that has no sign at an end, or one sign at both, grows.
bool RootProof::Certify(double low, double high, Entry& entry) {
  const double magnitude = std::max({std::fabs(low), std::fabs(high), kSmallestReal.ToDouble()});
  double step = std::ldexp(1.0, std::ilogb(magnitude) - 39);
  for (int k = 0; k < kReachSteps; ++k, step *= kReachGrowth) {
    const double a = std::max(low_, ToReal(low - step));
    const double b = std::min(high_, ToReal(high + step));
    if (!PointBounds(a).defined || !PointBounds(b).defined) return false;
    const int below = SignAt(a);
    const int above = SignAt(b);
    // The search's own root may lie a few steps off the real one, so the
    // reach grows while both ends have one sign.
    if (below != 0 && above != 0 && below != above) {
      // The sloped bounds' value is Over's, from the same steps.
      const IntervalExpression::Sloped over = function_.SlopedOver(a, b);
      if (!Continuous(over.value)) return false;
      entry.root = {a, b, RootKind::kSignChange, over.slope.defined && ExcludesZero(over.slope)};
      entry.sign_below = below;
      entry.sign_above = above;
      return true;
    }
    if (a == low_ && b == high_) return false;
  }
  return false;
}

void RootProof::Decide(const Piece& piece) {
  if (BesideEntry(piece)) return;
  Piece p = piece;
  const bool fresh = p.until == kUnlimited && p.first > p.last;
  if (fresh) p.until = function_.evaluations() + Share();
  if (function_.evaluations() > p.until) {
    Held(p, RealInterval::Nowhere(), true);
    return;
  }
  bool settled = false;
  const RealInterval bounds = Bounds(p, settled);
  if (ExcludesZero(bounds)) {
    Free(SignOf(bounds));
    return;
  }
  if (fresh && Hopeless(p, bounds)) {
    Held(p, bounds, true);
    return;
  }
  // A piece across 0 is split there, where the equation may be exactly 0.
  if (p.low < 0 && p.high > 0) settled = false;
  if (settled || p.low == p.high || (p.first > p.last && Adjacent(p.low, p.high))) {
    Held(p, bounds, false);
    return;
  }
  Split(p);
}

RealInterval RootProof::Bounds(const Piece& piece, bool& settled) {
  const RealInterval plain = function_.Over(piece.low, piece.high);
  // Bounds within the smallest Reals of 0 hold the 0 that Real's rounding
  // gives there, however narrow the piece.
  const double smallest = kSmallestReal.ToDouble();
  settled = !ExcludesZero(plain) && plain.high.ToDouble() <= 2 * smallest &&
            plain.low.ToDouble() >= -2 * smallest;
  if (ExcludesZero(plain) || settled || !Continuous(plain) || piece.low == piece.high) {
    return plain;
  }
  const double middle =
      std::clamp(ToReal(piece.low + (piece.high - piece.low) / 2), piece.low, piece.high);
  const IntervalExpression::Sloped over = function_.SlopedOver(piece.low, piece.high);
  // Where the slope has a sign the equation is monotonic, so its values lie
  // between those at the ends: beside a root, where the bounds over the
  // piece keep holding 0 however it is halved, those at the ends do not.
  if (over.slope.defined && ExcludesZero(over.slope)) {
    const RealInterval ends = Hull(PointBounds(piece.low), PointBounds(piece.high));
    if (Continuous(ends) && ExcludesZero(ends)) return Narrowed(plain, ends);
  }
  const RealInterval at_middle = PointBounds(middle);
  if (!over.slope.defined || !Continuous(at_middle)) return plain;
  const RealInterval offset =
      RealInterval::Between(Real::FromExact(piece.low), Real::FromExact(piece.high)) -
      RealInterval::Point(Real::FromExact(middle));
  RealInterval centred = at_middle + over.slope * offset;
  RealInterval bounds = Narrowed(plain, centred);
  // Where the first order leaves 0 inside and the slope's bounds hold 0
  // too (a multiple root, or cancellation in an expanded polynomial), the
  // second: f(c) + f'(c)(X - c) + f''(X)(X - c)^2 / 2, whose error shrinks
  // as the cube of the width where the first order's shrinks as its square.
  if (!ExcludesZero(bounds) && !ExcludesZero(over.slope)) {
    const RealInterval curvature = function_.SlopedOver(piece.low, piece.high, true).curvature;
    const RealInterval slope_at_middle = function_.SlopedOver(middle, middle).slope;
    if (curvature.defined && slope_at_middle.defined) {
      const RealInterval half = RealInterval::Point(Real::FromExact(0.5));
      const RealInterval two = RealInterval::Point(Real::FromInt(2));
      const RealInterval second = at_middle + slope_at_middle * offset +
                                  half * curvature * RealPowerRuleOver(offset, two);
      bounds = Narrowed(bounds, second);
      if (Width(second) < Width(centred)) centred = second;
    }
  }
  // Below the smallest Real every bound is at least that wide.
  settled = !ExcludesZero(at_middle) &&
            Width(centred) <= kNoiseWidth * Width(at_middle) + 2 * smallest;
  return bounds;
}

// Bounds that are wider than the values at the ends shrink with the width
// of the piece, so about their ratio of pieces would decide it: an interval
// between samples that needs more than its share is left undecided at
// once, and the share goes to others. Beside a failure (a pole) the bounds
// say nothing of the values.
bool RootProof::Hopeless(const Piece& piece, const RealInterval& bounds) {
  const int below = piece.first - 1;
  const int above = piece.last + 1;
  if (!Continuous(bounds) || below < 0 || above >= samples_.size()) return false;
  const Point& a = samples_[below];
  const Point& b = samples_[above];
  if (a.x != piece.low || b.x != piece.high || !a.defined || !b.defined) return false;
  if (a.y == 0 || b.y == 0 || (a.y < 0) != (b.y < 0)) return false;
  // An end whose bounds hold 0 may be a root.
  if (!ExcludesZero(PointBounds(a.x)) || !ExcludesZero(PointBounds(b.x))) return false;
  const double least = std::min(std::fabs(a.y), std::fabs(b.y));
  return Width(bounds) > static_cast<double>(piece.until - function_.evaluations()) * least;
}

int32_t RootProof::Share() const {
  const int32_t left = kEvaluations - (function_.evaluations() - start_);
  if (left <= 0) return 0;
  return std::max(kLeastShare, left / kSharePart);
}

// True when an entry's reach takes the piece, or the parts of it beside
// the reach are pushed instead.
bool RootProof::BesideEntry(const Piece& piece) {
  while (entry_ < entry_count_ &&
         entries_[static_cast<size_t>(entry_)].root.high <= piece.low && !stopped_) {
    const Entry& entry = entries_[static_cast<size_t>(entry_++)];
    CloseRun(entry.sign_below);
    Hand(entry.root, false);
    last_sign_ = entry.sign_above;
  }
  if (entry_ == entry_count_ || stopped_) return stopped_;
  const OrderedRoots::Run& reach = entries_[static_cast<size_t>(entry_)].root;
  if (!(reach.low < piece.high)) return false;
  if (stack_size_ + 2 > kStackCapacity) {
    Held(piece, RealInterval::Nowhere(), true);
    return true;
  }
  if (reach.high < piece.high) Push(reach.high, piece.high, piece.until);
  if (piece.low < reach.low) Push(piece.low, reach.low, piece.until);
  return true;
}

// At the middle sample inside, or else in halves; where the stack has no
// room, the piece is left undecided.
void RootProof::Split(const Piece& piece) {
  if (stack_size_ + 2 > kStackCapacity) {
    Held(piece, RealInterval::Nowhere(), true);
    return;
  }
  // The samples increase strictly, so those inside each part follow from
  // the split's index: none in either half of a piece without samples.
  if (piece.first <= piece.last) {
    const int m = (piece.first + piece.last) / 2;
    const double middle = samples_[m].x;
    Push({middle, piece.high, m + 1, piece.last, piece.until});
    Push({piece.low, middle, piece.first, m - 1, piece.until});
    return;
  }
  const double middle = ToReal(tarnwhistle::Split(piece.low, piece.high));
  assert(piece.low < middle && middle < piece.high);
  Push({middle, piece.high, piece.first, piece.last, piece.until});
  Push({piece.low, middle, piece.first, piece.last, piece.until});
}

void RootProof::Push(double low, double high, int32_t until) {
  const int first = FirstAbove(low);
  int last = FirstAbove(high) - 1;
  if (last >= 0 && samples_[last].x == high) --last;
  Push({low, high, first, last, until});
}

void RootProof::Push(const Piece& piece) {
  assert(stack_size_ < kStackCapacity);
  assert(piece.first == 0 || samples_[piece.first - 1].x <= piece.low);
  assert(piece.last + 1 >= samples_.size() || samples_[piece.last + 1].x >= piece.high);
  assert(piece.first > piece.last ||
         (samples_[piece.first].x > piece.low && samples_[piece.last].x < piece.high));
  stack_[static_cast<size_t>(stack_size_++)] = piece;
}

void RootProof::Free(int sign) {
  CloseRun(sign);
  last_sign_ = sign;
}

void RootProof::Held(const Piece& piece, const RealInterval& bounds, bool undecided) {
  if (!run_open_) {
    run_open_ = true;
    run_ = {piece.low, piece.high};
    run_below_ = last_sign_;
    run_continuous_ = true;
    run_undecided_ = false;
    run_has_zero_ = false;
    run_holds_zero_ = false;
    run_sign_step_ = false;
  }
  run_.high = piece.high;
  if (undecided) {
    run_undecided_ = true;
    return;
  }
  const bool continuous = Continuous(bounds);
  run_continuous_ = run_continuous_ && continuous;
  run_sign_step_ = run_sign_step_ || (bounds.steps & RealInterval::kSignStep) != 0;
  for (const double x : {piece.low, piece.high}) {
    const RealInterval at = PointBounds(x);
    if (!at.defined || at.may_fail || ExcludesZero(at) || run_has_zero_) continue;
    if (at.low == Real() && at.high == Real()) {
      run_has_zero_ = true;
      run_zero_ = x;
    } else if (!continuous && !run_holds_zero_ &&
               (at.steps != 0 || Width(at) <= kRoundingPart * largest_) &&
               function_.At(x).y == 0) {
      // Beside a step only a value computed as 0 is within rounding of 0,
      // and only where the bounds are tight but for a step's own.
      run_holds_zero_ = true;
      run_near_ = x;
    }
  }
}

// Whether the values computed in the run come within rounding of 0, at
// its ends or its middle, whichever is least: where the bounds at its Real
// are of rounding's size beside the largest value sampled (not loose, as a
// quotient's beside 0/0, where the values are noise too), within twice
// their width or within the noise of the values beside it.
// What makes bounds that hold 0 without a change of sign a near root
// rather than loose bounds.
bool RootProof::ComputedNearZero(double low, double high) {
  Point least = function_.At(low);
  for (const double x : {ToReal(low + (high - low) / 2), high}) {
    const Point p = function_.At(x);
    if (p.defined && (!least.defined || std::fabs(p.y) < std::fabs(least.y))) least = p;
  }
  if (!least.defined) return false;
  const RealInterval at = PointBounds(least.x);
  if (!at.defined || Width(at) > kRoundingPart * largest_) return false;
  return std::fabs(least.y) <= 2 * Width(at) || ZeroWithinRounding(function_, least);
}

// What the run that ends here is, from the signs on either side of it.
void RootProof::CloseRun(int sign_above) {
  if (!run_open_) return;
  run_open_ = false;
  OrderedRoots::Run root{run_.low, run_.high};
  const bool change = run_below_ != 0 && sign_above != 0 && run_below_ != sign_above;
  if (run_undecided_) {
    // What was left undecided may hold more roots; but a change of sign
    // across the run where it is continuous holds one, and so does an
    // exact zero.
    Undecided(run_.low, run_.high);
    if (run_has_zero_) {
      root.kind = RootKind::kExactZero;
      root.zero_at = run_zero_;
      Hand(root, true);
    } else if (change && Continuous(function_.Over(run_.low, run_.high))) {
      Hand(root, true);
    } else if (Continuous(function_.Over(run_.low, run_.high))) {
      HandNearCandidates();
    }
    return;
  }
  if (run_has_zero_) {
    root.kind = RootKind::kExactZero;
    root.zero_at = run_zero_;
    Hand(root, true);
    return;
  }
  if (run_continuous_ && change) {
    const RealInterval slope = function_.SlopedOver(run_.low, run_.high).slope;
    root.unique = slope.defined && ExcludesZero(slope);
    Hand(root, true);
    return;
  }
  if (run_continuous_) {
    if (ComputedNearZero(run_.low, run_.high)) {
      root.kind = RootKind::kNearRoot;
      Hand(root, true);
    } else {
      Undecided(run_.low, run_.high);
    }
    return;
  }
  // Across a step, a pole or a gap: where the bounds at a Real hold 0 and
  // its value is 0, the value there may be 0, as at the edge of a jump;
  // else a change of sign is a jump, never a root, unless SGN's 0 inside
  // may make it one; without a change nothing tells.
  if (run_holds_zero_) {
    root.kind = RootKind::kNearRoot;
    root.zero_at = run_near_;
    Hand(root, true);
  } else if (!change || run_sign_step_) {
    Undecided(run_.low, run_.high);
  }
}

// The search's own roots inside an undecided run, continuous throughout,
// that the proof did not certify, where the values computed come within
// rounding of 0: near roots, each on its own stretch.
void RootProof::HandNearCandidates() {
  for (int i = 0; i < uncertified_count_ && !stopped_; ++i) {
    const Stretch& c = uncertified_[static_cast<size_t>(i)];
    if (c.low < run_.low || c.high > run_.high) continue;
    const double low = std::max(run_.low, NeighbourReal(c.low, false));
    const double high = std::min(run_.high, NeighbourReal(c.high, true));
    if (!ExcludesZero(function_.Over(low, high)) && ComputedNearZero(low, high)) {
      OrderedRoots::Run root{low, high};
      root.kind = RootKind::kNearRoot;
      Hand(root, true);
    }
  }
}

void RootProof::Hand(const OrderedRoots::Run& root, bool found) {
  undecided_open_ = false;
  if (!found_->Take(root, found)) stopped_ = true;
}

// Undecided stretches with no root between them are one, whatever was
// proven between them: the list shows where decisions are missing, not
// each gap.
void RootProof::Undecided(double low, double high) {
  if (undecided_open_) {
    if (undecided_count_ <= RangeProof::kShown) {
      undecided_[static_cast<size_t>(undecided_count_ - 1)].high = high;
    }
  } else {
    if (undecided_count_ < RangeProof::kShown) {
      undecided_[static_cast<size_t>(undecided_count_)] = {low, high};
    }
    ++undecided_count_;
  }
  undecided_open_ = true;
}

RealInterval RootProof::PointBounds(double x) {
  for (int i = 0; i < recent_count_; ++i) {
    if (recent_[static_cast<size_t>(i)].x == x) return recent_[static_cast<size_t>(i)].bounds;
  }
  const RealInterval bounds = function_.Over(x, x);
  recent_[static_cast<size_t>(recent_next_)] = {x, bounds};
  recent_next_ = (recent_next_ + 1) % static_cast<int>(recent_.size());
  recent_count_ = std::min(recent_count_ + 1, static_cast<int>(recent_.size()));
  return bounds;
}

int RootProof::SignAt(double x) {
  const RealInterval bounds = PointBounds(x);
  return ExcludesZero(bounds) ? SignOf(bounds) : 0;
}

int RootProof::FirstAbove(double x) const {
  int low = 0;
  int high = samples_.size();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (samples_[middle].x > x) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

RangeProof RootProof::Result() const {
  RangeProof proof;
  proof.checked = true;
  proof.undecided = undecided_count_;
  for (int i = 0; i < proof.Shown(); ++i) {
    const Stretch& s = undecided_[static_cast<size_t>(i)];
    proof.stretches[static_cast<size_t>(i)] = {Real::FromExact(s.low), Real::FromExact(s.high)};
  }
  return proof;
}

}  // namespace tarnwhistle
