#include "main/program.h"

#include <string>
#include <string_view>

#include "compiler/make_expression.h"
#include "interface/tracer.h"
#include "main/dialogue.h"
#include "main/error_exit.h"
#include "main/graph_screen.h"
#include "main/number_format.h"
#include "main/report.h"
#include "main/search_choice.h"
#include "main/title.h"
#include "main/upper_string.h"

namespace tarnwhistle {
namespace {

Program* running_program = nullptr;

constexpr std::string_view kTitleLine = "Tarnwhistle - General Purpose Equation Solver";
constexpr std::string_view kEquationPrompt = "Enter Equation : ";

void WriteHeading(Console& console) {
  console.ClearScreen();
  console.WriteLine(kTitleLine);
  console.EndLine();
}

}  // namespace

Program::Program(Console& console, PrinterStream& printer, const CommandLineOptions& options)
    : console_(console), printer_(printer), options_(options) {
  state_.TraceSwitch = options.trace_switch;
}

Program::~Program() {
  if (running_program == this) running_program = nullptr;
}

Program* Program::Running() { return running_program; }

void Program::Run() {
  StartUp();
  while (RunPass()) {
  }
}

void Program::StartUp() {
  state_.SavedExitProc = ExitProc();
  ExitProc() = ErrorExit;
  running_program = this;
  ShowTitle(console_);
  state_.PrevEquation = "";
  state_.PrevRange = {Real::FromInt(-10), Real::FromInt(10)};
}

// One equation; false when the user ends the loop. Once an equation has
// been read only Q ends it, whatever text the compiler leaves behind.
bool Program::RunPass() {
  if (!ReadEquation()) return false;
  state_.PrevEquation = state_.Equation;
  const Tracer tracer(console_, state_.TraceSwitch);
  if (const auto error = MakeExpression(state_.Equation, state_.Rpn, state_.Variables, tracer)) {
    state_.ErrorMessage = error->message;
    ShowCompileError();
    return true;
  }
  GetVariables(console_, state_.Variables, state_.UnknownIndex);
  GetRange(console_, state_.Variables, state_.UnknownIndex, state_.Range);
  UsePreviousRangeIfZero();
  state_.PrevRange = state_.Range;
  SearchForSolutions(options_.search, state_.Rpn, state_.Variables, state_.UnknownIndex,
                     state_.Range, state_.Solutions, tracer);
  return ShowSolutionsAndMenu();
}

// Reads the equation of this pass; false when the line is empty. SAME
// recalls the previous equation and redraws the prompt with it.
bool Program::ReadEquation() {
  WriteHeading(console_);
  console_.Write(kEquationPrompt);
  // The end of a script here, between two equations, ends the program as
  // an empty line does.
  state_.Equation = console_.ReadLineOrEnd().value_or("");
  if (state_.Equation.empty()) return false;
  if (UpperString(state_.Equation.view()) == "SAME") {
    state_.Equation = state_.PrevEquation;
    WriteHeading(console_);
    console_.Write(kEquationPrompt);
    console_.WriteLine(state_.Equation.view());
  }
  return true;
}

// The pause after a compile error; whatever is typed starts the next pass.
void Program::ShowCompileError() {
  console_.Write("Error : ");
  console_.WriteLine(state_.ErrorMessage.view());
  console_.EndLine();
  console_.WriteLine("  press <ENTER> to continue");
  state_.Answer = console_.ReadLine();
}

// A range of 0 and 0 (typed, or SAME) is the previous one; it is written
// over the range rows so the screen shows what is searched.
void Program::UsePreviousRangeIfZero() {
  if (state_.Range.Low != Real() || state_.Range.High != Real()) return;
  state_.Range = state_.PrevRange;
  console_.MoveCursor(1, console_.CurrentRow() - 2);
  console_.WriteLine("  Lowest Value : " + NumberText(state_.Range.Low));
  console_.ClearToEndOfRow();
  console_.WriteLine("  Higest Value : " + NumberText(state_.Range.High));
  console_.ClearToEndOfRow();
  console_.EndLine();
}

void Program::ShowSolutionList() {
  if (state_.Solutions.Count == 0) {
    console_.WriteLine("No Real Solutions for this Equation");
  } else {
    ShowSolutions(console_, state_.Solutions);
  }
}

// Lists the solutions and asks for P, Q or ENTER (or G, with /g); false
// after Q. A report that could not be printed says why and asks again, so
// that the user can mend the printer and press P once more. The graph
// returns to the list and the same menu.
bool Program::ShowSolutionsAndMenu() {
  ShowSolutionList();
  for (;;) {
    console_.EndLine();
    console_.Write(options_.graph ? " Enter P to print, G to graph, Q to quit "
                                  : " Enter P to print, Q to quit ");
    console_.Write("or <Enter> to continue : ");
    state_.Answer = console_.ReadLine();
    state_.Answer = UpperString(state_.Answer.view());
    if (state_.Answer == "Q") {
      state_.Equation = "";
      return false;
    }
    if (options_.graph && state_.Answer == "G") {
      ShowGraph(console_, state_);
      WriteHeading(console_);
      console_.WriteLine("Equation : " + std::string(state_.PrevEquation.view()));
      if (state_.Solutions.Count == 0) console_.EndLine();
      ShowSolutionList();
      continue;
    }
    if (state_.Answer != "P") return true;
    const std::string failure =
        PrintSolutions(printer_, state_.PrevEquation.view(), state_.Variables,
                       state_.UnknownIndex, state_.Solutions, state_.Range);
    if (failure.empty()) return true;
    console_.WriteLine(failure);
  }
}

void Program::NoteInputEnded(std::string_view question) { state_.InputEndedAt = question; }

}  // namespace tarnwhistle
