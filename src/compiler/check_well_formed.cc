#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/compiler_steps.h"
#include "compiler/expression_shape.h"

namespace tarnwhistle {
namespace {

// A minus behind an operator became "+!" in the working text: an addition
// with no left operand (2*-X is 2*+!X).
bool HasMinusBehindOperator(std::string_view text) {
  for (size_t at = 0; at + 2 < text.size(); ++at) {
    const bool behind_operator = std::string_view("+*/^!").find(text[at]) != std::string_view::npos;
    if (behind_operator && text[at + 1] == '+' && text[at + 2] == '!') return true;
  }
  return false;
}

bool IsDelimiter(char c) { return std::string_view("+*/^!(){|").find(c) != std::string_view::npos; }

// The depth count misses a missing operand that an extra one elsewhere
// makes up for ((X)Y*-2 counts like X*Y-2), so the working text is read as
// well: a binary operator needs an operand or ")" before it, and an operand
// may not stand right behind ")". A function marker counts as the start of
// an operand. A missing operand is told first, for its hint about minus signs.
ExpressionShape ShapeOfText(std::string_view text) {
  ExpressionShape shape = ExpressionShape::kWellFormed;
  char before = '(';  // the start of the text expects an operand
  for (const char c : text) {
    const bool binary = std::string_view("+*/^").find(c) != std::string_view::npos;
    if (binary && std::string_view("+*/^({").find(before) != std::string_view::npos) {
      return ExpressionShape::kMissingOperand;
    }
    if (before == ')' && !IsDelimiter(c)) shape = ExpressionShape::kMissingOperator;
    before = c;
  }
  return shape;
}

void Quote(LongString& message, std::string_view quoted, std::string_view words) {
  message = quoted;
  message.Append(words);
}

}  // namespace

void CheckWellFormed(CompilationContext& context) {
  LongString& message = context.error_message;
  if (context.typed_marker != 0) {
    Quote(message, std::string_view(&context.typed_marker, 1), kReservedCharacterWords);
  } else if (context.places_exceeded) {
    message = kTooManyItemsMessage;
  } else if (!context.text_before_function.empty()) {
    Quote(message, context.text_before_function.view(), kTextBeforeFunctionWords);
  } else if (!context.long_name.empty()) {
    Quote(message, context.long_name.view(), kLongNameWords);
  } else {
    ExpressionShape shape = ShapeOf(context.rpn);
    if (shape == ExpressionShape::kWellFormed) shape = ShapeOfText(context.text.view());
    switch (shape) {
      case ExpressionShape::kWellFormed:
        break;
      case ExpressionShape::kMissingOperand:
        message = HasMinusBehindOperator(context.text.view()) ? kMinusBehindOperatorMessage
                                                              : kMissingOperandMessage;
        break;
      case ExpressionShape::kMissingOperator:
        message = kMissingOperatorMessage;
        break;
    }
  }
  if (!message.empty()) context.status = 1;
}

}  // namespace tarnwhistle
