#ifndef TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_
#define TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/function_value.h"
#include "evaluator/power_rule.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The operators, once, for every way of evaluating: the item loop reaches
// them through ApplyOperator, a compiled expression calls them by name.

// A zero divisor gives the failure value and sets `failed`.
inline Real Divide(Real left, Real right, bool& failed) {
  if (right == Real()) {
    failed = true;
    return kFailureValue;
  }
  return left / right;
}

// Zero stays zero: Real has no negative zero.
inline Real Negate(Real top) { return -top; }

// `left` `code` `right` for the two-operand operators. An unknown code
// fails and gives `left`, so that its slot keeps its value.
inline Real ApplyOperator(int16_t code, Real left, Real right, bool& failed) {
  switch (code) {
    case kSubtract: return left - right;
    case kAdd: return left + right;
    case kMultiply: return left * right;
    case kDivide: return Divide(left, right, failed);
    case kPower: return PowerRule(left, right);
  }
  failed = true;
  return left;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_OPERATOR_VALUE_H_
