#include "compiler/make_expression.h"

#include "compiler/compilation_context.h"
#include "compiler/compiler_messages.h"
#include "compiler/compiler_steps.h"

namespace tarnwhistle {
namespace {

// "{" and "|" mark functions and the end for the conversion; typed, they
// would be taken for markers, so the first one is noted for refusal.
void NoteTypedMarker(CompilationContext& context) {
  for (const char c : context.text.view()) {
    if (c == '{' || c == '|') {
      context.typed_marker = c;
      return;
    }
  }
}

}  // namespace

void MakeExpression(LongString& equation, LongString& error_message, RpnExpression& rpn,
                    VariableTable& variables, const Tracer& tracer) {
  CompilationContext context(equation, error_message, rpn, variables, tracer);
  context.TraceEntry("MakeExpression ( ");
  for (RpnItem& item : rpn.Items) item.Kind = ItemKind::EndItem;
  for (VariableEntry& entry : variables.Entries) {
    entry.Name = "";
    entry.Value = Real();
  }

  PrepareString(context);
  if (context.text_too_long) return;
  CheckParn(context);
  if (context.status != 0) return;
  ScanChs(context);
  if (context.text_too_long) return;
  NoteTypedMarker(context);
  // An unknown function found here does not stop the conversion: it sets
  // the status back to 0, and its own messages replace this one.
  ScanFunction(context);
  if (context.text_too_long) return;
  ConvertToRpn(context);

  if (variables.Entry(1).Name.empty()) {
    error_message = kNoVariableMessage;
    context.status = 1;
    return;
  }
  if (error_message.empty()) CheckWellFormed(context);
}

}  // namespace tarnwhistle
