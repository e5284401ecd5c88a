#include "compiler/compiler_steps.h"
#include "compiler/conversion.h"
#include "compiler/function_table.h"

namespace tarnwhistle {
namespace {

// The item of an operator character read at `level`.
RpnItem OperatorItem(char c, int16_t level) {
  struct Entry {
    char character;
    OperatorCode code;
    int16_t priority;
  };
  static constexpr Entry kOperators[] = {
      {'-', kSubtract, 1}, {'+', kAdd, 1},    {'*', kMultiply, 2},
      {'/', kDivide, 2},   {'!', kNegate, 3}, {'^', kPower, 4},
  };
  RpnItem item;
  item.Kind = ItemKind::OpItem;
  for (const Entry& entry : kOperators) {
    if (entry.character == c) {
      item.Code = entry.code;
      item.Priority = static_cast<int16_t>(level + entry.priority);
    }
  }
  return item;
}

bool IsOperatorCharacter(char c) {
  return std::string_view("-+*/!^").find(c) != std::string_view::npos;
}

}  // namespace

Conversion::Conversion(CompilationContext& context)
    : context_(context), text_(context.text.view()) {}

void Conversion::Run() {
  context_.TraceEntry("ConvertToRpn (");
  context_.status = 0;
  const int length = static_cast<int>(text_.size());
  for (; position_ <= length && context_.status == 0; ++position_) {
    const char c = text_[static_cast<size_t>(position_ - 1)];
    if (IsOperatorCharacter(c)) {
      pending_ = OperatorItem(c, level_);
      CheckStatus();
    } else if (c == '(') {
      level_ = static_cast<int16_t>(level_ + 10);
      operand_start_ = position_ + 1;
    } else if (c == ')') {
      if (operand_start_ < position_) PushInStack();
      DropOpStack(level_);
      level_ = static_cast<int16_t>(level_ - 10);
      operand_start_ = position_ + 1;
    } else if (c == '{') {
      pending_ = RpnItem{ItemKind::FuncItem, GetFuncNum(), static_cast<int16_t>(level_ + 5), Real()};
      NoteTextBeforeFunction();
      operand_start_ = position_ + 1;
      level_ = static_cast<int16_t>(level_ + 10);
      CheckStatus();
    } else if (c == '|') {
      if (operand_start_ < position_) PushInStack();
      DropOpStack(0);
      CloseOutput();
    }
  }
}

// Operators that once waited leave copies in the upper places; one of them
// could lie just behind a short output, so the end is marked explicitly.
void Conversion::CloseOutput() {
  if (!context_.places_exceeded) context_.rpn.Place(output_count_ + 1).Kind = ItemKind::EndItem;
}

// The conversion skips the function number and its blanks, and with them
// anything typed directly in front of the name (2SIN(X), XSIN(Y)).
void Conversion::NoteTextBeforeFunction() {
  const int marker_start = position_ - 3;
  if (operand_start_ >= marker_start || !context_.text_before_function.empty()) return;
  context_.text_before_function = text_.substr(static_cast<size_t>(operand_start_ - 1),
                                               static_cast<size_t>(marker_start - operand_start_));
  context_.text_before_function.Append(FunctionText(pending_.Code));
}

void ConvertToRpn(CompilationContext& context) { Conversion(context).Run(); }

}  // namespace tarnwhistle
