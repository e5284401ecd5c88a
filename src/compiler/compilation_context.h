#ifndef TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_
#define TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_

#include <optional>
#include <string_view>

#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "numbers/bounded_string.h"

namespace tarnwhistle {

// Faults noticed on the way that are told only when nothing graver is
// wrong: when the conversion has found no error and the equation names a
// variable. The first of each kind is kept; they are told in this order.
struct NotedFaults {
  LongString unknown_function;      // the text up to a "(" behind a non-operator
  char typed_marker = 0;            // a typed "{" or "|"
  bool places_exceeded = false;     // items and pending operators beyond 99
  LongString text_before_function;  // e.g. "2SIN(" for 2SIN(X)
  LongString long_name;             // the first name over 5 characters

  // The message of the first fault in the order above, if any.
  std::optional<CompileError> First() const;
};

// What the steps of one compilation share: the caller's records, the
// working text they rewrite in turn, and what is wrong with the equation.
struct CompilationContext {
  CompilationContext(LongString& equation, RpnExpression& expression, VariableTable& table,
                     const Tracer& trace)
      : text(equation), rpn(expression), variables(table), tracer(trace) {}

  LongString& text;
  RpnExpression& rpn;
  VariableTable& variables;
  const Tracer& tracer;

  // The error a step found. Before the conversion it ends the compilation;
  // the conversion's own (a 21st variable, an incorrect constant) give way
  // only to an equation without any variable.
  std::optional<CompileError> error;
  NotedFaults noted;

  // Writes "<prefix><text>)" when tracing, the line every step starts with.
  void TraceEntry(std::string_view prefix) const;
  void Fail(std::string_view message) { error = CompileError{message}; }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_COMPILATION_CONTEXT_H_
