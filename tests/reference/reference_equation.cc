#include "reference/reference_equation.h"

#include <array>
#include <cassert>

#include "evaluator/function_value.h"
#include "evaluator/near_zero.h"

namespace tarnwhistle::reference {
namespace {

// One slot of the evaluation stack: a BallValue under construction.
using Node = BallValue;

class Evaluator {
 public:
  explicit Evaluator(slong precision) : p_(precision) {}

  void Operator(int16_t code, Node& left, const Node& right) {
    Combine(left, right);
    Ball& a = left.value;
    const Ball& b = right.value;
    switch (code) {
      case kAdd: arb_add(a.get(), a.get(), b.get(), p_); break;
      case kSubtract: arb_sub(a.get(), a.get(), b.get(), p_); break;
      case kMultiply: arb_mul(a.get(), a.get(), b.get(), p_); break;
      case kDivide: Divide(left, b); return;
      case kPower: Power(left, b); return;
      default: left.all_fail = true; return;
    }
    CheckRange(left);
  }

  void Function(int16_t number, Node& n) {
    Ball& x = n.value;
    switch (number) {
      case kAbs: arb_abs(x.get(), x.get()); return;
      case kSqr: Sqr(n); return;
      case kLne: Logarithm(n, false); return;
      case kLog: Logarithm(n, true); return;
      case kExp: arb_exp(x.get(), x.get(), p_); ExpRule(n); return;
      case kSin: arb_sin(x.get(), x.get(), p_); return;
      case kCos: arb_cos(x.get(), x.get(), p_); return;
      case kAtn: arb_atan(x.get(), x.get(), p_); return;
      case kSgn: Sgn(n); return;
      case kInt: Int(n); return;
      case kTan: case kSec: case kCsc: case kCot: Trig(number, n); return;
      case kAcs: Arc(n, true); return;
      case kAsn: Arc(n, false); return;
    }
    n.all_fail = true;
  }

  // The near-zero rule of the default search, on the unknown's ball.
  void NearZeroIsZero(Ball& x) {
    const double k = kNearZero.ToDouble();
    // Inside the open band: 0. Straddling its edge: 0 or the value.
    if (x.Lower() > -k && x.Upper() < k) {
      arb_zero(x.get());
    } else if (x.Upper() > -k && x.Lower() < k) {
      arb_union(x.get(), x.get(), Ball(0.0).get(), p_);
    }
  }

 private:
  static void Combine(Node& left, const Node& right) {
    left.may_fail |= right.may_fail;
    left.all_fail |= right.all_fail;
    left.may_jump |= right.may_jump;
  }

  // A result beyond the largest Real is an overflow, which fails the point.
  // The points that keep a value lie within the largest Real, so the ball
  // is clipped to it: what follows (INT's and the power's truncations)
  // never meets a number beyond the Reals.
  void CheckRange(Node& n) {
    const double largest = kLargestReal.ToDouble();
    const Ball reals = Ball::Between(-largest, largest, p_);
    if (!n.value.IsFinite()) {
      n.may_fail = true;
      n.value = reals;
      return;
    }
    const double low = n.value.Lower();
    const double high = n.value.Upper();
    if (low > largest || high < -largest) {
      n.all_fail = true;
    } else if (high > largest || low < -largest) {
      n.may_fail = true;
      arb_intersection(n.value.get(), n.value.get(), reals.get(), p_);
    }
  }

  // EXP: beyond the largest Real it fails; below the smallest it is 0.
  void ExpRule(Node& n) {
    CheckRange(n);
    const double smallest = kSmallestReal.ToDouble();
    if (n.value.Upper() < smallest) {
      arb_zero(n.value.get());
    } else if (n.value.Lower() < smallest) {
      arb_union(n.value.get(), n.value.get(), Ball(0.0).get(), p_);
      n.may_jump = true;
    }
  }

  void Divide(Node& n, const Ball& divisor) {
    if (divisor.IsZero()) {
      n.all_fail = true;
      return;
    }
    if (arb_contains_zero(divisor.get())) {
      n.may_fail = true;
      n.may_jump = true;
    }
    arb_div(n.value.get(), n.value.get(), divisor.get(), p_);
    CheckRange(n);
  }

