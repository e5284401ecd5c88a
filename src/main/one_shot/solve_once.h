#ifndef TARNWHISTLE_MAIN_ONE_SHOT_SOLVE_ONCE_H_
#define TARNWHISTLE_MAIN_ONE_SHOT_SOLVE_ONCE_H_

#include <string>
#include <string_view>

#include "main/command_line.h"
#include "main/one_shot/json_text.h"

namespace tarnwhistle {

// What one equation solved from the command line gives: the exit status
// (CommandLineStatus), and the texts for standard output and standard
// error, in whole lines.
struct OneShotResult {
  int status = kSolutionsFound;
  std::string output;
  std::string errors;
};

// The form of the JSON objects that --json and --batch write; it grows only
// when a member changes its meaning or goes.
inline constexpr int kJsonVersion = 1;

// The members every JSON answer begins with: "version", and in a batch the
// problem's "line".
JsonObject JsonAnswerHead(const CommandLineOptions& options);

// Compiles options.equation with the program's compiler, gives the
// variables their -v values (PI its own), takes the unknown, searches
// options.range with the chosen search and lists the solutions, lowest
// first, one per line with 11 significant digits; with options.json, the
// answer as one JSON object instead. Nothing is written to a screen.
// Run-time errors pass through to the caller.
OneShotResult SolveOnce(const CommandLineOptions& options);

// A command line that ParseCommandLine refused (with the usage after an
// error of form), a batch problem refused before its search, and a
// run-time error that ended SolveOnce, as written for either mode; with
// JSON asked for, an object with the status "error", the equation (null
// when none was given), the message and the exit status goes to standard
// output as well.
OneShotResult RefusedCommandLine(const CommandLineError& error);
OneShotResult RefusedProblem(const CommandLineOptions& options, std::string_view message);
OneShotResult RunTimeFailure(const CommandLineOptions& options, int error_number);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ONE_SHOT_SOLVE_ONCE_H_
