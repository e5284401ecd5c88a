#include "compiler/compilation_context.h"

#include <string>

#include "compiler/compiler_messages.h"

namespace tarnwhistle {

void CompilationContext::TraceEntry(std::string_view prefix) const {
  if (!tracer.Tracing()) return;
  std::string line(prefix);
  line += text.view();
  line += ')';
  tracer.Line(line);
}

void CompilationContext::RefuseTooLong() {
  text_too_long = true;
  error_message = kTooLongMessage;
  status = static_cast<int16_t>(LongString::kCapacity + 1);
}

}  // namespace tarnwhistle
