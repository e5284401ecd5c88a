#ifndef TARNWHISTLE_MAIN_DIALOGUE_PROGRAM_H_
#define TARNWHISTLE_MAIN_DIALOGUE_PROGRAM_H_

#include <cstdint>
#include <string_view>

#include "compiler/compiler.h"
#include "interface/console.h"
#include "interface/printer_stream.h"
#include "interface/tracer.h"
#include "main/command_line.h"
#include "main/dialogue/report.h"
#include "main/program_state.h"
#include "main/search_ending.h"
#include "numbers/bounded_string.h"
#include "solver/search.h"

namespace tarnwhistle {

// The main program on a console and a printer that are already set up.
class Program {
 public:
  // Of `options`, the dialogue reads the trace switch, the search and /g.
  Program(Console& console, PrinterStream& printer, const CommandLineOptions& options = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Shows the title screen and runs the equation dialogue until the user
  // ends it or the input ends. Run-time errors, a user break and an input
  // that ends at any other question pass through to the caller, which runs
  // the exit procedure, ReportDialogueEnd.
  void Run();

  const ProgramState& state() const { return state_; }
  const CommandLineOptions& options() const { return options_; }

 private:
  void StartUp();
  bool RunPass();
  bool ReadEquation();
  void ShowCompileError(std::string_view message);
  void UsePreviousRangeIfZero();
  void ShowSolutionList();
  bool ShowSolutionsAndMenu(const Tracer& tracer);
  void SearchThoroughly(const Tracer& tracer);
  void Search(SearchKind kind, const Tracer& tracer);
  NumberStyle Style() const;

  Console& console_;
  PrinterStream& printer_;
  const CommandLineOptions options_;
  ProgramState state_;
  SearchEnding ending_;  // what this pass's search says of its end
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_PROGRAM_H_
