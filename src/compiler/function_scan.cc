#include "compiler/function_scan.h"

#include <array>
#include <string_view>

#include "compiler/compiler_messages.h"
#include "compiler/function_table.h"
#include "compiler/working_text.h"

namespace tarnwhistle {
namespace {

// Typed, "{" and "|" would be taken for the markers, so the first one is
// noted for refusal before the markers are written.
void NoteTypedMarker(CompilationContext& context) {
  for (const char c : context.text.view()) {
    if (c == kFunctionMarker || c == kEndMarker) {
      context.noted.typed_marker = c;
      return;
    }
  }
}

// Overwrites every function name with its number, right-aligned in three
// characters, and the marker: the text keeps its length.
void ReplaceFunctionNames(LongString& text) {
  std::array<char, LongString::kCapacity> chars;
  const size_t length = text.size();
  text.view().copy(chars.data(), length);
  const std::string_view view(chars.data(), length);
  for (int number = 1; number <= kFunctionCount; ++number) {
    const std::string_view name = FunctionText(number);
    for (size_t at = view.find(name); at != std::string_view::npos; at = view.find(name)) {
      chars[at] = ' ';
      chars[at + 1] = number < 10 ? ' ' : static_cast<char>('0' + number / 10);
      chars[at + 2] = static_cast<char>('0' + number % 10);
      chars[at + 3] = kFunctionMarker;
    }
  }
  text = view;
}

// The place (from 0) of the first "(" that stands behind something other
// than an operator, or npos. A "(" in the first place is never one.
size_t MisplacedParenthesis(std::string_view text) {
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == '(' && !IsOperator(text[at - 1])) return at;
  }
  return std::string_view::npos;
}

// The text from behind the nearest operator before the "(" at `at` (or
// from the start) up to and including that "(".
std::string_view QuotedPart(std::string_view text, size_t at) {
  size_t start = at;
  while (start > 0 && !IsOperator(text[start - 1])) --start;
  return text.substr(start, at - start + 1);
}

}  // namespace

void ScanFunction(CompilationContext& context) {
  context.TraceEntry("ScanFunction (");
  NoteTypedMarker(context);
  ReplaceFunctionNames(context.text);

  // A "(" must stand behind an operator: behind a name it is an unknown
  // function, behind a number or ")" a missing "*".
  const size_t misplaced = MisplacedParenthesis(context.text.view());
  if (misplaced != std::string_view::npos) {
    context.noted.unknown_function = QuotedPart(context.text.view(), misplaced);
  }

  // Without its end marker the conversion would never finish the last
  // operand or the waiting operators.
  if (context.text.size() == LongString::kCapacity) {
    context.Fail(kTooLongMessage);
    return;
  }
  context.text.Append(std::string_view(&kEndMarker, 1));
}

}  // namespace tarnwhistle
