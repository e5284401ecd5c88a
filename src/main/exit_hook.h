#ifndef TARNWHISTLE_MAIN_EXIT_HOOK_H_
#define TARNWHISTLE_MAIN_EXIT_HOOK_H_

#include <optional>

#include "numbers/run_error.h"

namespace tarnwhistle {

class Console;

// An exit procedure runs once when the program ends. One that replaced an
// earlier procedure hands on to it by putting it back into ExitProc().
using ExitProcedure = void (*)();

// The exit procedure in force; none (nullptr) at start-up.
ExitProcedure& ExitProc();

// The code the program is ending with: 0 after a normal end, the error
// number after a run-time error, 255 after a user break. Valid while the
// exit procedures run.
int ExitCode();

inline constexpr int kUserBreakExitCode = 255;

// Ends the program: sets the exit code, calls the exit procedure in force
// and every one it hands on to, then, after a run-time error, writes the
// run-time support's closing line "Runtime error N at FILE:LINE." on
// `console`. Returns the exit code for the process to end with.
int RunExitProcedures(int exit_code, const std::optional<RunError>& error, Console& console);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_EXIT_HOOK_H_