  // |base|^exponent = exp(exponent * ln |base|), negative when the base is
  // and the exponent's truncated integer part is odd; 0^y = 0.
  void Power(Node& n, const Ball& exponent) {
    Ball& base = n.value;
    if (base.IsZero()) return;  // 0 whatever the exponent
    if (base.Positive()) {
      Magnitude(base, base, exponent);
      ExpRule(n);
      return;
    }
    if (base.Negative()) {
      const int parity = TruncatedParity(n, exponent);
      arb_neg(base.get(), base.get());
      Magnitude(base, base, exponent);
      ExpRule(n);
      if (parity == 1) {
        arb_neg(base.get(), base.get());
      } else if (parity < 0) {
        Ball negative;
        arb_neg(negative.get(), base.get());
        arb_union(base.get(), base.get(), negative.get(), p_);
        n.may_jump = true;
      }
      return;
    }
    // The base straddles 0: 0 there, and a jump unless the exponent is
    // positive, where the magnitude is at most |base|'s bound to it.
    n.may_jump = true;
    TruncatedParity(n, exponent);
    if (!exponent.Positive()) {
      arb_indeterminate(base.get());
      n.may_fail = true;
      return;
    }
    Ball bound(std::max(-base.Lower(), base.Upper()));
    Magnitude(bound, bound, exponent);
    if (!bound.IsFinite()) {
      arb_indeterminate(base.get());
      n.may_fail = true;
      return;
    }
    arb_zero(base.get());
    arb_add_error(base.get(), bound.get());
    CheckRange(n);
  }

  // exp(exponent * ln base) for a positive base.
  void Magnitude(Ball& out, const Ball& base, const Ball& exponent) {
    arb_log(out.get(), base.get(), p_);
    arb_mul(out.get(), out.get(), exponent.get(), p_);
    arb_exp(out.get(), out.get(), p_);
  }

  // Of the exponent's truncation toward zero: 0 even, 1 odd, -1 either.
  // Beyond the 32-bit integers the truncation is a bad operation.
  int TruncatedParity(Node& n, const Ball& exponent) {
    constexpr double kLimit = 2147483648.0;
    if (!exponent.IsFinite()) {
      n.may_fail = true;
      return -1;
    }
    const double low = exponent.Lower();
    const double high = exponent.Upper();
    if (high <= -kLimit - 1 || low >= kLimit) {
      n.all_fail = true;
      return -1;
    }
    if (low <= -kLimit - 1 || high >= kLimit) {
      n.may_fail = true;
      return -1;
    }
    fmpz_t tl, th;
    fmpz_init(tl);
    fmpz_init(th);
    const int parity = Truncations(exponent, tl, th) && fmpz_equal(tl, th)
                           ? static_cast<int>(fmpz_is_odd(tl))
                           : -1;
    fmpz_clear(tl);
    fmpz_clear(th);
    return parity;
  }

  // The truncations toward zero of the ball's ends; false (and the ends
  // untouched) when the ball is not finite or an end lies beyond the
  // Reals, where FLINT would abort rather than truncate.
  bool Truncations(const Ball& x, fmpz_t low, fmpz_t high) {
    const double largest = kLargestReal.ToDouble();
    if (!x.IsFinite() || x.Lower() < -largest || x.Upper() > largest) return false;
    arf_t end;
    arf_init(end);
    arb_get_lbound_arf(end, x.get(), p_);
    arf_get_fmpz(low, end, ARF_RND_DOWN);
    arb_get_ubound_arf(end, x.get(), p_);
    arf_get_fmpz(high, end, ARF_RND_DOWN);
    arf_clear(end);
    return true;
  }

  void Sqr(Node& n) {
    Ball& x = n.value;
    if (x.Negative()) {
      n.all_fail = true;
      return;
    }
    if (!x.NonNegative()) {
      n.may_fail = true;
      n.may_jump = true;
    }
    arb_sqrtpos(x.get(), x.get(), p_);
  }

  void Logarithm(Node& n, bool common) {
    Ball& x = n.value;
    if (x.NonPositive()) {
      n.all_fail = true;
      return;
    }
    if (!x.Positive()) {
      n.may_fail = true;
      n.may_jump = true;
      arb_indeterminate(x.get());
      return;
    }
    arb_log(x.get(), x.get(), p_);
    if (common) arb_div(x.get(), x.get(), Ball(LnOfTen().ToDouble()).get(), p_);
  }

  void Sgn(Node& n) {
    Ball& x = n.value;
    if (x.IsZero()) return;
    if (x.Positive()) {
      arb_one(x.get());
    } else if (x.Negative()) {
      arb_set_si(x.get(), -1);
    } else {
      const double low = x.NonNegative() ? 0 : -1;
      const double high = x.NonPositive() ? 0 : 1;
      x = Ball::Between(low, high, p_);
      n.may_jump = true;
    }
  }

  // INT of a ball whose ends cannot be truncated is undecided: the ball
  // itself, widened by the 1 that a truncation may take off.
  void Int(Node& n) {
    Ball& x = n.value;
    fmpz_t tl, th;
    fmpz_init(tl);
    fmpz_init(th);
    if (!Truncations(x, tl, th)) {
      arb_add_error(x.get(), Ball(1.0).get());
      n.may_jump = true;
    } else if (fmpz_equal(tl, th)) {
      arb_set_fmpz(x.get(), tl);
    } else {
      Ball high;
      arb_set_fmpz(x.get(), tl);
      arb_set_fmpz(high.get(), th);
      arb_union(x.get(), x.get(), high.get(), p_);
      n.may_jump = true;
    }
    fmpz_clear(tl);
    fmpz_clear(th);
  }

