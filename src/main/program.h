#ifndef TARNWHISTLE_MAIN_PROGRAM_H_
#define TARNWHISTLE_MAIN_PROGRAM_H_

#include <cstdint>
#include <string_view>

#include "compiler/rpn_expression.h"
#include "interface/console.h"
#include "interface/printer_stream.h"
#include "main/command_line.h"
#include "main/exit_hook.h"
#include "numbers/bounded_string.h"
#include "solver/search_range.h"
#include "solver/solution_list.h"

namespace tarnwhistle {

// Everything that lives longer than one call, owned by the main program and
// handed to the other parts as arguments.
struct ProgramState {
  BoundedString<4> Answer;  // the reply at the error pause and at the menu
  ExitProcedure SavedExitProc = nullptr;
  LongString Equation;      // as typed or recalled, then as the compiler left it
  LongString ErrorMessage;  // the last compile error, shown at the error pause
  LongString PrevEquation;  // the last equation exactly as typed or recalled
  SearchRange PrevRange;
  RpnExpression Rpn;
  SolutionList Solutions;
  tarnwhistle::TraceSwitch TraceSwitch;
  int16_t UnknownIndex = 1;
  SearchRange Range;
  VariableTable Variables;
  LongString InputEndedAt;  // the question at which the input ended, for ErrorExit
};

// The main program on a console and a printer that are already set up.
class Program {
 public:
  // Of `options`, the dialogue reads the trace switch, the search and /g.
  Program(Console& console, PrinterStream& printer, const CommandLineOptions& options = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Installs ErrorExit, shows the title screen and runs the equation
  // dialogue until the user ends it or the input ends. Run-time errors, a
  // user break and an input that ends at any other question pass through to
  // the caller, which runs the exit procedures.
  void Run();

  // The top-level handler tells the exit procedure where the input ended.
  void NoteInputEnded(std::string_view question);

  // The program whose ErrorExit is installed, if any.
  static Program* Running();

  Console& console() const { return console_; }
  const ProgramState& state() const { return state_; }
  const CommandLineOptions& options() const { return options_; }

 private:
  void StartUp();
  bool RunPass();
  bool ReadEquation();
  void ShowCompileError();
  void UsePreviousRangeIfZero();
  void ShowSolutionList();
  bool ShowSolutionsAndMenu();

  Console& console_;
  PrinterStream& printer_;
  const CommandLineOptions options_;
  ProgramState state_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_PROGRAM_H_
