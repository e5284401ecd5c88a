#ifndef TARNWHISTLE_COMPILER_EXPRESSION_SHAPE_H_
#define TARNWHISTLE_COMPILER_EXPRESSION_SHAPE_H_

#include "compiler/rpn_expression.h"

namespace tarnwhistle {

enum class ExpressionShape {
  kWellFormed,       // every operator finds its operands, one result is left
  kMissingOperand,   // an operator or function finds fewer than it takes
  kMissingOperator,  // operands are left over at the end
};

// Counts the operand depth over the items up to the first EndItem.
ExpressionShape ShapeOf(const RpnExpression& rpn);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_EXPRESSION_SHAPE_H_
