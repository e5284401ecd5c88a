#include "compiler/compiler_steps.h"
#include "compiler/text_builder.h"

namespace tarnwhistle {

// A minus sign at the start or just behind "(" negates; every other one
// subtracts, written as the addition of a negation.
void ScanChs(CompilationContext& context) {
  context.TraceEntry("ScanChs (");
  const std::string_view text = context.text.view();
  TextBuilder result;
  size_t at = 0;
  if (!text.empty() && text[0] == '-') {
    result.Append('!');
    at = 1;
  }
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '(') {
      result.Append('(');
      ++at;
      if (at < text.size()) result.Append(text[at] == '-' ? '!' : text[at]);
    } else if (c == '-') {
      result.Append("+!");
    } else {
      result.Append(c);
    }
  }
  context.text = result.text().view();
  if (result.cut()) context.RefuseTooLong();
}

}  // namespace tarnwhistle
