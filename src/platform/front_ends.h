#ifndef TARNWHISTLE_PLATFORM_FRONT_ENDS_H_
#define TARNWHISTLE_PLATFORM_FRONT_ENDS_H_

#include <string>

#include "main/command_line.h"
#include "main/one_shot/solve_once.h"

namespace tarnwhistle {

// Each front end run on the process's terminal and standard streams, as
// the command line's `options` ask. Each returns the exit status; what it
// does not catch itself, main()'s one handler does.

// The dialogue on the terminal, with the spooler as its printer, then the
// exit procedure and, for a status other than 0, its reason on standard
// error.
int RunDialogue(const CommandLineOptions& options);

// One equation (-e): the answer on standard output, any message on
// standard error.
int RunSolveOnce(const CommandLineOptions& options);

// The problems of --batch's file, or of standard input for "-", answered
// as they are read.
int RunBatch(const CommandLineOptions& options);

// `text` on standard output; `status`, or 101 when it cannot be written.
int WriteOutput(const std::string& text, int status);

// A one-shot answer: its standard error, then its output.
int WriteOneShot(const OneShotResult& result);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_FRONT_ENDS_H_