  // TAN, SEC, CSC and COT: a quotient by a sine or cosine that fails
  // where that divisor's magnitude is below the guard.
  void Trig(int16_t number, Node& n) {
    const bool by_cosine = number == kTan || number == kSec;
    Ball divisor;
    Ball dividend(1.0);
    const Ball& x = n.value;
    if (by_cosine) {
      arb_cos(divisor.get(), x.get(), p_);
      if (number == kTan) arb_sin(dividend.get(), x.get(), p_);
    } else {
      arb_sin(divisor.get(), x.get(), p_);
      if (number == kCot) arb_cos(dividend.get(), x.get(), p_);
    }
    const double guard = kTrigGuard.ToDouble();
    Ball magnitude;
    arb_abs(magnitude.get(), divisor.get());
    if (magnitude.Upper() < guard) {
      n.all_fail = true;
      return;
    }
    if (magnitude.Lower() < guard) {
      n.may_fail = true;
      n.may_jump = true;
      // The points with a value have |divisor| >= guard.
      if (divisor.Positive()) {
        arb_intersection(divisor.get(), divisor.get(), Ball::Between(guard, 2, p_).get(), p_);
      } else if (divisor.Negative()) {
        arb_intersection(divisor.get(), divisor.get(), Ball::Between(-2, -guard, p_).get(), p_);
      } else {
        Ball bound;
        arb_abs(bound.get(), dividend.get());
        arb_div(bound.get(), bound.get(), Ball(guard).get(), p_);
        arb_zero(n.value.get());
        arb_add_error(n.value.get(), bound.get());
        return;
      }
    }
    arb_div(n.value.get(), dividend.get(), divisor.get(), p_);
  }

  // ACS (`cosine`) and ASN, with the window: where |1 - |x|| < 1E-6 the end
  // values (ASN +-pi/2, ACS 0 or pi, as the Reals kHalfPi and kPi), beyond
  // it for |x| > 1 no value, else the arc sine, and ACS the Real kHalfPi
  // less the arc sine, as the language computes it.
  void Arc(Node& n, bool cosine) {
    const double w = kArcWindow.ToDouble();
    Ball& x = n.value;
    if (!x.IsFinite()) {
      n.may_fail = true;
      n.may_jump = true;
      arb_indeterminate(x.get());
      return;
    }
    // The edges, in increasing order: -1-w, -1+w, 1-w, 1+w.
    std::array<Ball, 4> edge;
    arb_set_d(edge[0].get(), -1);
    arb_sub(edge[0].get(), edge[0].get(), Ball(w).get(), p_);
    arb_set_d(edge[1].get(), -1);
    arb_add(edge[1].get(), edge[1].get(), Ball(w).get(), p_);
    arb_neg(edge[2].get(), edge[1].get());
    arb_neg(edge[3].get(), edge[0].get());
    const Ball low = Bound(x, false);
    const Ball high = Bound(x, true);
    const auto below = [&](const Ball& a, const Ball& b) { return arb_lt(a.get(), b.get()) != 0; };
    const auto at_most = [&](const Ball& a, const Ball& b) { return arb_le(a.get(), b.get()) != 0; };
    // Which pieces the ball reaches (the edges are exact at this precision).
    const bool fail_low = at_most(low, edge[0]);
    const bool window_low = below(low, edge[1]) && below(edge[0], high);
    const bool middle = at_most(low, edge[2]) && at_most(edge[1], high);
    const bool window_high = below(low, edge[3]) && below(edge[2], high);
    const bool fail_high = at_most(edge[3], high);
    if (!window_low && !middle && !window_high) {
      n.all_fail = true;
      return;
    }
    if (fail_low || fail_high) n.may_fail = true;
    if (fail_low + window_low + middle + window_high + fail_high > 1) n.may_jump = true;
    Ball result;
    bool any = false;
    const auto take = [&](const Ball& v) {
      if (any) {
        arb_union(result.get(), result.get(), v.get(), p_);
      } else {
        result = v;
        any = true;
      }
    };
    if (window_low) take(Ball(cosine ? kPi.ToDouble() : -kHalfPi.ToDouble()));
    if (window_high) take(Ball(cosine ? 0.0 : kHalfPi.ToDouble()));
    if (middle) {
      Ball inner;
      arb_union(inner.get(), edge[1].get(), edge[2].get(), p_);
      Ball clipped;
      arb_intersection(clipped.get(), x.get(), inner.get(), p_);
      arb_asin(clipped.get(), clipped.get(), p_);
      if (cosine) arb_sub(clipped.get(), Ball(kHalfPi.ToDouble()).get(), clipped.get(), p_);
      take(clipped);
    }
    x = result;
  }

