#ifndef TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_
#define TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/outcome.h"
#include "evaluator/power_rule.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The operators, once, for every way of evaluating. The item loop, and a
// compiled expression where it computes a constant part, reach them through
// ApplyOperator. A compiled expression's steps call Divide, Negate and
// PowerRule themselves, and do +, - and * with Real's own operations
// (NearSum, ShortProduct and the like), which round to the same bits; its
// tests hold it to the item loop.

// A zero divisor fails with the failure value.
inline Outcome Divide(Real left, Real right) {
  if (right == Real()) return {kFailureValue, true};
  return {left / right};
}

// Zero stays zero: Real has no negative zero.
inline Real Negate(Real top) { return -top; }

// `left` `code` `right` for the two-operand operators. An unknown code
// fails with `left`, so that its slot keeps its value.
inline Outcome ApplyOperator(int16_t code, Real left, Real right) {
  switch (code) {
    case kSubtract: return {left - right};
    case kAdd: return {left + right};
    case kMultiply: return {left * right};
    case kDivide: return Divide(left, right);
    case kPower: return {PowerRule(left, right)};
  }
  return {left, true};
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_
