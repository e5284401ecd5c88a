#ifndef TARNWHISTLE_MAIN_SOLVE_ONCE_H_
#define TARNWHISTLE_MAIN_SOLVE_ONCE_H_

#include <string>

#include "main/command_line.h"

namespace tarnwhistle {

// What one equation solved from the command line gives: the exit status
// (CommandLineStatus), and the texts for standard output and standard
// error, in whole lines.
struct OneShotResult {
  int status = kSolutionsFound;
  std::string output;
  std::string errors;
};

// Compiles options.equation with the program's compiler, gives the
// variables their -v values (PI its own), takes the unknown, searches
// options.range with the chosen search and lists the solutions, lowest
// first, one per line with 11 significant digits; with options.json, the
// answer as one JSON object instead. Nothing is written to a screen.
// Run-time errors pass through to the caller.
OneShotResult SolveOnce(const CommandLineOptions& options);

// A command line that ParseCommandLine refused (with the usage after an
// error of form), and a run-time error that ended SolveOnce, as written
// for either mode; with JSON asked for, an object with the status "error"
// goes to standard output as well.
OneShotResult RefusedCommandLine(const ParsedCommandLine& parsed);
OneShotResult RunTimeFailure(const CommandLineOptions& options, int error_number);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_SOLVE_ONCE_H_
