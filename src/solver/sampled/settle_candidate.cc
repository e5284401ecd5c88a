#include "solver/sampled/settle_candidate.h"

#include <array>
#include <cassert>
#include <optional>

#include "evaluator/near_zero.h"
#include "solver/common/golden_section.h"
#include "solver/common/safe_arithmetic.h"
#include "solver/sampled/sign_tests.h"
#include "solver/sampled/unknown_precision.h"

namespace tarnwhistle {
namespace {

// The probes step out from the candidate by this factor: a few of them
// reach from the Reals' own steps to the record's width.
constexpr Real kGrowth = Real::FromInt(16);
// The first probe lies this far off, relative to the candidate: some steps
// of the Reals, so that its value is not the candidate's own rounding.
constexpr Real kFirstProbe = Real::Nearest(8 * kRealEpsilon);
// 16^64 spans more than the whole range of the Reals.
constexpr int kMostProbes = 64;
// How far beyond a stretch of zeros its far end is looked for, in widths
// of the stretch's near part.
constexpr Real kFarSide = Real::FromInt(16);
// Every third step of the bracket halves it, whatever the interpolation
// does: the refinement ends after three times as many steps as halving
// alone would take, at the most.
constexpr int kHalvingEvery = 3;
// Each golden step narrows by 0.618 at least: 200 reach from the whole
// range of the Reals to neighbours.
constexpr int kMostGoldenSteps = 200;
// A least value is 0 within rounding when the larger of the values at the
// record's width on either side is this many times larger. A crossing
// needs less: only a jump or a pole keeps its height that far off.
constexpr Real kWithinRounding = Real::Nearest(0x1p-20);
constexpr Real kCrossingBeside = Real::Nearest(0x1p-6);

struct Probe {
  Real x;
  Real y;
};

// The probes on one side of the candidate, from the nearest out.
struct Side {
  std::array<Probe, kMostProbes> probes;
  int count = 0;
  bool open = true;  // false once a probe failed or left the Reals
};

Settled RootAt(Probe p) { return {true, p.x, p.y}; }

Real FirstDistance(Real x, Real reach) {
  // In the band where the unknown counts as 0 the equation is one value;
  // the first probe leaves it.
  const Real first = NearZero(x) ? kNearZero : Abs(x) * kFirstProbe;
  return first < reach ? first : reach;
}

// The last Real from `zero` towards `other` at which the equation is still
// exactly 0 (`other` is not): stepping out as the probes do, then halving
// the last step.
Real ZeroEdge(EquationAt& equation, Real zero, Real other) {
  const bool up = zero < other;
  Real step = RealSteps(zero);
  if (step == Real()) step = kSmallestReal;
  for (int i = 0; i < kMostProbes; ++i) {
    const std::optional<Real> x = Difference(zero, up ? -step : step);
    if (!x || (up ? !(*x < other) : !(*x > other))) break;
    const Outcome at = equation.At(*x);
    if (at.failed && NearZero(*x)) {
      // The band where the unknown counts as 0 is one point without a
      // value (a division by the unknown), not the stretch's end: the
      // stretch goes on at the band's far edge if the value is 0 there.
      const Real far = up ? kNearZero : -kNearZero;
      const Outcome beyond = equation.At(far);
      if (!up ? far < other : far > other) {
        if (!beyond.failed && beyond.value == Real()) {
          zero = far;
          if (step > kLargestReal / kGrowth) break;
          step = step * kGrowth;
          continue;
        }
      }
      other = *x;
      break;
    }
    if (at.failed || at.value != Real()) {
      other = *x;
      break;
    }
    zero = *x;
    if (step > kLargestReal / kGrowth) break;
    step = step * kGrowth;
  }
  for (Real m = Midpoint(zero, other); m != zero && m != other; m = Midpoint(zero, other)) {
    const Outcome at = equation.At(m);
    (!at.failed && at.value == Real() ? zero : other) = m;
  }
  return zero;
}

// The middle of the stretch of exact zeros around `zero`, found beside
// `inner`, where the equation is not 0: a flat root whose values underflow
// is one point, its middle. A stretch that reaches past the probes' last
// distance on the far side is taken as found.
Settled ZeroBandMiddle(EquationAt& equation, Probe zero, Probe inner) {
  assert(zero.y == Real());
  const std::optional<Real> span = Difference(zero.x, inner.x);
  if (!span || Abs(*span) > kLargestReal / kFarSide) return RootAt(zero);
  const std::optional<Real> far = Difference(zero.x, -(*span * kFarSide));
  if (!far) return RootAt(zero);
  const Outcome beyond = equation.At(*far);
  if (!beyond.failed && beyond.value == Real()) return RootAt(zero);
  const Real middle =
      Midpoint(ZeroEdge(equation, zero.x, inner.x), ZeroEdge(equation, zero.x, *far));
  const Outcome there = equation.At(middle);
  if (!there.failed && there.value == Real()) return RootAt({middle, Real()});
  // A middle in the band where the unknown counts as 0, without a value
  // there: the band's edge nearer it.
  if (there.failed && NearZero(middle)) {
    const Real edge = middle < Real() ? -kNearZero : kNearZero;
    const Outcome at_edge = equation.At(edge);
    if (!at_edge.failed && at_edge.value == Real()) return RootAt({edge, Real()});
  }
  return RootAt(zero);
}

// Whether `p` is a root beside the values `reach` away on either side: its
// magnitude at most `share` of the larger of them.
bool SmallBeside(EquationAt& equation, Probe p, Real reach, Real share) {
  Real around;
  for (const Real offset : {-reach, reach}) {
    const std::optional<Real> x = Difference(p.x, offset);
    if (!x) continue;
    const Outcome at = equation.At(*x);
    if (!at.failed && Abs(at.value) > around) around = Abs(at.value);
  }
  return around != Real() && !(Abs(p.y) > around * share);
}

// Whether a change of sign refined to neighbouring Reals, `nearer` the end
// nearer zero and `farther` the other, is a root rather than a jump or a
// pole. A jump keeps the height of one of its sides and a pole rises, so
// beside the values `reach` away one of the two stays large. A root's
// neighbours are small beside them; they may still lie farther from zero
// than the candidate's own value (`bound`), which can be a lucky rounding:
// noise is then judged against the values around, not the candidate.
bool CrossingIsRoot(EquationAt& equation, Probe nearer, Probe farther, Real bound, Real reach) {
  if (!SmallBeside(equation, farther, reach, kCrossingBeside)) return false;
  return !(Abs(nearer.y) > bound) || SmallBeside(equation, farther, reach, kWithinRounding);
}

// An interpolation that lands a few steps of the Reals from an end has all
// but found the root beside that end; a point as far again beyond it
// crosses the root, so that the other end closes in too.
Real StepAcross(Real x, Real low, Real high) {
  const Real steps = RealSteps(x);
  if (!(x - low >= steps)) x = low + steps + steps;
  if (!(high - x >= steps)) x = high - steps - steps;
  return low < x && x < high ? x : Midpoint(low, high);
}

// Refines the bracket `low` < `high`, whose values have opposite signs and
// are not 0, to neighbouring Reals by Illinois steps, every third one a
// halving. The root is the end nearer zero, if it is no farther than
// `bound` and small beside the values `reach` away.
Settled Refine(EquationAt& equation, Probe low, Probe high, Real bound, Real reach) {
  assert(low.x < high.x && RealSign(low.y) == -RealSign(high.y) && low.y != Real());
  double low_weight = low.y.ToDouble();
  double high_weight = high.y.ToDouble();
  int last_moved = 0;  // -1 low, +1 high
  for (int step = 1;; ++step) {
    const Real middle = Midpoint(low.x, high.x);
    if (middle == low.x || middle == high.x) break;
    Real x = middle;
    if (step % kHalvingEvery != 0) {
      const double a = low.x.ToDouble();
      const double b = high.x.ToDouble();
      const Real secant = Real::Nearest(a - low_weight * (b - a) / (high_weight - low_weight));
      // An interpolation that rounds onto an end or beyond stays beside it.
      const Real inside = secant < low.x ? low.x : (secant > high.x ? high.x : secant);
      x = StepAcross(inside, low.x, high.x);
    }
    const Outcome at = equation.At(x);
    if (at.failed) return {};
    const Probe p{x, at.value};
    if (p.y == Real()) return ZeroBandMiddle(equation, p, low);
    // Illinois: an end kept twice in a row has its weight halved, so that
    // the interpolation does not creep up on the root from one side.
    if (RealSign(p.y) == RealSign(low.y)) {
      low = p;
      low_weight = p.y.ToDouble();
      if (last_moved < 0) high_weight /= 2;
      last_moved = -1;
    } else {
      high = p;
      high_weight = p.y.ToDouble();
      if (last_moved > 0) low_weight /= 2;
      last_moved = 1;
    }
  }
  const bool low_nearer = Abs(low.y) < Abs(high.y);
  const Probe nearer = low_nearer ? low : high;
  if (!CrossingIsRoot(equation, nearer, low_nearer ? high : low, bound, reach)) return {};
  Settled root = RootAt(nearer);
  root.crossing = true;
  return root;
}

// Golden-section search for the least magnitude between `low` and `high`,
// from `least` between them, whose magnitude is no larger than theirs. It
// stops at neighbouring Reals, or at a crossing or an exact 0 on the way.
Settled SearchLeast(EquationAt& equation, Probe low, Probe least, Probe high, Real bound,
                    Real reach) {
  assert(low.x < least.x && least.x < high.x);
  assert(!(Abs(least.y) > Abs(low.y)) && !(Abs(least.y) > Abs(high.y)));
  for (int step = 0; step < kMostGoldenSteps; ++step) {
    const double a = low.x.ToDouble();
    const double m = least.x.ToDouble();
    const double b = high.x.ToDouble();
    const Real x = Real::Nearest(m - a > b - m ? m - kGoldenSection * (m - a) : m + kGoldenSection * (b - m));
    if (!(low.x < x && x < high.x) || x == least.x) break;
    const Outcome at = equation.At(x);
    if (at.failed) break;
    const Probe p{x, at.value};
    if (p.y == Real()) return ZeroBandMiddle(equation, p, least);
    if (RealSign(p.y) != RealSign(least.y)) {
      return x < least.x ? Refine(equation, p, least, bound, reach)
                       : Refine(equation, least, p, bound, reach);
    }
    if (Abs(p.y) < Abs(least.y)) {
      (x < least.x ? high : low) = least;
      least = p;
    } else {
      (x < least.x ? low : high) = p;
    }
  }
  if (!SmallBeside(equation, least, reach, kWithinRounding)) return {};
  return RootAt(least);
}

// No change of sign within reach: the least magnitude of the candidate and
// its probes, when it lies inside the reach, brackets a touching or a flat
// root, or a value merely small; when it is the outermost probe on its side,
// the values only fall farther off.
Settled SettleWithoutCrossing(EquationAt& equation, Probe centre, const Side& lower,
                              const Side& upper, Real reach) {
  const Side* least_side = nullptr;
  int least_index = 0;
  Real least = Abs(centre.y);
  for (const Side* side : {&lower, &upper}) {
    for (int i = 0; i < side->count; ++i) {
      if (!(Abs(side->probes[static_cast<size_t>(i)].y) < least)) continue;
      least = Abs(side->probes[static_cast<size_t>(i)].y);
      least_side = side;
      least_index = i;
    }
  }
  Probe low = lower.count > 0 ? lower.probes[0] : centre;
  Probe middle = centre;
  Probe high = upper.count > 0 ? upper.probes[0] : centre;
  if (least_side != nullptr) {
    if (least_index + 1 == least_side->count) return {};
    const auto probe = [&](int i) {
      return i < 0 ? centre : least_side->probes[static_cast<size_t>(i)];
    };
    middle = probe(least_index);
    low = probe(least_side == &lower ? least_index + 1 : least_index - 1);
    high = probe(least_side == &lower ? least_index - 1 : least_index + 1);
  }
  if (!(low.x < middle.x && middle.x < high.x)) return {};
  return SearchLeast(equation, low, middle, high, Abs(centre.y), reach);
}

// A candidate as near zero as its root stays where it is: on a stretch of
// one value (a root seen through rounding) it is as good as the root.
Settled KeepIfAsGood(Settled settled, Probe centre) {
  if (settled.root && !(Abs(settled.y) < Abs(centre.y))) settled.x = centre.x;
  return settled;
}

// Whether a side's values still fall within the zero test: a flat stretch
// that goes on towards its root, beyond the reach if need be.
bool Falling(const Side& side, Probe centre) {
  if (!side.open || side.count == 0) return false;
  const Probe& last = side.probes[static_cast<size_t>(side.count - 1)];
  const Probe& before = side.count > 1 ? side.probes[static_cast<size_t>(side.count - 2)] : centre;
  return NearZero(last.y) && Abs(last.y) < Abs(before.y);
}

Settled SettleNear(EquationAt& equation, Probe centre, Real reach, Real bound) {
  const Real candidate = centre.x;
  Side lower;
  Side upper;
  // Out from the candidate on both sides at once, so that the nearest
  // change of sign is the one refined.
  for (Real distance = FirstDistance(candidate, reach);;) {
    for (Side* side : {&lower, &upper}) {
      if (!side->open || side->count == kMostProbes) continue;
      if (distance > reach && !Falling(*side, centre)) continue;
      const std::optional<Real> x =
          Difference(candidate, side == &lower ? distance : -distance);
      const Outcome value = x ? equation.At(*x) : Outcome{Real(), true};
      if (value.failed) {
        side->open = false;
        continue;
      }
      const Probe p{*x, value.value};
      const Probe inner =
          side->count > 0 ? side->probes[static_cast<size_t>(side->count - 1)] : centre;
      if (p.y == Real()) return ZeroBandMiddle(equation, p, inner);
      if (RealSign(p.y) != RealSign(centre.y)) {
        return side == &lower ? Refine(equation, p, inner, bound, reach)
                              : Refine(equation, inner, p, bound, reach);
      }
      assert(side->count < kMostProbes);
      side->probes[static_cast<size_t>(side->count++)] = p;
    }
    const bool beyond = !(distance < reach);
    if (beyond && !Falling(lower, centre) && !Falling(upper, centre)) break;
    if (distance > kLargestReal / kGrowth) break;
    distance = distance * kGrowth;
    if (!beyond && distance > reach) distance = reach;
  }
  return SettleWithoutCrossing(equation, centre, lower, upper, reach);
}

}  // namespace

Settled SettleCandidate(EquationAt& equation, Real candidate, Real reach, CandidateValue own) {
  assert(!(reach < Real()));
  const Outcome at = equation.At(candidate);
  const Probe centre{candidate, at.value};
  if (reach == Real()) return RootAt(centre);
  if (at.failed) return {};
  if (centre.y == Real()) return RootAt(centre);
  const Real bound = own == CandidateValue::kBounds ? Abs(centre.y) : Real();
  return KeepIfAsGood(SettleNear(equation, centre, reach, bound), centre);
}

}  // namespace tarnwhistle
