#include "main/dialogue/end_report.h"

#include <string>

#include "interface/input_ended.h"
#include "numbers/real_text.h"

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
  if (question.empty()) {
    console.WriteLine(std::string(message) + ".");
  } else {
    console.WriteLine(std::string(message) + " at \"" + std::string(question) + "\".");
  }
}

EndMessage MakeEndMessage(std::string_view message, EndClass end_class) {
  EndMessage end;
  end.message = message;
  end.end_class = end_class;
  return end;
}

// The file name without its folders: the closing line names the source file.
const char* BaseName(const char* path) {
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

EndMessage EndMessageFor(int exit_code) {
  if (exit_code == kInputEndedExitCode) {
    return MakeEndMessage("The input ended", EndClass::InputEnded);
  }
  if (exit_code >= 1 && exit_code <= 199) {
    return MakeEndMessage("Unknown Program Error # " + IntegerText(exit_code, 4), EndClass::Fatal);
  }
  switch (exit_code) {
    case 200: return MakeEndMessage("Division by Zero", EndClass::Arithmetic);
    case 201: return MakeEndMessage("Number out of Range", EndClass::Arithmetic);
    case 202: return MakeEndMessage("Stack Overflow Error", EndClass::Fatal);
    case 203: return MakeEndMessage("Heap Overflow Error", EndClass::Fatal);
    case 204: return MakeEndMessage("Bad Pointer Operation", EndClass::Fatal);
    case 205: return MakeEndMessage("Arithmetic Overflow", EndClass::Arithmetic);
    case 206: return MakeEndMessage("Arithmetic Underflow", EndClass::Arithmetic);
    case 207: return MakeEndMessage("Bad Arithmetic Operation", EndClass::Arithmetic);
    default: return {};
  }
}

std::string EndReason(int exit_code, std::string_view input_ended_at) {
  switch (exit_code) {
    case kInputEndedExitCode:
      if (input_ended_at.empty()) return "the input ended";
      return "the input ended at \"" + std::string(input_ended_at) + "\"";
    case kInputLineTooLong:
      return "a line of the input is longer than " + std::to_string(Console::kLineCapacity) +
             " characters, the most a line holds";
    case kConsoleReadFailed: return "the input could not be read";
    default:
      return "Runtime error " + std::to_string(exit_code) + ": " +
             EndMessageFor(exit_code).message.str();
  }
}

void WriteEndReport(Console& console, int exit_code, std::string_view typed_equation,
                    TraceMode trace_mode, std::string_view input_ended_at) {
  if (trace_mode == TraceMode::kOff) console.ClearScreen();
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
  console.EndLine();
  console.EndLine();
}

void ReportDialogueEnd(Console& console, const ProgramState& state, const DialogueEnd& end) {
  WriteEndReport(console, end.exit_code, state.typed_equation.view(), state.trace_mode,
                 end.input_ended_at);
  if (end.error) console.WriteLine(RuntimeErrorLine(*end.error));
}

}  // namespace tarnwhistle
