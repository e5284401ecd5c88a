/*
 * Picks one message from the noted faults and writes the trace line of a step; neither changes the
 * context.
 */
#include "compiler/compilation_context.h"

#include <string>

#include "compiler/compiler_messages.h"

namespace tarnwhistle {

std::optional<CompileError> NotedFaults::First() const {
  if (!unknown_function.empty()) {
    return CompileError{Quoted(unknown_function.view(), kUnknownFunctionWords)};
  }
  if (typed_marker != 0) {
    // The length of 1 is given because a lone char has no terminator.
    return CompileError{Quoted(std::string_view(&typed_marker, 1), kReservedCharacterWords)};
  }
  if (places_exceeded) return CompileError{kTooManyItemsMessage};
  if (!text_before_function.empty()) {
    return CompileError{Quoted(text_before_function.view(), kTextBeforeFunctionWords)};
  }
  if (!long_name.empty()) return CompileError{Quoted(long_name.view(), kLongNameWords)};
  return std::nullopt;
}

void CompilationContext::TraceEntry(std::string_view prefix) const {
  // Leaves before the line is built, so untraced compilations skip the string work.
  if (!tracer.Tracing()) return;
  std::string line(prefix);
  line += text.view();
  line += ')';
  tracer.Line(line);
}

}  // namespace tarnwhistle
