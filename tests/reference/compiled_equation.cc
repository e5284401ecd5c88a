/*
 * Compiles an equation's text with the program's own compiler, then fills in the resulting
 * variable table: the given values first, then PI, the unknown's slot last. The first step that
 * fails returns its reason, and no partly filled equation gets out.
 */
#include "reference/compiled_equation.h"

#include "compiler/make_expression.h"
#include "compiler/variable_rules.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "main/constant_value.h"

namespace tarnwhistle::reference {

std::optional<Real> ValueOfText(const std::string& text) {
  const Result<Real> value = ConstantValue(text);
  return value ? std::optional<Real>(*value) : std::nullopt;
}

Result<CompiledEquation> CompileEquation(const std::string& text,
                                         const std::vector<GivenText>& values,
                                         const std::string& unknown) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  CompiledEquation compiled;
  LongString equation(text);
  if (const auto made = MakeExpression(equation, compiled.rpn, compiled.variables, tracer); !made) {
    return Failure("does not compile: " + made.error().message.str());
  }
  // Entries count from 1, which leaves 0 to mean that no entry has the name.
  const auto entry_named = [&](const std::string& name) -> int {
    for (int entry = 1; entry <= VariableCount(compiled.variables); ++entry) {
      if (compiled.variables.Entry(entry).name == name) return entry;
    }
    return 0;
  };
  // A name given twice keeps its last value; a name without an entry is an error, not ignored.
  for (const auto& [name, value_text] : values) {
    const int entry = entry_named(name);
    const std::optional<Real> value = ValueOfText(value_text);
    if (entry == 0 || !value) {
      return Failure("no entry or no value for " + name + "=" + value_text);
    }
    compiled.variables.Entry(entry).value = *value;
  }
  GivePiItsValue(compiled.variables);
  compiled.unknown = static_cast<int16_t>(entry_named(unknown));
  if (compiled.unknown == 0) {
    return Failure("no unknown " + unknown);
  }
  // Comes last, so that a value given above for the unknown does not stay in its slot.
  compiled.variables.Entry(compiled.unknown).value = Real();
  return compiled;
}

}  // namespace tarnwhistle::reference
