/*
 * Checks a converted expression without evaluating it, by tracking how many results would be
 * waiting after each item.
 */
#include "compiler/expression_shape.h"

namespace tarnwhistle {
namespace {

int OperandsTaken(const RpnItem& item) {
  switch (item.Kind) {
    case ItemKind::OpItem:
      return item.Code == kNegate ? 1 : 2;
    case ItemKind::FuncItem:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

ExpressionShape ShapeOf(const RpnExpression& rpn) {
  int depth = 0;
  for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
    const RpnItem& item = rpn.Place(place);
    if (item.Kind == ItemKind::EndItem) break;
    const int taken = OperandsTaken(item);
    // For A B * + the depth runs 1, 2, 1, and the + then finds one operand instead of two.
    if (depth < taken) return ExpressionShape::kMissingOperand;
    depth += 1 - taken;
  }
  // Each accepted item leaves at least one result, so zero means there were no items.
  if (depth == 0) return ExpressionShape::kMissingOperand;
  return depth == 1 ? ExpressionShape::kWellFormed : ExpressionShape::kMissingOperator;
}

}  // namespace tarnwhistle
