#include "compiler/text_preparation.h"

#include <cstdint>
#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/working_text.h"
#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

// The new text a step builds before it replaces the working text: cut at
// 255 characters like any LongString, but it remembers that something was
// cut.
class TextBuilder {
 public:
  void Append(std::string_view piece) {
    if (piece.size() > LongString::kCapacity - text_.size()) cut_ = true;
    text_.Append(piece);
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  // Replaces the working text, or refuses the equation if it was cut.
  void ReplaceText(CompilationContext& context) const {
    context.text = text_;
    if (cut_) context.Fail(kTooLongMessage);
  }

 private:
  LongString text_;
  bool cut_ = false;
};

}  // namespace

void PrepareString(CompilationContext& context) {
  context.TraceEntry("PrepareString (");
  TextBuilder result;
  bool has_equals = false;
  for (const char c : context.text.view()) {
    if (c == '=') {
      result.Append("-(");
      has_equals = true;
    } else if (c != ' ') {
      result.Append(UpperCase(c));
    }
  }
  // Every "=" opens a parenthesis but one ")" closes them: a second "="
  // leaves the text unbalanced for CheckParentheses to report.
  if (has_equals) result.Append(')');
  result.ReplaceText(context);
}

void CheckParentheses(CompilationContext& context) {
  context.TraceEntry("CheckParn (");
  const std::string_view text = context.text.view();
  int16_t opening = 0;
  int16_t closing = 0;
  TextBuilder result;
  // A ")" that closes more than has been opened ends the scan: the counts
  // can no longer agree.
  for (size_t at = 0; at < text.size() && closing <= opening; ++at) {
    const char c = text[at];
    if (c == '(') {
      ++opening;
      // "((" would leave the conversion an operand-less parenthesis; "(1*("
      // gives the inner one something to multiply.
      const bool another_follows = at + 1 < text.size() && text[at + 1] == '(';
      result.Append(another_follows ? "(1*" : "(");
    } else {
      if (c == ')') ++closing;
      result.Append(c);
    }
  }
  if (opening != closing) {
    context.Fail(kUnbalancedMessage);
    return;
  }
  result.ReplaceText(context);
}

// A minus sign at the start or just behind "(" negates; every other one
// subtracts, written as the addition of a negation.
void MarkNegations(CompilationContext& context) {
  context.TraceEntry("ScanChs (");
  const std::string_view text = context.text.view();
  TextBuilder result;
  size_t at = 0;
  if (!text.empty() && text[0] == '-') {
    result.Append(kNegation);
    at = 1;
  }
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '(') {
      result.Append('(');
      ++at;
      if (at < text.size()) result.Append(text[at] == '-' ? kNegation : text[at]);
    } else if (c == '-') {
      result.Append('+');
      result.Append(kNegation);
    } else {
      result.Append(c);
    }
  }
  result.ReplaceText(context);
}

}  // namespace tarnwhistle
