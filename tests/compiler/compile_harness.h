#ifndef TARNWHISTLE_TESTS_COMPILER_COMPILE_HARNESS_H_
#define TARNWHISTLE_TESTS_COMPILER_COMPILE_HARNESS_H_

#include <cstdio>
#include <string>
#include <string_view>

#include "compiler/function_table.h"
#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "support/memory_console.h"

namespace tarnwhistle {

// One call of MakeExpression with its records, and the trace it wrote.
struct Compiled {
  MemoryConsole console;
  LongString equation;
  LongString message;  // the error's; empty when the equation compiled
  RpnExpression rpn;
  VariableTable variables;

  Compiled() = default;
  explicit Compiled(std::string_view text, std::string_view trace_switch = "") {
    Compile(text, trace_switch);
  }

  void Compile(std::string_view text, std::string_view trace_switch = "") {
    equation = text;
    const Tracer tracer(console, TraceModeOf(trace_switch));
    const auto compiled = MakeExpression(equation, rpn, variables, tracer);
    message = compiled ? LongString() : compiled.error().message;
  }

  // The items up to the first end item, blank-separated: names for
  // variables, %g for constants, the operator character, the function's
  // three letters.
  std::string Items() const {
    std::string text;
    for (int place = 1; place <= RpnExpression::kPlaces; ++place) {
      const RpnItem& item = rpn.Place(place);
      if (item.kind == ItemKind::kEnd) break;
      if (!text.empty()) text += ' ';
      text += ItemText(item);
    }
    return text;
  }

  std::string ItemText(const RpnItem& item) const {
    switch (item.kind) {
      case ItemKind::kVariable:
        return variables.Entry(item.code).name.str();
      case ItemKind::kConstant: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", item.value.ToDouble());
        return buffer;
      }
      case ItemKind::kFunction:
        return std::string(FunctionText(item.code).substr(0, 3));
      case ItemKind::kOperator:
        return std::string(1, "?-+*/!?^"[item.code & 7]);
      case ItemKind::kEnd:
        break;
    }
    return "end";
  }

  int UsedEntries() const {
    int used = 0;
    while (used < VariableTable::kEntries && !variables.Entry(used + 1).name.empty()) ++used;
    return used;
  }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_COMPILER_COMPILE_HARNESS_H_
