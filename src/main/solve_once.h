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
// first, one per line with 11 significant digits. Nothing is written to a
// screen. Run-time errors pass through to the caller.
OneShotResult SolveOnce(const CommandLineOptions& options);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_SOLVE_ONCE_H_
