#include <optional>

#include "main/program.h"
#include "numbers/run_error.h"
#include "platform/exit_hook.h"
#include "platform/spooler_printer.h"
#include "platform/terminal_console.h"
#include "platform/user_break.h"

namespace tarnwhistle {
namespace {

// Runs the exit procedures. A console that fails again while they write
// ends them where it failed; the program still ends with its own code.
int EndProgram(int code, const std::optional<RunError>& error, Console& console) {
  try {
    return RunExitProcedures(code, error, console);
  } catch (const RunError&) {
  } catch (const UserBreak&) {
  }
  return code;
}

int RunProgram(int argc, const char* const* argv) {
  TerminalConsole console;
  SpoolerPrinter printer;
  Program program(console, printer, TraceSwitchFromArguments(argc, argv));
  int code = 0;
  std::optional<RunError> error;
  try {
    program.Run();
  } catch (const RunError& raised) {
    code = raised.number;
    error = raised;
  } catch (const UserBreak&) {
    code = kUserBreakExitCode;
  }
  return EndProgram(code, error, console);
}

}  // namespace
}  // namespace tarnwhistle

int main(int argc, char** argv) {
  // The one top-level handler. What fails before the program has started
  // (the terminal cannot be set up) has no exit procedure to explain it yet.
  try {
    return tarnwhistle::RunProgram(argc, argv);
  } catch (const tarnwhistle::RunError& raised) {
    return raised.number;
  } catch (const tarnwhistle::UserBreak&) {
    return tarnwhistle::kUserBreakExitCode;
  }
}