  // The ball's lower or upper end as an exact ball.
  Ball Bound(const Ball& x, bool upper) {
    arf_t end;
    arf_init(end);
    if (upper) {
      arb_get_ubound_arf(end, x.get(), p_);
    } else {
      arb_get_lbound_arf(end, x.get(), p_);
    }
    Ball b;
    arb_set_arf(b.get(), end);
    arf_clear(end);
    return b;
  }

  slong p_;
};

}  // namespace

const char* SignName(Sign sign) {
  switch (sign) {
    case Sign::kNegative: return "negative";
    case Sign::kZero: return "zero";
    case Sign::kPositive: return "positive";
    case Sign::kNoValue: return "no value";
    case Sign::kUndecided: return "undecided";
  }
  return "?";
}

ReferenceEquation::ReferenceEquation(const RpnExpression& rpn, const VariableTable& variables,
                                     int16_t unknown, UnknownRule rule)
    : rpn_(rpn), variables_(variables), unknown_(unknown), rule_(rule) {}

BallValue ReferenceEquation::Over(const Ball& x, slong precision) const {
  Evaluator evaluator(precision);
  Ball unknown = x;
  if (rule_ == UnknownRule::kNearZeroIsZero) evaluator.NearZeroIsZero(unknown);
  std::array<Node, RpnExpression::kPlaces + 1> stack;
  int depth = 0;
  for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
    const RpnItem& item = rpn_.Place(place);
    switch (item.kind) {
      case ItemKind::kEnd:
        assert(depth == 1);
        return stack[1];
      case ItemKind::kConstant:
        stack[++depth] = Node{Ball(item.value.ToDouble())};
        break;
      case ItemKind::kVariable:
        stack[++depth] = Node{item.code == unknown_
                                  ? unknown
                                  : Ball(variables_.Entry(item.code).value.ToDouble())};
        break;
      case ItemKind::kFunction:
        evaluator.Function(item.code, stack[static_cast<size_t>(depth)]);
        break;
      case ItemKind::kOperator:
        if (item.code == kNegate) {
          Ball& top = stack[static_cast<size_t>(depth)].value;
          arb_neg(top.get(), top.get());
        } else {
          const Node right = stack[static_cast<size_t>(depth--)];
          evaluator.Operator(item.code, stack[static_cast<size_t>(depth)], right);
        }
        break;
    }
  }
  BallValue none;
  none.all_fail = true;
  return none;
}

Sign ReferenceEquation::SignOf(const BallValue& value) {
  if (value.all_fail) return Sign::kNoValue;
  if (value.may_fail) return Sign::kUndecided;
  if (value.value.IsZero()) return Sign::kZero;
  if (value.value.Positive()) return Sign::kPositive;
  if (value.value.Negative()) return Sign::kNegative;
  return Sign::kUndecided;
}

template <class MakeX>
BallValue ReferenceEquation::Escalated(MakeX make_x) const {
  BallValue value;
  for (const slong precision : kPrecisions) {
    value = Over(make_x(precision), precision);
    if (SignOf(value) != Sign::kUndecided) break;
  }
  return value;
}

BallValue ReferenceEquation::At(double x) const {
  return Escalated([x](slong) { return Ball(x); });
}

BallValue ReferenceEquation::Between(Real a, Real b, uint64_t numerator,
                                     uint64_t denominator) const {
  assert(denominator != 0);
  return Escalated([=](slong precision) {
    Ball x(b.ToDouble());
    arb_sub(x.get(), x.get(), Ball(a.ToDouble()).get(), precision);
    arb_mul_ui(x.get(), x.get(), numerator, precision);
    arb_div_ui(x.get(), x.get(), denominator, precision);
    arb_add(x.get(), x.get(), Ball(a.ToDouble()).get(), precision);
    return x;
  });
}

Containment ContainmentIn(const Ball& value, double low, double high) {
  if (low <= value.Lower() && value.Upper() <= high) return Containment::kInside;
  if (value.Upper() < low || value.Lower() > high) return Containment::kOutside;
  return Containment::kUndecided;
}

Containment Allows(const RealInterval& bounds, const BallValue& truth) {
  if (truth.all_fail) {
    return bounds.may_fail || !bounds.defined ? Containment::kInside : Containment::kOutside;
  }
  if (truth.may_fail) return Containment::kUndecided;
  if (!bounds.defined) return Containment::kOutside;
  return ContainmentIn(truth.value, bounds.low.ToDouble(), bounds.high.ToDouble());
}

}  // namespace tarnwhistle::reference
