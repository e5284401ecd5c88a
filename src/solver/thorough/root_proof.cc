#include "solver/thorough/root_proof.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "solver/thorough/real_split.h"
#include "solver/thorough/rounding_noise.h"

namespace tarnwhistle {
namespace {

// An entry's stretch reaches this far, relative to its magnitude, beyond
// it: some 16 steps of the Reals, below what the list's 10 digits tell
// apart. The values that close to a root are rounding noise, which
// interval bounds cannot tell from 0.
constexpr double kEntryReach = 0x1p-36;
// An uncertain entry's stretch reaches further, by this part of its width:
// beside a flat root the values stay within a step of the Reals of 0 for a
// while, where bounds that allow for the functions' own error hold 0.
constexpr double kUncertainReach = 1.0 / 8;
// Points spread over an uncertain entry's stretch to certify it, besides
// its ends and the samples inside.
constexpr int kCertifyPoints = 8;
// An interval between samples gets this part of the evaluations left, or
// the least share while any are left.
constexpr int32_t kSharePart = 8;
constexpr int32_t kLeastShare = 128;

// The Real next to the Real `x`, above it or below it.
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
  return !bounds.defined || bounds.low.ToDouble() > 0 || bounds.high.ToDouble() < 0;
}

// Whether values seen so far include a zero or both signs.
class SignWatch {
 public:
  void See(const Point& p) {
    if (!p.defined) return;
    zero_ = zero_ || p.y == 0;
    positive_ = positive_ || p.y > 0;
    negative_ = negative_ || p.y < 0;
  }
  bool Root() const { return zero_ || (positive_ && negative_); }

 private:
  bool zero_ = false;
  bool positive_ = false;
  bool negative_ = false;
};

}  // namespace

std::string NoDecision(std::string_view low, std::string_view high) {
  return "No decision from " + std::string(low) + " to " + std::string(high);
}

RootProof::RootProof(ThoroughFunction& function, const SampleTable& samples, double low,
                     double high)
    : function_(function),
      samples_(samples),
      low_(low),
      high_(high),
      start_(function.evaluations()) {
  assert(low < high && samples.size() >= 2);
  assert(samples[0].x == low && samples[samples.size() - 1].x == high);
}

void RootProof::Certify(OrderedRoots& roots) {
  for (int i = roots.size() - 1; i >= 0; --i) {
    if (!Certified(roots.low(i), roots.high(i))) roots.Remove(i);
  }
}

// A zero or a change of sign from the Real below `low` to the one above
// `high`, at the points the search had or a few more.
bool RootProof::Certified(double low, double high) {
  SignWatch watch;
  watch.See(PointAt(std::max(NeighbourReal(low, false), low_)));
  watch.See(PointAt(low));
  watch.See(PointAt(high));
  watch.See(PointAt(std::min(NeighbourReal(high, true), high_)));
  for (int i = FirstAbove(low); i < samples_.size() && samples_[i].x < high && !watch.Root();
       ++i) {
    watch.See(samples_[i]);
  }
  for (int k = 1; k < kCertifyPoints && low < high && !watch.Root(); ++k) {
    watch.See(PointAt(ToReal(low + (high - low) * k / kCertifyPoints)));
  }
  return watch.Root();
}

void RootProof::Cover(const OrderedRoots& roots, FoundRoots& found) {
  found_ = &found;
  entry_count_ = std::min(roots.size(), OrderedRoots::kHeld);
  for (int i = 0; i < entry_count_; ++i) {
    const double low = roots.low(i);
    const double high = roots.high(i);
    const double smallest = kSmallestReal.ToDouble();
    const double wide = (high - low) * kUncertainReach;
    const double below = std::max({std::fabs(low) * kEntryReach, 4 * smallest, wide});
    const double above = std::max({std::fabs(high) * kEntryReach, 4 * smallest, wide});
    entries_[static_cast<size_t>(i)] = {
        {low, high},
        {std::max(low_, ToReal(low - below)), std::min(high_, ToReal(high + above))}};
  }
  entry_ = 0;
  stack_size_ = 0;
  Push(low_, high_, kUnlimited);
  // Depth first, the lower half first: the pieces come in increasing order.
  while (stack_size_ > 0 && !stopped_) {
    const Piece piece = stack_[static_cast<size_t>(--stack_size_)];
    Decide(piece);
  }
  HandOver();
}

void RootProof::Decide(const Piece& piece) {
  if (BesideEntry(piece)) return;
  if (piece.low == piece.high) {
    DecideByPoints(piece.low, piece.high);
    return;
  }
  Piece p = piece;
  const bool fresh = p.until == kUnlimited && p.first > p.last;
  if (fresh) p.until = function_.evaluations() + Share();
  if (function_.evaluations() > p.until) {
    Undecided(p.low, p.high);
    return;
  }
  const RealInterval bounds = function_.Over(p.low, p.high);
  if (ExcludesZero(bounds)) {
    joins_ = false;
    return;
  }
  if (fresh && Hopeless(p, bounds)) {
    Undecided(p.low, p.high);
    return;
  }
  if (p.first > p.last && Adjacent(p.low, p.high)) {
    DecideByPoints(p.low, p.high);
    return;
  }
  Split(p);
}

