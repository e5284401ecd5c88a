#ifndef TARNWHISTLE_EVALUATOR_INTERVAL_EXPRESSION_H_
#define TARNWHISTLE_EVALUATOR_INTERVAL_EXPRESSION_H_

#include <array>
#include <cstdint>

#include "compiler/rpn_expression.h"
#include "numbers/real.h"
#include "numbers/real_interval.h"

namespace tarnwhistle {

// An RpnExpression made ready for evaluation over intervals of the unknown:
// bounds on the value that the item loop (and so a compiled expression)
// gives at every Real of an interval, with the unknown as written, and
// whether it may fail at some of them.
//
// - Every variable but the unknown is a constant, and a part that does not
//   depend on the unknown is computed once, by the point operations in the
//   same order, so with the same bits, and over intervals, for the bounds
//   on its exact value. A part that fails or raises a run-time error
//   stays, and fails everywhere.
// - An expression that the item loop cannot run (an unknown kind, code or
//   entry, too few operands, no end mark) fails everywhere.
// - The result is slot 1's, as the item loop's is; a point fails when any
//   step fails, so every step's failure counts.
class IntervalExpression {
 public:
  // Entry `unknown` of `variables` is the unknown; the other entries'
  // values are fixed.
  IntervalExpression(const RpnExpression& rpn, const VariableTable& variables, int16_t unknown);

  // What the bounds hold: the real function's values alone, or those and
  // the Reals that the item loop computes at the Reals inside (wider where
  // a power's logarithm is rounded to 40 bits).
  enum class Bounding : uint8_t { kRealAndComputed, kRealOnly };

  // Over the reals from `low` to `high`, both included (low <= high).
  // Allocates nothing.
  RealInterval Over(Real low, Real high, Bounding bounding = Bounding::kRealAndComputed) const;

  // Bounds on the exact equation over the reals from `low` to `high` and
  // on its derivative there, by forward differentiation over intervals.
  // `value` is Over's with kRealOnly. The slope is defined only where the equation is
  // differentiable at every point inside: nowhere failing nor jumping,
  // every function's derivative bounded. It bounds the real function, not
  // the Reals that the item loop computes. Allocates nothing.
  struct Sloped {
    RealInterval value;
    RealInterval slope;
  };
  Sloped SlopedOver(Real low, Real high) const;

 private:
  class Builder;

  // The items to run, the unknown a variable item and every other value a
  // constant item; `count_` of them. None when `malformed_`.
  std::array<RpnItem, RpnExpression::kPlaces> items_{};
  // For each constant item, bounds on the exact value of the constant part
  // it was folded from, whose Real is its rounding.
  std::array<RealInterval, RpnExpression::kPlaces> bounds_{};
  int count_ = 0;
  bool malformed_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_INTERVAL_EXPRESSION_H_
