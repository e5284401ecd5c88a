#ifndef TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_
#define TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_

#include <cstdint>
#include <string_view>

#include "compiler/rpn_expression.h"
#include "numbers/bounded_string.h"
#include "platform/tracer.h"

namespace tarnwhistle {

// What the steps of one compilation share: the caller's records, the
// working text they rewrite in turn, and the status (0: no error so far).
struct CompilationContext {
  CompilationContext(LongString& equation, LongString& message, RpnExpression& expression,
                     VariableTable& table, const Tracer& trace)
      : text(equation), error_message(message), rpn(expression), variables(table), tracer(trace) {}

  LongString& text;
  LongString& error_message;
  RpnExpression& rpn;
  VariableTable& variables;
  const Tracer& tracer;
  int16_t status = 0;

  // A step had to cut the working text; nothing after it can be trusted.
  bool text_too_long = false;

  // Faults noticed on the way that are reported only when the equation
  // would otherwise have compiled (the first of each kind is kept).
  char typed_marker = 0;           // a typed "{" or "|"
  bool places_exceeded = false;    // items and pending operators beyond 99
  LongString text_before_function;  // e.g. "2SIN(" for 2SIN(X)
  LongString long_name;             // the first name over 5 characters

  // Writes "<prefix><text>)" when tracing, the line every step starts with.
  void TraceEntry(std::string_view prefix) const;
  // Sets the message and stops the compilation: the working text was cut.
  void RefuseTooLong();
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_
