#include "main/dialogue/program.h"

#include <optional>
#include <string>
#include <string_view>

#include "compiler/compiler.h"
#include "interface/tracer.h"
#include "main/dialogue/dialogue.h"
#include "main/dialogue/help_screen.h"
#include "main/dialogue/report.h"
#include "main/dialogue/title.h"
#include "main/graph/graph_screen.h"
#include "main/upper_string.h"
#include "numbers/bounded_string.h"
#include "numbers/real_text.h"
#include "solver/search.h"

namespace tarnwhistle {
namespace {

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
  state_.trace_mode = options.trace_mode;
}

void Program::Run() {
  StartUp();
  while (RunPass()) {
  }
}

void Program::StartUp() {
  console_.SetHelpScreen(HelpScreen());
  ShowTitle(console_);
  state_.typed_equation = "";
  state_.prev_range = {Real::FromInt(-10), Real::FromInt(10)};
}

// One equation; false when the user ends the loop. Once an equation has
// been read only Q ends it, whatever text the compiler leaves behind.
bool Program::RunPass() {
  if (!ReadEquation()) return false;
  state_.typed_equation = state_.equation;
  const Tracer tracer(console_, state_.trace_mode);
  if (const auto compiled = MakeExpression(state_.equation, state_.rpn, state_.variables, tracer);
      !compiled) {
    ShowCompileError(compiled.error().message.view());
    return true;
  }
  GetVariables(console_, state_.variables, state_.unknown_index);
  GetRange(console_, state_.variables, state_.unknown_index, state_.range);
  UsePreviousRangeIfZero();
  state_.prev_range = state_.range;
  Search(options_.search, tracer);
  return ShowSolutionsAndMenu(tracer);
}

// Reads the equation of this pass; false when the line is empty. SAME
// recalls the previous equation and redraws the prompt with it.
bool Program::ReadEquation() {
  WriteHeading(console_);
  console_.Write(kEquationPrompt);
  // The end of a script here, between two equations, ends the program as
  // an empty line does.
  console_.NameHistory(Console::kEquationHistory);
  console_.NameCompletions(EquationCompletions());
  state_.equation = console_.ReadLineOrEnd().value_or("");
  if (state_.equation.empty()) return false;
  if (UpperString(state_.equation.view()) == "SAME") {
    state_.equation = state_.typed_equation;
    WriteHeading(console_);
    console_.Write(kEquationPrompt);
    console_.WriteLine(state_.equation.view());
  }
  return true;
}

// The pause after a compile error; whatever is typed starts the next pass.
// A hint, where there is one, takes the empty row under the message.
void Program::ShowCompileError(std::string_view message) {
  console_.Write("Error : ");
  console_.WriteLine(message);
  const std::optional<std::string> hint = CompileHint(message, state_.typed_equation.view());
  console_.WriteLine(hint ? "        " + *hint : "");
  console_.WriteLine("  press <ENTER> to continue");
  console_.ReadLine();
}

// A range of 0 and 0 (typed, or SAME) is the previous one; it is written
// over the range rows so the screen shows what is searched. "Higest", and
// the single blank before each colon, are deliberate: users' transcripts
// carry these labels, which differ from the prompts.
void Program::UsePreviousRangeIfZero() {
  if (state_.range.low != Real() || state_.range.high != Real()) return;
  state_.range = state_.prev_range;
  console_.MoveCursor(1, console_.CurrentRow() - 2);
  console_.WriteLine("  Lowest Value : " + NumberText(state_.range.low));
  console_.ClearToEndOfRow();
  console_.WriteLine("  Higest Value : " + NumberText(state_.range.high));
  console_.ClearToEndOfRow();
  console_.EndLine();
}

// The search, then what it says of its end under the progress line; that
// notice is said once, where the list is shown again after the graph.
void Program::Search(SearchKind kind, const Tracer& tracer) {
  state_.searched = kind;
  state_.search = SearchForSolutions(kind, state_.problem(), tracer);
  ending_ = EndingOf(state_.search);
  for (const std::string& line : ending_.notice) console_.WriteLine(line);
}

void Program::ShowSolutionList() {
  if (state_.search.solutions.count == 0) {
    console_.WriteLine("No Real Solutions for this Equation");
  } else {
    ShowSolutions(console_, state_.search.solutions, Style());
  }
  for (const std::string& line : ending_.under_list) console_.WriteLine(line);
}

// Redraws the pass's screen below the title and the equation, as the graph
// does, and searches the same equation, values and range as /a would.
void Program::SearchThoroughly(const Tracer& tracer) {
  WriteHeading(console_);
  console_.WriteLine("Equation : " + std::string(state_.typed_equation.view()));
  console_.EndLine();
  Search(SearchKind::kThorough, tracer);
  ShowSolutionList();
}

// Lists the solutions and asks for P, Q or ENTER (or G, with /g); false
// after Q. A report that could not be printed says why and asks again, so
// that the user can mend the printer and press P once more. The graph
// returns to the list and the same menu. Under a hint line, A searches
// thoroughly and shows that list with the same menu.
bool Program::ShowSolutionsAndMenu(const Tracer& tracer) {
  ShowSolutionList();
  for (;;) {
    console_.EndLine();
    console_.Write(MenuLine(ending_, options_.graph));
    // Only the first four characters count: PRINT is not P.
    const BoundedString<4> answer(UpperString(console_.ReadLine()));
    if (answer == "Q") {
      state_.equation = "";
      return false;
    }
    if (ending_.offers_thorough_search && answer == "A") {
      SearchThoroughly(tracer);
      continue;
    }
    if (options_.graph && answer == "G") {
      ShowGraph(console_, state_);
      WriteHeading(console_);
      console_.WriteLine("Equation : " + std::string(state_.typed_equation.view()));
      if (state_.search.solutions.count == 0) console_.EndLine();
      ShowSolutionList();
      continue;
    }
    if (answer != "P") return true;
    const Result<void> printed =
        PrintSolutions(printer_, state_.typed_equation.view(), state_.problem(),
                       state_.search.solutions, Style(), ending_.under_list);
    if (printed) return true;
    console_.WriteLine(printed.error());
  }
}

// The thorough search's numbers have 10 digits.
NumberStyle Program::Style() const {
  const bool thorough = state_.searched == SearchKind::kThorough;
  return {thorough, console_.IsUtf8()};
}

}  // namespace tarnwhistle