// Bounds that are wider than the values at the ends shrink with the width
// of the piece, so about their ratio of pieces would decide it: an interval
// between samples that needs more than its share is left undecided at
// once, and the share goes to others. Beside a failure (a pole) the bounds
// say nothing of the values.
bool RootProof::Hopeless(const Piece& piece, const RealInterval& bounds) const {
  const int below = piece.first - 1;
  const int above = piece.last + 1;
  if (bounds.may_fail || below < 0 || above >= samples_.size()) return false;
  const Point& a = samples_[below];
  const Point& b = samples_[above];
  if (a.x != piece.low || b.x != piece.high || !a.defined || !b.defined) return false;
  if (a.y == 0 || b.y == 0 || (a.y < 0) != (b.y < 0)) return false;
  const double width = bounds.high.ToDouble() - bounds.low.ToDouble();
  const double least = std::min(std::fabs(a.y), std::fabs(b.y));
  return width > static_cast<double>(piece.until - function_.evaluations()) * least;
}

int32_t RootProof::Share() const {
  const int32_t left = kEvaluations - (function_.evaluations() - start_);
  if (left <= 0) return 0;
  return std::max(kLeastShare, left / kSharePart);
}

// True when an entry's stretch takes the piece, or the parts of it beside
// the stretch are pushed instead.
bool RootProof::BesideEntry(const Piece& piece) {
  while (entry_ < entry_count_ && entries_[static_cast<size_t>(entry_)].reach.high <= piece.low) {
    PassEntry(entries_[static_cast<size_t>(entry_++)]);
  }
  if (entry_ == entry_count_) return false;
  const Stretch& entry = entries_[static_cast<size_t>(entry_)].reach;
  if (!(entry.low < piece.high)) return false;
  if (entry.high < piece.high) Push(entry.high, piece.high, piece.until);
  if (piece.low < entry.low) Push(piece.low, entry.low, piece.until);
  return true;
}

// A root found just before the entry is part of it.
void RootProof::PassEntry(const Entry& entry) {
  undecided_open_ = false;
  if (joins_ && has_pending_) pending_.high = entry.root.low;
  HandOver();
  joins_ = true;
  previous_ = entry.root.high;
}

// At the middle sample inside, or else in halves.
void RootProof::Split(const Piece& piece) {
  const double middle =
      piece.first <= piece.last
          ? samples_[(piece.first + piece.last) / 2].x
          : ToReal(tarnwhistle::Split(piece.low, piece.high));
  assert(piece.low < middle && middle < piece.high);
  Push(middle, piece.high, piece.until);
  Push(piece.low, middle, piece.until);
}

// The only Reals from `low` to `high` are these ends: their values decide.
void RootProof::DecideByPoints(double low, double high) {
  const Point a = PointAt(low);
  const Point b = PointAt(high);
  if (a.defined && a.y == 0) {
    AddFound(low, low);
  } else if (b.defined && b.y == 0) {
    AddFound(high, high);
  } else if (a.defined && b.defined && (a.y < 0) != (b.y < 0)) {
    // As a bracket gives it: the end nearer to 0, where the change is a
    // crossing, not a jump over 0.
    const Point& nearer = std::fabs(a.y) <= std::fabs(b.y) ? a : b;
    if (ZeroWithinRounding(function_, nearer)) AddFound(nearer.x, nearer.x);
  }
}

void RootProof::Push(double low, double high, int32_t until) {
  if (stack_size_ == kStackCapacity) {
    Undecided(low, high);
    return;
  }
  const int first = FirstAbove(low);
  int last = FirstAbove(high) - 1;
  if (last >= 0 && samples_[last].x == high) --last;
  stack_[static_cast<size_t>(stack_size_++)] = {low, high, first, last, until};
}

// Undecided stretches with no root between them are one, whatever was
// proven between them: the list shows where decisions are missing, not
// each gap.
void RootProof::Undecided(double low, double high) {
  joins_ = false;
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

void RootProof::AddFound(double low, double high) {
  undecided_open_ = false;
  if (joins_ && has_pending_) {
    pending_.high = high;
    return;
  }
  if (joins_) low = previous_;
  HandOver();
  pending_ = {low, high};
  has_pending_ = true;
  joins_ = true;
}

void RootProof::HandOver() {
  if (has_pending_ && !found_->Take(pending_.low, pending_.high)) stopped_ = true;
  has_pending_ = false;
}

Point RootProof::PointAt(double x) {
  for (int i = 0; i < recent_count_; ++i) {
    if (recent_[static_cast<size_t>(i)].x == x) return recent_[static_cast<size_t>(i)];
  }
  recent_[1] = recent_[0];
  recent_[0] = function_.At(x);
  recent_count_ = std::min(recent_count_ + 1, 2);
  return recent_[0];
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
