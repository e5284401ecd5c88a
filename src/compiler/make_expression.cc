#include "compiler/make_expression.h"

#include "compiler/compilation_context.h"
#include "compiler/compiler_messages.h"
#include "compiler/conversion.h"
#include "compiler/function_scan.h"
#include "compiler/text_preparation.h"
#include "compiler/well_formed.h"

namespace tarnwhistle {
namespace {

// Every item place ends the expression and every entry is free: no name,
// value 0.
void Clear(RpnExpression& rpn, VariableTable& variables) {
  for (RpnItem& item : rpn.items) item.kind = ItemKind::kEnd;
  for (VariableEntry& entry : variables.entries) {
    entry.name = "";
    entry.value = Real();
  }
}

}  // namespace

Result<void, CompileError> MakeExpression(LongString& equation, RpnExpression& rpn,
                                          VariableTable& variables, const Tracer& tracer) {
  CompilationContext context(equation, rpn, variables, tracer);
  context.TraceEntry("MakeExpression ( ");
  Clear(rpn, variables);
  // Each step hands its working text to the next, unless it found an error.
  for (const auto step : {PrepareString, CheckParentheses, MarkNegations, ScanFunction}) {
    step(context);
    if (context.error) return Failure(*context.error);
  }
  ConvertToRpn(context);
  // When several things are wrong: no variable outweighs the conversion's
  // error, which outweighs the faults noted on the way and the shape.
  if (variables.Entry(1).name.empty()) return Failure(CompileError{kNoVariableMessage});
  if (context.error) return Failure(*context.error);
  if (auto fault = context.noted.First()) return Failure(*fault);
  return CheckWellFormed(context);
}

}  // namespace tarnwhistle
