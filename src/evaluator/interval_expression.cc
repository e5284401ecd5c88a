#include "evaluator/interval_expression.h"

#include <cassert>
#include <optional>

#include "evaluator/folded_value.h"
#include "evaluator/function_value.h"
#include "evaluator/interval_function.h"
#include "evaluator/operator_value.h"
#include "evaluator/outcome.h"
#include "interface/user_break.h"

namespace tarnwhistle {
namespace {

bool IsOperator(int16_t code) {
  switch (code) {
    case kSubtract:
    case kAdd:
    case kMultiply:
    case kDivide:
    case kNegate:
    case kPower: return true;
  }
  return false;
}

// ApplyOperator over intervals.
RealInterval OperatorOver(int16_t code, RealInterval left, RealInterval right,
                          IntervalExpression::Bounding bounding) {
  switch (code) {
    case kSubtract: return left - right;
    case kAdd: return left + right;
    case kMultiply: return left * right;
    case kDivide: return left / right;
    case kPower:
      return bounding == IntervalExpression::Bounding::kRealOnly ? RealPowerRuleOver(left, right)
                                                                 : PowerRuleOver(left, right);
  }
  return RealInterval::Nowhere();
}

// The derivative of ApplyOperator, from its operands' values and slopes
// and its own value.
RealInterval OperatorSlope(int16_t code, RealInterval left, RealInterval right,
                           RealInterval value, RealInterval d_left, RealInterval d_right) {
  if (!d_left.defined || !d_right.defined) return RealInterval::Nowhere();
  switch (code) {
    case kSubtract: return d_left - d_right;
    case kAdd: return d_left + d_right;
    case kMultiply: return d_left * right + left * d_right;
    case kDivide: return (d_left - value * d_right) / right;
    case kPower: return SlopeOfPower(left, right, value, d_left, d_right);
  }
  return RealInterval::Nowhere();
}

// The operand slots, each at the index of its slot number. Every slot is
// written by a push before it is read, so none is cleared: that would cost
// more than a short evaluation.
union IntervalStack {
  IntervalStack() {}
  RealInterval slots[RpnExpression::kPlaces + 1];
};

}  // namespace

// Walks the items once, keeping for every slot of the operand stack
// whether its value is a constant: an operation on constants alone is
// computed here, and its operands' items, the last ones written, become
// one constant item.
class IntervalExpression::Builder {
 public:
  Builder(IntervalExpression& expression, int16_t unknown)
      : expression_(expression), unknown_(unknown) {}

  // False once the items end or cannot run.
  bool Add(const RpnItem& item, const VariableTable& variables) {
    switch (item.kind) {
      case ItemKind::kEnd: return false;
      case ItemKind::kConstant:
        PushConstant(item.value);
        return true;
      case ItemKind::kVariable:
        if (!VariableTable::IsEntry(item.code)) return Malformed();
        if (item.code == unknown_) {
          Append(item, false);
        } else {
          PushConstant(variables.Entry(item.code).value);
        }
        return true;
      case ItemKind::kOperator: {
        const int operands = OperatorArity(item.code);
        if (depth_ < operands || !IsOperator(item.code)) return Malformed();
        AddOperation(item, operands, [&] {
          if (operands == 1) return Outcome{Negate(Constant(0))};
          return ApplyOperator(item.code, Constant(1), Constant(0));
        });
        return true;
      }
      case ItemKind::kFunction:
        if (depth_ < 1 || !IsFunctionNumber(item.code)) return Malformed();
        AddOperation(item, 1, [&] { return ComputeFunction(item.code, Constant(0)); });
        return true;
    }
    return Malformed();  // an unknown kind
  }

  // The item loop fails when it reads 100 places without an end mark.
  void EndWithoutMark() { Malformed(); }

 private:
  // `item` on the top `operands` slots, computed now when they are all
  // constants and it neither fails nor raises a run-time error.
  template <class Compute>
  void AddOperation(const RpnItem& item, int operands, Compute compute) {
    const bool constants = constant_[depth_] && constant_[depth_ - operands + 1];
    if (constants) {
      if (const std::optional<Real> value = FoldedValue(compute)) {
        const RealInterval bounds = ExactBounds(item, operands);
        expression_.count_ -= operands;
        depth_ -= operands;
        PushConstant(*value, bounds);
        return;
      }
    }
    depth_ -= operands;
    Append(item, false);
  }

  // The value of the constant `down` slots below the top; its item is as
  // far from the last.
  Real Constant(int down) const {
    assert(constant_[depth_ - down]);
    return expression_.items_[static_cast<size_t>(expression_.count_ - 1 - down)].value;
  }
  // The bounds on its exact value.
  RealInterval ConstantBounds(int down) const {
    assert(constant_[depth_ - down]);
    return expression_.bounds_[static_cast<size_t>(expression_.count_ - 1 - down)];
  }

  void PushConstant(Real value) { PushConstant(value, RealInterval::Point(value)); }
  void PushConstant(Real value, RealInterval bounds) {
    RpnItem item;
    item.kind = ItemKind::kConstant;
    item.value = value;
    expression_.bounds_[static_cast<size_t>(expression_.count_)] = bounds;
    Append(item, true);
  }

  // Writes `item`, whose result is the new top slot.
  void Append(const RpnItem& item, bool constant) {
    expression_.items_[static_cast<size_t>(expression_.count_++)] = item;
    constant_[static_cast<size_t>(++depth_)] = constant;
  }

