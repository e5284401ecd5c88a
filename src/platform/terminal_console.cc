#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "interface/input_ended.h"
#include "interface/user_break.h"
#include "numbers/run_error.h"
#include "platform/history_file.h"
#include "platform/locale_charset.h"
#include "platform/signal_watch.h"
#include "platform/terminfo_codes.h"
#include "terminal/plain_display.h"
#include "terminal/terminal_display.h"

namespace tarnwhistle {
namespace {

// A terminal that can place its cursor is drawn on; any other output gets
// a transcript.
std::unique_ptr<Display> DisplayFor(int output_fd) {
  std::optional<TerminalCodes> codes;
  if (isatty(output_fd) == 1) codes = TerminfoCodes(output_fd);
  if (codes) return std::make_unique<TerminalDisplay>(std::move(*codes));
  return std::make_unique<PlainDisplay>();
}

}  // namespace

TerminalConsole::TerminalConsole()
    : TerminalConsole(STDIN_FILENO, STDOUT_FILENO, HistoryFilePath()) {}

TerminalConsole::TerminalConsole(int input_fd, int output_fd, std::string history_file)
    : input_fd_(input_fd),
      output_fd_(output_fd),
      input_terminal_(isatty(input_fd) == 1),
      output_terminal_(isatty(output_fd) == 1),
      utf8_(LocaleIsUtf8()),
      writer_(DisplayFor(output_fd)),
      buffer_(output_fd, [this] { return WriteInterrupted(); }),
      reader_(writer_, *this),
      history_file_(std::move(history_file)) {
  const bool drawn = writer_.display().DrawsOnTerminal();
  signal_watch::Install(drawn);
  // Keys are edited here only where the echo can be drawn; a terminal whose
  // output goes elsewhere keeps its own line editing.
  if (drawn && input_terminal_) TakeTerminal();
  // A script's answers are no user's history.
  if (!keyboard_) history_file_.clear();
  if (!history_file_.empty()) {
    Result<History> kept = ReadHistoryFile(history_file_, signal_watch::BreakCame);
    if (kept) reader_.HistoryNamed(kEquationHistory) = std::move(kept).value();
  }
  if (drawn) ResizeFromTerminal();  // drawn at the first operation
}

TerminalConsole::~TerminalConsole() {
  // Nothing is thrown from here: a break only shortens the wait for a
  // blocked output.
  break_thrown_ = true;
  writer_.Leave();
  TakeDisplayOutput();
  if (!FlushWithoutWaiting()) buffer_.Flush();
  GiveBackTerminal();
  signal_watch::Uninstall();
}

void TerminalConsole::TakeTerminal() {
  if (tcgetattr(input_fd_, &cooked_) != 0) return;
  raw_ = cooked_;
  // Signals stay on: Ctrl-C and Ctrl-Z reach the program as signals, also
  // while it computes.
  raw_.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
  raw_.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR));
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  if (tcsetattr(input_fd_, TCSADRAIN, &raw_) != 0) return;
  keyboard_ = true;
}

void TerminalConsole::GiveBackTerminal() {
  signal_watch::ReleaseTerminal();
  if (keyboard_) signal_watch::SetModes(input_fd_, cooked_);
}

void TerminalConsole::UpdateLeaveText() {
  signal_watch::SetTerminal(keyboard_ ? input_fd_ : -1, cooked_, raw_, output_fd_,
                            writer_.display().EmergencyLeave());
}

void TerminalConsole::ResizeFromTerminal() {
  winsize size{};
  int columns = Console::kColumns;
  int rows = Console::kRows;
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  writer_.Resize(columns, rows);
  UpdateLeaveText();
}

void TerminalConsole::CheckSignals() {
  CheckBreak();
  if (writer_.display().DrawsOnTerminal() && signal_watch::TakeRedraw()) ResizeFromTerminal();
}

void TerminalConsole::CheckBreak() {
  if (signal_watch::TakeBreak() && !break_thrown_) {
    // Once: the exit procedure that runs after it still writes.
    break_thrown_ = true;
    throw UserBreak{};
  }
}

void TerminalConsole::HangUp() {
  signal_watch::NoteHangUp();
  CheckBreak();
}

void TerminalConsole::ClearScreen() {
  CheckSignals();
  writer_.Clear();
  CollectOutput();
}

void TerminalConsole::Write(std::string_view text) {
  CheckSignals();
  writer_.Write(text);
  CollectOutput();
}

void TerminalConsole::EndLine() {
  CheckSignals();
  writer_.EndLine();
  CollectOutput();
}

void TerminalConsole::MoveCursor(int column, int row) {
  CheckSignals();
  writer_.MoveCursor(column, row);
  CollectOutput();
}

void TerminalConsole::ClearToEndOfRow() {
  CheckSignals();
  writer_.ClearToEndOfRow();
  CollectOutput();
}

void TerminalConsole::CollectOutput() {
  TakeDisplayOutput();
  if (buffer_.full()) Flush();
}

void TerminalConsole::TakeDisplayOutput() {
  buffer_.Add(writer_.output());
  writer_.DropOutput();
}

