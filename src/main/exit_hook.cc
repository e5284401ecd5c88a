#include "main/exit_hook.h"

#include <string>

#include "interface/console.h"

namespace tarnwhistle {
namespace {

ExitProcedure exit_proc = nullptr;
int exit_code = 0;

// The file name without its folders: the closing line names the source file.
const char* BaseName(const char* path) {
  const char* base = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '/') base = c + 1;
  }
  return base;
}

}  // namespace

ExitProcedure& ExitProc() { return exit_proc; }

int ExitCode() { return exit_code; }

int RunExitProcedures(int code, const std::optional<RunError>& error, Console& console) {
  exit_code = code;
  // An exit procedure is taken out before it runs, so one that fails or
  // hands on to nothing cannot run twice.
  while (exit_proc != nullptr) {
    const ExitProcedure procedure = exit_proc;
    exit_proc = nullptr;
    procedure();
  }
  if (error) {
    console.WriteLine("Runtime error " + std::to_string(error->number) + " at " +
                      BaseName(error->where.file) + ":" + std::to_string(error->where.line) +
                      ".");
  }
  return exit_code;
}

}  // namespace tarnwhistle
