#include <optional>

#include "compiler/compiler_messages.h"
#include "compiler/constant_text.h"
#include "compiler/conversion.h"
#include "numbers/decimal.h"

namespace tarnwhistle {
namespace {

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

constexpr size_t kNameLength = 5;

}  // namespace

void Conversion::PushInStack() {
  context_.tracer.Line("PushInStack");
  const std::string_view operand = text_.substr(static_cast<size_t>(operand_start_ - 1),
                                                static_cast<size_t>(position_ - operand_start_));
  // Beyond 99 places the operands are still read, so that their messages
  // (and the variables, for the test of none) come out as for a short
  // equation; they just are not stored.
  RpnItem unstored;
  RpnItem& item = HasRoom() ? context_.rpn.Place(++output_count_) : unstored;
  item.Priority = 0;
  if (IsLetter(operand.front())) {
    PushVariable(operand, item);
  } else {
    PushConstant(operand, item);
  }
}

// A name is stored cut to 5 characters, so a longer one would take a new
// entry at each occurrence, and ALPHA1 and ALPHA2 would share a name: it is
// noted here and refused once the rest has compiled.
void Conversion::PushVariable(std::string_view name, RpnItem& item) {
  if (name.size() > kNameLength && context_.long_name.empty()) context_.long_name = name;
  VariableTable& variables = context_.variables;
  int entry = 0;
  for (int number = 1; number <= VariableTable::kEntries && entry == 0; ++number) {
    const auto& stored = variables.Entry(number).Name;
    if (stored == name || stored.empty()) entry = number;
  }
  if (entry == 0) {
    context_.error_message = kTooManyVariablesMessage;
    return;
  }
  if (variables.Entry(entry).Name.empty()) {
    variables.Entry(entry).Name = name;
    variables.Entry(entry).Value = Real();
  }
  item.Kind = ItemKind::VarItem;
  item.Code = static_cast<int16_t>(entry);
  item.Value = Real();
}

void Conversion::PushConstant(std::string_view operand, RpnItem& item) {
  const size_t misfit = ConstantMisfit(operand);
  const std::optional<Real> value = misfit == 0 ? DecimalValue(operand) : std::nullopt;
  if (!value) {
    // A constant of the right form beyond the largest Real fails as a whole.
    context_.status = static_cast<int16_t>(misfit == 0 ? 1 : misfit);
    context_.error_message = operand;
    context_.error_message.Append(kIncorrectConstantWords);
  }
  item.Kind = ItemKind::ConstItem;
  item.Code = 0;
  item.Value = value.value_or(Real());
}

}  // namespace tarnwhistle