void TerminalConsole::Flush() {
  TakeDisplayOutput();  // a redraw after a signal is the display's alone so far
  if (FlushWithoutWaiting()) return;
  if (buffer_.Flush()) return;
  if (output_terminal_ && buffer_.error() == EIO) {
    HangUp();
    return;
  }
  RaiseRunError(kConsoleWriteFailed);
}

// After a hang-up nobody may read the screen, but output that is a file
// or a pipe with room still takes what was written; after a break the
// output has had its time.
bool TerminalConsole::FlushWithoutWaiting() {
  if (signal_watch::HungUp()) {
    buffer_.WriteWhatFitsAndDiscard();
    return true;
  }
  if (signal_watch::GiveUpWaiting()) {
    buffer_.Discard();
    return true;
  }
  return false;
}

bool TerminalConsole::WriteInterrupted() {
  CheckBreak();
  return !signal_watch::HungUp() && !signal_watch::GiveUpWaiting();
}

TerminalConsole::Wait TerminalConsole::WaitForInput(int timeout_ms) {
  pollfd fds[2] = {{input_fd_, POLLIN, 0}, {signal_watch::WakeFd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  const int ready = poll(fds, count, timeout_ms);
  if (ready == 0) return Wait::kTimeOut;
  if (ready < 0) return errno == EINTR ? Wait::kSignal : Wait::kFailed;
  if (count == 2 && fds[1].revents != 0) signal_watch::DrainWake();
  return fds[0].revents != 0 ? Wait::kInput : Wait::kSignal;
}

std::string TerminalConsole::ReadLine() {
  std::string question = writer_.screen().Question();
  CheckSignals();
  std::optional<std::string> line = keyboard_ ? ReadTypedLine(false) : ReadPlainLine();
  if (!line) throw InputEnded{std::move(question)};
  return *std::move(line);
}

std::optional<std::string> TerminalConsole::ReadLineOrEnd() {
  CheckSignals();
  if (keyboard_) return ReadTypedLine(true);
  return ReadPlainLine();
}

std::optional<std::string> TerminalConsole::ReadPlainLine() {
  std::string line;
  for (;;) {
    switch (input_lines_.Next(line)) {
      case InputLines::Status::kLine:
        ShowPlainLine(line);
        return line;
      case InputLines::Status::kEnded:
        EndLine();  // as the ENTER of an empty answer: what follows starts a row
        return std::nullopt;
      case InputLines::Status::kTooLong:
        RaiseRunError(kInputLineTooLong);
      case InputLines::Status::kNeedMore:
        break;
    }
    CheckSignals();
    Flush();  // whoever answers must see the prompt first
    const Wait wait = WaitForInput(-1);
    if (wait == Wait::kFailed) EndInputOnFailure();
    if (wait != Wait::kInput) continue;
    char buffer[4096];
    const ssize_t count = read(input_fd_, buffer, sizeof buffer);
    if (count > 0) {
      input_lines_.Add(std::string_view(buffer, static_cast<size_t>(count)));
    } else if (count < 0 && errno == EIO && input_terminal_) {
      HangUp();
      input_lines_.SetEnded();
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
      EndInputOnFailure();
    }
  }
}

// A failed read, or wait for input, ends the input as surely as its end
// does.
void TerminalConsole::EndInputOnFailure() {
  CheckSignals();
  input_lines_.SetEnded();
}

std::optional<std::string> TerminalConsole::ReadTypedLine(bool end_allowed) {
  const std::string history_name = std::exchange(history_name_, "");
  std::optional<std::string> line =
      reader_.ReadLine(history_name, std::exchange(completions_, {}), end_allowed);
  Flush();  // ENTER shows at once, whatever the program does next
  if (line && history_name == kEquationHistory) KeepEquation(*line);
  return line;
}

void TerminalConsole::KeepEquation(const std::string& line) {
  if (!history_file_.empty()) (void)AddToHistoryFile(history_file_, line);  // says nothing
}

bool TerminalConsole::ReadKeys(int timeout_ms, std::string& bytes) {
  CheckSignals();
  Flush();
  const Wait wait = WaitForInput(timeout_ms);
  if (wait == Wait::kTimeOut) return false;
  if (wait == Wait::kFailed) KeyboardFailed();
  if (wait == Wait::kInput) {
    char buffer[256];
    const ssize_t count = read(input_fd_, buffer, sizeof buffer);
    // A terminal in raw mode reads nothing, or fails with EIO, only when
    // it has gone: a hang-up, whether or not its SIGHUP has come yet.
    if (count == 0 || (count < 0 && errno == EIO)) HangUp();
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) KeyboardFailed();
    if (count > 0) bytes.append(buffer, static_cast<size_t>(count));
  }
  return true;
}

void TerminalConsole::KeyboardFailed() {
  CheckSignals();
  RaiseRunError(kConsoleReadFailed);
}

void TerminalConsole::ShowPlainLine(const std::string& line) {
  if (!(input_terminal_ && output_terminal_)) {
    Write(line);
    EndLine();
    return;
  }
  // A terminal without cursor addressing has echoed the line and its end
  // itself: only the screen model takes them.
  CheckSignals();
  CollectOutput();
  writer_.TakeEcho(line);
}

}  // namespace tarnwhistle
