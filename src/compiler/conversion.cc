#include "compiler/conversion.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/constant_text.h"
#include "compiler/function_table.h"
#include "compiler/working_text.h"
#include "numbers/characters.h"
#include "numbers/decimal.h"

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
  item.kind = ItemKind::kOperator;
  for (const Entry& entry : kOperators) {
    if (entry.character == c) {
      item.code = entry.code;
      item.priority = static_cast<int16_t>(level + entry.priority);
    }
  }
  return item;
}

bool IsDivision(const RpnItem& item) {
  return item.kind == ItemKind::kOperator && item.code == kDivide;
}

constexpr size_t kNameLength = 5;

// One run of the infix to RPN conversion over the working text. Operators
// wait on a stack whose priorities grow by 10 for every enclosing pair of
// parentheses or function argument, so a ")" only has to move the
// operators of its own depth. The output fills the expression's places
// from 1 upward and the stack the same places from 100 downward; together
// they never take more than 99, so an end item always fits behind the output.
//
// Each step writes its /t trace line, under the name the trace gives it, as
// it starts.
class Conversion {
 public:
  explicit Conversion(CompilationContext& context)
      : context_(context), text_(context.text.view()) {}

  void Run();

 private:
  static constexpr int kNoneWaiting = RpnExpression::kPlaces + 1;
  static constexpr int kMostPlaces = RpnExpression::kPlaces - 1;

  // An operator or a function marker has been read into `pending_`: the
  // operand in front of it goes to the output, the waiting operators that
  // bind tighter follow it, and `pending_` waits on the stack.
  void PlaceOperator();
  // The operand text in front of the position becomes one output item.
  void AppendOperand();
  // Moves the waiting operators of at least `priority` to the output.
  void DropOpStack(int16_t priority);
  // Puts `pending_` on the stack.
  void SavePending();
  // The function number written in front of the marker at the position.
  int16_t GetFuncNum();

  void PushVariable(std::string_view name, RpnItem& item);
  void PushConstant(std::string_view operand, RpnItem& item);
  void NoteTextBeforeFunction();
  void CloseOutput();
  // False, and noted, once one more item or operator would not fit.
  bool HasRoom();
  bool Waiting() const { return stack_top_ < kNoneWaiting; }
  const RpnItem& Top() const { return context_.rpn.Place(stack_top_); }
  // The character at `position`, counted from 1 as the positions are.
  char At(int position) const { return text_[static_cast<size_t>(position - 1)]; }

  CompilationContext& context_;
  const std::string_view text_;
  int position_ = 1;
  int operand_start_ = 1;
  int16_t level_ = 0;
  int output_count_ = 0;
  int stack_top_ = kNoneWaiting;
  RpnItem pending_;
  bool stopped_ = false;  // an incorrect constant ends the reading
};

void Conversion::Run() {
  context_.TraceEntry("ConvertToRpn (");
  const int length = static_cast<int>(text_.size());
  for (; position_ <= length && !stopped_; ++position_) {
    const char c = At(position_);
    if (IsOperator(c)) {
      pending_ = OperatorItem(c, level_);
      PlaceOperator();
    } else if (c == '(') {
      level_ = static_cast<int16_t>(level_ + 10);
      operand_start_ = position_ + 1;
    } else if (c == ')') {
      if (operand_start_ < position_) AppendOperand();
      DropOpStack(level_);
      level_ = static_cast<int16_t>(level_ - 10);
      operand_start_ = position_ + 1;
    } else if (c == kFunctionMarker) {
      pending_ =
          RpnItem{ItemKind::kFunction, GetFuncNum(), static_cast<int16_t>(level_ + 5), Real()};
      NoteTextBeforeFunction();
      operand_start_ = position_ + 1;
      level_ = static_cast<int16_t>(level_ + 10);
      PlaceOperator();
    } else if (c == kEndMarker) {
      if (operand_start_ < position_) AppendOperand();
      DropOpStack(0);
      CloseOutput();
    }
  }
}

// Equal priorities pile up and are applied from the right (P^Q^R is
// P^(Q^R)), which is harmless for + and * but reads a chain of divisions
// backwards; so behind a waiting division its equals leave first and
// P/Q/R is (P/Q)/R.
void Conversion::PlaceOperator() {
  context_.tracer.Line("CheckStatus");
  if (operand_start_ < position_) AppendOperand();
  operand_start_ = position_ + 1;
  if (Waiting() && (Top().priority > pending_.priority ||
                    (IsDivision(Top()) && Top().priority == pending_.priority))) {
    DropOpStack(pending_.priority);
  }
  SavePending();
}