  // The exact value of `item` on the constants of the top `operands`
  // slots, which differs from the Real that it folds to by that Real's
  // rounding.
  // Where the interval form finds no value that the point operation found,
  // it is more pessimistic than the truth, so the value is any.
  RealInterval ExactBounds(const RpnItem& item, int operands) const {
    const RealInterval top = ConstantBounds(0);
    RealInterval bounds;
    if (item.kind == ItemKind::kFunction) {
      bounds = FunctionOver(item.code, top);
    } else if (operands == 1) {
      bounds = -top;
    } else {
      bounds = OperatorOver(item.code, ConstantBounds(1), top,
                            IntervalExpression::Bounding::kRealOnly);
    }
    if (!bounds.defined) return {-kLargestReal, kLargestReal, true, true, 0};
    return bounds;
  }

  bool Malformed() {
    expression_.malformed_ = true;
    expression_.count_ = 0;
    return false;
  }

  IntervalExpression& expression_;
  int16_t unknown_;
  std::array<bool, RpnExpression::kPlaces + 1> constant_{};  // slot n at n
  int depth_ = 0;
};

IntervalExpression::IntervalExpression(const RpnExpression& rpn, const VariableTable& variables,
                                       int16_t unknown) {
  Builder builder(*this, unknown);
  for (const RpnItem& item : rpn.items) {
    if (!builder.Add(item, variables)) return;
  }
  builder.EndWithoutMark();
}

RealInterval IntervalExpression::Over(Real low, Real high, Bounding bounding) const {
  assert(low <= high);
  ThrowAtPendingBreak();  // a proof hears a break at each interval
  if (malformed_) return RealInterval::Nowhere();
  IntervalStack stack;
  int depth = 0;
  bool may_fail = false;
  uint8_t steps = 0;
  for (int i = 0; i < count_; ++i) {
    const RpnItem& item = items_[static_cast<size_t>(i)];
    switch (item.kind) {
      case ItemKind::kConstant: {
        const RealInterval exact = bounds_[static_cast<size_t>(i)];
        stack.slots[++depth] =
            bounding == Bounding::kRealOnly ? exact : Hull(RealInterval::Point(item.value), exact);
        break;
      }
      case ItemKind::kVariable: stack.slots[++depth] = RealInterval::Between(low, high); break;
      case ItemKind::kOperator:
        if (item.code == kNegate) {
          stack.slots[depth] = -stack.slots[depth];
        } else {
          --depth;
          stack.slots[depth] =
              OperatorOver(item.code, stack.slots[depth], stack.slots[depth + 1], bounding);
        }
        break;
      case ItemKind::kFunction: stack.slots[depth] = FunctionOver(item.code, stack.slots[depth]); break;
      case ItemKind::kEnd: break;
    }
    const RealInterval& result = stack.slots[depth];
    if (!result.defined) return RealInterval::Nowhere();
    may_fail = may_fail || result.may_fail;
    steps |= result.steps;
  }
  // An expression that pushes nothing leaves slot 1 at 0.
  return WithStep(WithFailure(depth >= 1 ? stack.slots[1] : RealInterval::Point(Real()), may_fail),
                  steps);
}

IntervalExpression::Sloped IntervalExpression::SlopedOver(Real low, Real high) const {
  assert(low <= high);
  if (malformed_) return {RealInterval::Nowhere(), RealInterval::Nowhere()};
  IntervalStack values;
  IntervalStack slopes;
  int depth = 0;
  bool smooth = true;  // no step fails, jumps or loses its slope
  bool may_fail = false;
  uint8_t steps = 0;
  const RealInterval zero = RealInterval::Point(Real());
  for (int i = 0; i < count_; ++i) {
    const RpnItem& item = items_[static_cast<size_t>(i)];
    switch (item.kind) {
      case ItemKind::kConstant:
        ++depth;
        values.slots[depth] = bounds_[static_cast<size_t>(i)];
        slopes.slots[depth] = zero;
        break;
      case ItemKind::kVariable:
        ++depth;
        values.slots[depth] = RealInterval::Between(low, high);
        slopes.slots[depth] = RealInterval::Point(Real::FromInt(1));
        break;
      case ItemKind::kOperator:
        if (item.code == kNegate) {
          values.slots[depth] = -values.slots[depth];
          slopes.slots[depth] = -slopes.slots[depth];
        } else {
          --depth;
          const RealInterval left = values.slots[depth];
          const RealInterval right = values.slots[depth + 1];
          values.slots[depth] = OperatorOver(item.code, left, right, Bounding::kRealOnly);
          if (smooth) {
            slopes.slots[depth] = OperatorSlope(item.code, left, right, values.slots[depth],
                                                slopes.slots[depth], slopes.slots[depth + 1]);
          }
        }
        break;
      case ItemKind::kFunction: {
        const RealInterval x = values.slots[depth];
        values.slots[depth] = FunctionOver(item.code, x);
        if (smooth) {
          slopes.slots[depth] =
              SlopeOfFunction(item.code, x, values.slots[depth], slopes.slots[depth]);
        }
        break;
      }
      case ItemKind::kEnd: break;
    }
    const RealInterval& result = values.slots[depth];
    if (!result.defined) return {RealInterval::Nowhere(), RealInterval::Nowhere()};
    may_fail = may_fail || result.may_fail;
    steps |= result.steps;
    const RealInterval& slope = slopes.slots[depth];
    smooth = smooth && !may_fail && !steps && slope.defined && !slope.may_fail;
  }
  if (depth < 1) return {RealInterval::Point(Real()), zero};
  const RealInterval value = WithStep(WithFailure(values.slots[1], may_fail), steps);
  return {value, smooth ? slopes.slots[1] : RealInterval::Nowhere()};
}

}  // namespace tarnwhistle
