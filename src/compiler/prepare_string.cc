#include "compiler/compiler_steps.h"
#include "compiler/text_builder.h"

namespace tarnwhistle {
namespace {

// Only a to z: every other byte, whatever the locale, stays as typed.
char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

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
  // leaves the text unbalanced for CheckParn to report.
  if (has_equals) result.Append(')');
  context.text = result.text().view();
  if (result.cut()) context.RefuseTooLong();
}

}  // namespace tarnwhistle
