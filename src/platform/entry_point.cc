#include "interface/user_break.h"
#include "main/command_line.h"
#include "main/one_shot/solve_once.h"
#include "numbers/run_error.h"
#include "platform/front_ends.h"
#include "platform/process_start.h"

namespace tarnwhistle {
namespace {

int RunProgram(int argc, const char* const* argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed) return WriteOneShot(RefusedCommandLine(parsed.error()));
  switch (parsed->action) {
    case ProgramAction::kShowHelp:
      return WriteOutput(HelpText(), 0);
    case ProgramAction::kShowVersion:
      return WriteOutput(VersionText(), 0);
    case ProgramAction::kSolveOnce:
      return RunSolveOnce(*parsed);
    case ProgramAction::kBatch:
      return RunBatch(*parsed);
    case ProgramAction::kDialogue:
      break;
  }
  return RunDialogue(*parsed);
}

}  // namespace
}  // namespace tarnwhistle

int main(int argc, char** argv) {
  // Before anything is opened. A process that cannot be put right has
  // nowhere sure to write.
  if (!tarnwhistle::PrepareProcess()) return tarnwhistle::kConsoleWriteFailed;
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
