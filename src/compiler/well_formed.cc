#include "compiler/well_formed.h"

#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/working_text.h"

namespace tarnwhistle {
namespace {

enum class Shape {
  kWellFormed,       // every operator finds its operands, one result is left
  kMissingOperand,   // an operator or function finds fewer than it takes
  kMissingOperator,  // operands are left over at the end
};

int OperandsTaken(const RpnItem& item) {
  switch (item.kind) {
    case ItemKind::kOperator:
      return OperatorArity(item.code);
    case ItemKind::kFunction:
      return 1;
    default:
      return 0;
  }
}

// Counts the operand depth over the items up to the first end item.
Shape ShapeOfItems(const RpnExpression& rpn) {
  int depth = 0;
  for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
    const RpnItem& item = rpn.Place(place);
    if (item.kind == ItemKind::kEnd) break;
    const int taken = OperandsTaken(item);
    if (depth < taken) return Shape::kMissingOperand;
    depth += 1 - taken;
  }
  if (depth == 0) return Shape::kMissingOperand;
  return depth == 1 ? Shape::kWellFormed : Shape::kMissingOperator;
}

// The depth count misses a missing operand that an extra one elsewhere
// makes up for ((X)Y*-2 counts like X*Y-2), so the working text is read as
// well: a binary operator needs an operand or ")" before it, and an operand
// may not stand right behind ")". A function marker counts as the start of
// an operand. A missing operand is told first, for its hint about minus
// signs.
Shape ShapeOfText(std::string_view text) {
  Shape shape = Shape::kWellFormed;
  char before = '(';  // the start of the text expects an operand
  for (const char c : text) {
    const bool expects_operand =
        IsBinaryOperator(before) || before == '(' || before == kFunctionMarker;
    if (IsBinaryOperator(c) && expects_operand) return Shape::kMissingOperand;
    if (before == ')' && !IsDelimiter(c)) shape = Shape::kMissingOperator;
    before = c;
  }
  return shape;
}

// A minus behind an operator became "+!" in the working text: an addition
// with no left operand (2*-X is 2*+!X).
bool HasMinusBehindOperator(std::string_view text) {
  for (size_t at = 0; at + 2 < text.size(); ++at) {
    if (IsOperator(text[at]) && text[at + 1] == '+' && text[at + 2] == kNegation) return true;
  }
  return false;
}

}  // namespace

Result<void, CompileError> CheckWellFormed(const CompilationContext& context) {
  Shape shape = ShapeOfItems(context.rpn);
  if (shape == Shape::kWellFormed) shape = ShapeOfText(context.text.view());
  switch (shape) {
    case Shape::kWellFormed:
      return Ok();
    case Shape::kMissingOperand:
      return Failure(CompileError{HasMinusBehindOperator(context.text.view())
                                      ? kMinusBehindOperatorMessage
                                      : kMissingOperandMessage});
    case Shape::kMissingOperator:
      return Failure(CompileError{kMissingOperatorMessage});
  }
  return Ok();
}

}  // namespace tarnwhistle
