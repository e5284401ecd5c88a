// The compiler under the fuzzer: the bytes are compiled as an equation
// text, once without and once with the trace, and what the rest of the
// program relies on is checked. Only a crash, a sanitizer report, a broken
// invariant (abort) or a hang is a fault; every input either compiles or
// gets a message.
//
// The test run gives it FUZZ_SECONDS (30). To fuzz longer by hand, in the
// sanitizer build:
//   build-asan/fuzz/make_expression_fuzz -max_total_time=3600 -timeout=10 \
//       -max_len=300 build-asan/fuzz/corpus-make_expression_fuzz \
//       fuzz/corpus/make_expression_fuzz
// and copy every input that found a fault into
// fuzz/corpus/make_expression_fuzz/, named for what it found.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
#include "interface/console.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "numbers/bounded_string.h"

namespace tarnwhistle {
namespace {

// Counts the trace lines; nothing is ever read.
class CountingConsole : public NullConsole {
 public:
  void EndLine() override { ++lines; }

  long lines = 0;
};

void Check(bool holds) {
  if (!holds) abort();
}

int UsedEntries(const VariableTable& variables) {
  int used = 0;
  while (used < VariableTable::kEntries && !variables.Entry(used + 1).name.empty()) ++used;
  return used;
}

// Entries 1 to n hold distinct names that begin with a letter, the rest are
// free, every value is 0.
void CheckVariables(const VariableTable& variables, int used) {
  for (int i = 1; i <= VariableTable::kEntries; ++i) {
    const VariableEntry& entry = variables.Entry(i);
    Check(entry.value == Real());
    if (i > used) {
      Check(entry.name.empty());
      continue;
    }
    Check(entry.name[0] >= 'A' && entry.name[0] <= 'Z');
    for (int j = 1; j < i; ++j) Check(!(variables.Entry(j).name == entry.name));
  }
}

int OperandsTaken(const RpnItem& item) {
  if (item.kind == ItemKind::kFunction) {
    Check(IsFunctionNumber(item.code));
    return 1;
  }
  Check(item.code == kAdd || item.code == kMultiply || item.code == kDivide ||
        item.code == kNegate || item.code == kPower);
  return OperatorArity(item.code);
}

// The items end with an end item within the 100 places, leave exactly one
// operand, and name the variables in the order of the table.
void CheckItems(const RpnExpression& rpn, int used) {
  int depth = 0;
  int highest_variable = 0;
  int place = 1;
  for (; place <= RpnExpression::kPlaces; ++place) {
    const RpnItem& item = rpn.Place(place);
    if (item.kind == ItemKind::kEnd) break;
    switch (item.kind) {
      case ItemKind::kVariable:
        Check(item.code >= 1 && item.code <= highest_variable + 1);
        if (item.code > highest_variable) highest_variable = item.code;
        Check(item.value == Real() && item.priority == 0);
        ++depth;
        break;
      case ItemKind::kConstant:
        Check(item.code == 0 && item.priority == 0);
        ++depth;
        break;
      default: {
        const int taken = OperandsTaken(item);
        Check(depth >= taken && item.priority > 0);
        depth += 1 - taken;
      }
    }
  }
  Check(place <= RpnExpression::kPlaces);
  Check(depth == 1);
  Check(highest_variable == used);
}

// One call of MakeExpression with its own records.
struct Compilation {
  Compilation(std::string_view text, std::string_view trace_switch) : equation(text) {
    const Tracer tracer(console, TraceModeOf(trace_switch));
    const auto made = MakeExpression(equation, rpn, variables, tracer);
    compiled = made.ok();
    if (!made) message = made.error().message;
  }

  CountingConsole console;
  LongString equation;
  bool compiled = false;
  LongString message;
  RpnExpression rpn;
  VariableTable variables;
};

void CompileAndCheck(std::string_view text) {
  const Compilation quiet(text, "");
  Check(quiet.console.lines == 0);
  Check(!quiet.equation.empty());
  Check(quiet.compiled || !quiet.message.empty());
  if (quiet.compiled) {
    const int used = UsedEntries(quiet.variables);
    Check(used >= 1);
    Check(quiet.equation[quiet.equation.size() - 1] == '|');
    CheckVariables(quiet.variables, used);
    CheckItems(quiet.rpn, used);
  }

  // The trace changes nothing but the screen.
  const Compilation traced(text, "/t");
  Check(traced.compiled == quiet.compiled && traced.message == quiet.message);
  Check(traced.equation == quiet.equation);
  Check(traced.console.lines >= 2);
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarnwhistle::CompileAndCheck(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
