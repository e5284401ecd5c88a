/*
 * Copies the working text while counting parentheses, writes each "((" as "(1*(", so "((X))"
 * becomes "(1*(X))", and replaces the text only when the counts agree.
 */
#include <cstdint>

#include "compiler/compiler_messages.h"
#include "compiler/compiler_steps.h"
#include "compiler/text_builder.h"

namespace tarnwhistle {

void CheckParn(CompilationContext& context) {
  context.TraceEntry("CheckParn (");
  const std::string_view text = context.text.view();
  int16_t opening = 0;
  int16_t closing = 0;
  bool balanced = true;
  TextBuilder result;
  size_t position = 1;
  while (position <= text.size() && balanced) {
    const char c = text[position - 1];
    if (c == '(') {
      ++opening;
      // "((" would leave the conversion an operand-less parenthesis; "(1*("
      // gives the inner one something to multiply.
      const bool another_follows = position < text.size() && text[position] == '(';
      result.Append(another_follows ? "(1*" : "(");
    } else {
      if (c == ')') ++closing;
      result.Append(c);
    }
    // Equal totals are not enough: ")(" stops here at its first character, with 1 closed and 0
    // opened, so the comparison below finds them unequal.
    balanced = closing <= opening;
    ++position;
  }
  if (opening != closing) {
    context.error_message = kUnbalancedMessage;
    // One past the last character read: 3 for both "X)Y" and "(X".
    context.status = static_cast<int16_t>(position);
    return;
  }
  context.error_message = "";
  context.status = 0;
  context.text = result.text().view();
  if (result.cut()) context.RefuseTooLong();
}

}  // namespace tarnwhistle
