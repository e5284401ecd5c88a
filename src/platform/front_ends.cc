#include "platform/front_ends.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "interface/input_ended.h"
#include "interface/user_break.h"
#include "main/command_line.h"
#include "main/dialogue/end_report.h"
#include "main/dialogue/program.h"
#include "main/end_message.h"
#include "main/one_shot/batch_mode.h"
#include "main/one_shot/solve_once.h"
#include "main/shown_argument.h"
#include "numbers/run_error.h"
#include "platform/signal_watch.h"
#include "platform/spooler_printer.h"
#include "platform/standard_streams.h"
#include "platform/terminal_console.h"

namespace tarnwhistle {
namespace {

// Standard output failed with `error`: run-time error 101, in every mode.
// Its report is lost with the output, so it is said on standard error,
// unless that is the same file.
int OutputFailed(int error) {
  if (!StandardErrorIsStandardOutput()) {
    WriteStandardError(
        ErrorLine("standard output could not be written: " + std::string(std::strerror(error))));
  }
  return kConsoleWriteFailed;
}

// Runs the exit procedure. A console that fails again while it writes ends
// it where it failed; the program still ends with its own code (a break
// that came meanwhile is settled by RunDialogue).
int EndProgram(Console& console, const ProgramState& state, const DialogueEnd& end) {
  try {
    ReportDialogueEnd(console, state, end);
  } catch (const RunError&) {
  } catch (const UserBreak&) {
  }
  return end.exit_code;
}

int RunAndEnd(const CommandLineOptions& options, DialogueEnd& end) {
  TerminalConsole console;
  SpoolerPrinter printer;
  Program program(console, printer, options);
  try {
    program.Run();
    // What the run wrote must reach its reader: a failed write is its error.
    console.Flush();
  } catch (const RunError& raised) {
    end.exit_code = raised.number;
    end.error = raised;
  } catch (const UserBreak&) {
    end.exit_code = kUserBreakExitCode;
  } catch (const InputEnded& ended) {
    end.exit_code = kInputEndedExitCode;
    end.input_ended_at = ended.question;
  }
  const int code = EndProgram(console, program.state(), end);
  return code == kConsoleWriteFailed ? OutputFailed(console.output_error()) : code;
}

// What ended the run with a break, for standard error.
std::string BreakReason() {
  switch (signal_watch::BreakSignal()) {
    case SIGINT: return "a break (Ctrl-C, SIGINT) ended the run";
    case SIGTERM: return "a break (SIGTERM) ended the run";
    case SIGHUP: return "a break (SIGHUP) ended the run";
    default: return "a break (the terminal was gone) ended the run";
  }
}

// An end with a status other than 0 says why on standard error too, in one
// line, for a script that keeps only the status and that: unless standard
// error is where the screen is, which has shown the report. Error 101 has
// said its own.
void SayWhyItEnded(int code, const DialogueEnd& end) {
  if (code == 0 || code == kConsoleWriteFailed || StandardErrorIsStandardOutput()) return;
  const std::string reason =
      code == kUserBreakExitCode ? BreakReason() : EndReason(code, end.input_ended_at);
  WriteStandardError(ErrorLine(reason));
}

}  // namespace

// A break that comes while the program is already ending (its end report
// or its last output blocked) is still the user's break: it only shortens
// the wait, so the status must say so. Looked at once the console is gone,
// since its last flush may be what the break interrupted.
int RunDialogue(const CommandLineOptions& options) {
  DialogueEnd end;
  int code = RunAndEnd(options, end);
  if (signal_watch::BreakCame()) code = kUserBreakExitCode;
  SayWhyItEnded(code, end);
  return code;
}

// Standard output that cannot be written fails as the screen does.
int WriteOutput(const std::string& text, int status) {
  const int error = WriteStandardOutput(text);
  return error == 0 ? status : OutputFailed(error);
}

// Both texts of a run without the dialogue: standard error first.
int WriteOneShot(const OneShotResult& result) {
  WriteStandardError(result.errors);
  return WriteOutput(result.output, result.status);
}

// Without the dialogue there is no exit procedure to explain a run-time
// error: it is named on standard error and its number is the status.
int RunSolveOnce(const CommandLineOptions& options) {
  try {
    return WriteOneShot(SolveOnce(options));
  } catch (const RunError& raised) {
    return WriteOneShot(RunTimeFailure(options, raised.number));
  }
}

namespace {

// Reads the problems from `fd` as they come and writes each read's answers
// at once, so that a batch fed by a pipe answers as it goes.
int AnswerBatch(int fd, const CommandLineOptions& options) {
  BatchRun batch(options);
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      WriteStandardError(ErrorLine("--batch " + ShownArgument(options.batch_file) +
                                   ": could not be read: " + std::strerror(error)));
      return kUsageError;
    }
    const std::string answers =
        count == 0 ? batch.End() : batch.Add({buffer.data(), static_cast<size_t>(count)});
    if (const int error = WriteStandardOutput(answers); error != 0) return OutputFailed(error);
    if (count == 0) return batch.status();
  }
}

}  // namespace

int RunBatch(const CommandLineOptions& options) {
  if (options.batch_file == "-") return AnswerBatch(STDIN_FILENO, options);
  const int fd = open(options.batch_file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    WriteStandardError(ErrorLine("--batch " + ShownArgument(options.batch_file) + ": " + std::strerror(error)));
    return kUsageError;
  }
  const int status = AnswerBatch(fd, options);
  close(fd);
  return status;
}

}  // namespace tarnwhistle