void Conversion::AppendOperand() {
  context_.tracer.Line("PushInStack");
  const std::string_view operand = text_.substr(static_cast<size_t>(operand_start_ - 1),
                                                static_cast<size_t>(position_ - operand_start_));
  // Beyond 99 places the operands are still read, so that their messages
  // (and the variables, for the test of none) come out as for a short
  // equation; they just are not stored.
  RpnItem unstored;
  RpnItem& item = HasRoom() ? context_.rpn.Place(++output_count_) : unstored;
  item.priority = 0;
  if (IsUpperLetter(operand.front())) {
    PushVariable(operand, item);
  } else {
    PushConstant(operand, item);
  }
}

void Conversion::DropOpStack(int16_t priority) {
  if (context_.tracer.Tracing()) {
    context_.tracer.Line("DropOpStack (" + std::to_string(priority) + ")");
  }
  // The output never reaches the stack (HasRoom), so the copy cannot
  // overwrite a waiting operator.
  while (Waiting() && Top().priority >= priority) {
    ++output_count_;
    assert(output_count_ < stack_top_);
    context_.rpn.Place(output_count_) = Top();
    ++stack_top_;
  }
}

void Conversion::SavePending() {
  context_.tracer.Line("SavePending");
  if (!HasRoom()) return;
  --stack_top_;
  assert(output_count_ < stack_top_);
  context_.rpn.Place(stack_top_) = pending_;
}

// The marker is the number right-aligned in three characters; numbers
// have at most two digits, the two places in front of the marker.
int16_t Conversion::GetFuncNum() {
  context_.tracer.Line("GetFuncNum");
  int16_t number = 0;
  for (int at = position_ - 2; at < position_; ++at) {
    if (at < 1) continue;
    const char c = At(at);
    if (IsDigit(c)) number = static_cast<int16_t>(number * 10 + (c - '0'));
  }
  return number;
}

// A name is stored cut to 5 characters, so a longer one would take a new
// entry at each occurrence, and ALPHA1 and ALPHA2 would share a name: it is
// noted here and refused once the rest has compiled.
void Conversion::PushVariable(std::string_view name, RpnItem& item) {
  if (name.size() > kNameLength && context_.noted.long_name.empty()) {
    context_.noted.long_name = name;
  }
  VariableTable& variables = context_.variables;
  int entry = 0;
  for (int number = 1; number <= VariableTable::kEntries && entry == 0; ++number) {
    const auto& stored = variables.Entry(number).name;
    if (stored == name || stored.empty()) entry = number;
  }
  if (entry == 0) {
    context_.Fail(kTooManyVariablesMessage);
    return;
  }
  if (variables.Entry(entry).name.empty()) {
    variables.Entry(entry).name = name;
    variables.Entry(entry).value = Real();
  }
  item.kind = ItemKind::kVariable;
  item.code = static_cast<int16_t>(entry);
  item.value = Real();
}

void Conversion::PushConstant(std::string_view operand, RpnItem& item) {
  // A constant of the right form beyond the largest Real fails as a whole.
  const std::optional<Real> value =
      HasConstantForm(operand) ? DecimalValue(operand) : std::nullopt;
  if (!value) {
    context_.Fail(Quoted(operand, kIncorrectConstantWords).view());
    stopped_ = true;
  }
  item.kind = ItemKind::kConstant;
  item.code = 0;
  item.value = value.value_or(Real());
}

// The conversion skips the function number and its blanks, and with them
// anything typed directly in front of the name (2SIN(X), XSIN(Y)).
void Conversion::NoteTextBeforeFunction() {
  const int marker_start = position_ - 3;
  LongString& noted = context_.noted.text_before_function;
  if (operand_start_ >= marker_start || !noted.empty()) return;
  noted = text_.substr(static_cast<size_t>(operand_start_ - 1),
                       static_cast<size_t>(marker_start - operand_start_));
  noted.Append(FunctionText(pending_.code));
}

// Operators that once waited leave copies in the upper places; one of them
// could lie just behind a short output, so the end is marked explicitly.
void Conversion::CloseOutput() {
  if (!context_.noted.places_exceeded) {
    context_.rpn.Place(output_count_ + 1).kind = ItemKind::kEnd;
  }
}

bool Conversion::HasRoom() {
  if (context_.noted.places_exceeded) return false;
  const int waiting = kNoneWaiting - stack_top_;
  if (output_count_ + waiting + 1 > kMostPlaces) {
    context_.noted.places_exceeded = true;
    return false;
  }
  return true;
}

}  // namespace

void ConvertToRpn(CompilationContext& context) { Conversion(context).Run(); }

}  // namespace tarnwhistle
