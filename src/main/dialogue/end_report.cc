/*
 * Writes the closing text of a dialogue that has ended. ReportDialogueEnd passes the exit code,
 * the equation and the trace mode to WriteEndReport, which has EndMessageFor turn the code into a
 * message and a class. The class picks the layout: equation, error and advice for a fault, a
 * single line for ended input or a normal end. A run-time error adds one more line with its number
 * and source position.
 */
#include "main/dialogue/end_report.h"

#include <string>

namespace tarnwhistle {
namespace {

void WriteErrorLines(Console& console, std::string_view typed_equation,
                     std::string_view message) {
  console.Write("Equation : ");
  console.WriteLine(typed_equation);
  console.EndLine();
  console.Write("    Error : ");
  console.WriteLine(message);
  console.EndLine();
  console.EndLine();
}

void WriteArithmeticNotice(Console& console) {
  console.WriteLine("An arithmetic error has occurred that I could not trap.");
  console.WriteLine("Please look over the equation and see where any calculation");
  console.WriteLine("may have exceeded +/- 10^38 by multiplication, division,");
  console.WriteLine("exponentiation or within one of the functions.");
}

void WriteFatalNotice(Console& console) {
  console.WriteLine("A fatal program error has occurred. If it has occurred several times,");
  console.WriteLine("please fill out a program error report with the equation and the error");
  console.WriteLine("line above, and send it to the people who look after Tarnwhistle.");
}

void WriteClosingNotice(Console& console) {
  console.WriteLine("Thank you for using Tarnwhistle - General Purpose Equation Solver.");
}

void WriteInputEnded(Console& console, std::string_view message, std::string_view question) {
  // With a question such as X : the line reads: The input ended at "X : ". Without one the message
  // just gets its full stop.
  if (question.empty()) {
    console.WriteLine(std::string(message) + ".");
  } else {
    console.WriteLine(std::string(message) + " at \"" + std::string(question) + "\".");
  }
}

// The file name without its folders: the closing line names the source file.
const char* BaseName(const char* path) {
  // Moves past each slash in turn and so ends after the last one: "src/main/a.cc" gives "a.cc",
  // and a path without a slash comes back whole. The result points into the given path, so it
  // lives no longer than that.
  const char* base = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '/') base = c + 1;
  }
  return base;
}

std::string RuntimeErrorLine(const RunError& error) {
  return "Runtime error " + std::to_string(error.number) + " at " + BaseName(error.where.file) +
         ":" + std::to_string(error.where.line) + ".";
}

}  // namespace

void WriteEndReport(Console& console, int exit_code, std::string_view typed_equation,
                    TraceMode trace_mode, std::string_view input_ended_at) {
  if (trace_mode == TraceMode::kOff) console.ClearScreen();
  // Held in a local because the views passed on below refer to its message.
  const EndMessage end = EndMessageFor(exit_code);
  switch (end.end_class) {
    case EndClass::Arithmetic:
      WriteErrorLines(console, typed_equation, end.message.view());
      WriteArithmeticNotice(console);
      break;
    case EndClass::Fatal:
      WriteErrorLines(console, typed_equation, end.message.view());
      WriteFatalNotice(console);
      break;
    case EndClass::None:
      WriteClosingNotice(console);
      return;
    case EndClass::InputEnded:
      WriteInputEnded(console, end.message.view(), input_ended_at);
      return;
  }
  // Reached after the two fault reports; the other classes have returned without these blank
  // lines.
  console.EndLine();
  console.EndLine();
}

void ReportDialogueEnd(Console& console, const ProgramState& state, const DialogueEnd& end) {
  WriteEndReport(console, end.exit_code, state.typed_equation.view(), state.trace_mode,
                 end.input_ended_at);
  // Has to follow the report, which may clear the screen and would wipe this line out.
  if (end.error) console.WriteLine(RuntimeErrorLine(*end.error));
}

}  // namespace tarnwhistle
