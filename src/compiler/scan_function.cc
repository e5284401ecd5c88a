#include <array>
#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/compiler_steps.h"
#include "compiler/function_table.h"

namespace tarnwhistle {
namespace {

bool IsOperator(char c) { return std::string_view("+-*/^!").find(c) != std::string_view::npos; }

// Overwrites every function name with its number, right-aligned in three
// characters, and "{": the text keeps its length.
void ReplaceFunctionNames(LongString& text) {
  std::array<char, LongString::kCapacity> chars;
  const size_t length = text.size();
  text.view().copy(chars.data(), length);
  const std::string_view view(chars.data(), length);
  for (int number = 1; number <= kFunctionCount; ++number) {
    const std::string_view name = FunctionText(number);
    for (size_t at = view.find(name); at != std::string_view::npos; at = view.find(name)) {
      chars[at] = ' ';
      chars[at + 1] = number < 10 ? ' ' : static_cast<char>('0' + number / 10);
      chars[at + 2] = static_cast<char>('0' + number % 10);
      chars[at + 3] = '{';
    }
  }
  text = view;
}

// The text from behind the nearest operator before the "(" at `position`
// (or from the start) up to and including that "(".
std::string_view QuotedPart(std::string_view text, size_t position) {
  size_t start = 1;
  for (size_t at = position - 1; at >= 1; --at) {
    if (IsOperator(text[at - 1])) {
      start = at + 1;
      break;
    }
  }
  return text.substr(start - 1, position - start + 1);
}

}  // namespace

void ScanFunction(CompilationContext& context) {
  context.TraceEntry("ScanFunction (");
  ReplaceFunctionNames(context.text);

  // A "(" must stand behind an operator: behind a name it is an unknown
  // function, behind a number or ")" a missing "*".
  const std::string_view text = context.text.view();
  context.status = 0;
  for (size_t position = 2; position <= text.size() && context.status == 0; ++position) {
    if (text[position - 1] == '(' && !IsOperator(text[position - 2])) {
      context.status = static_cast<int16_t>(position);
    }
  }
  if (context.status > 0) {
    context.error_message = QuotedPart(text, static_cast<size_t>(context.status));
    context.error_message.Append(kUnknownFunctionWords);
  }

  // Without its end marker the conversion would never finish the last
  // operand or the pending operators.
  if (context.text.size() == LongString::kCapacity) {
    context.RefuseTooLong();
    return;
  }
  context.text.Append("|");
}

}  // namespace tarnwhistle
