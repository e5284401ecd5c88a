#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cassert>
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

// One character of the edited line as one screen cell: a character the
// screen cannot show in one column shows as one "?".
ScreenModel::Cell CellShowing(const std::string& character) {
  if (character.empty()) return ScreenModel::Cell('?');
  size_t at = 0;
  const ScreenModel::Cell cell = NextCell(character, at);
  return at == character.size() ? cell : ScreenModel::Cell('?');
}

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
      display_(DisplayFor(output_fd)),
      buffer_(output_fd, [this] { return WriteInterrupted(); }),
      history_file_(std::move(history_file)) {
  const bool drawn = display_->DrawsOnTerminal();
  signal_watch::Install(drawn);
  // Keys are edited here only where the echo can be drawn; a terminal whose
  // output goes elsewhere keeps its own line editing.
  if (drawn && input_terminal_) TakeTerminal();
  // A script's answers are no user's history.
  if (!keyboard_) history_file_.clear();
  if (!history_file_.empty()) {
    std::optional<History> kept = ReadHistoryFile(history_file_, signal_watch::BreakCame);
    if (kept) histories_[std::string(kEquationHistory)] = *std::move(kept);
  }
  if (drawn) ResizeFromTerminal();  // drawn at the first operation
}

TerminalConsole::~TerminalConsole() {
  // Nothing is thrown from here: a break only shortens the wait for a
  // blocked output.
  break_thrown_ = true;
  display_->Leave(screen_);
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
                            display_->EmergencyLeave());
}

void TerminalConsole::ResizeFromTerminal() {
  winsize size{};
  int columns = Console::kColumns;
  int rows = Console::kRows;
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  display_->Resize(columns, rows, screen_);
  UpdateLeaveText();
}

void TerminalConsole::CheckSignals() {
  CheckBreak();
  if (display_->DrawsOnTerminal() && signal_watch::TakeRedraw()) ResizeFromTerminal();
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
  screen_.Clear();
  display_->Clear();
  CollectOutput();
}

void TerminalConsole::Write(std::string_view text) {
  CheckSignals();
  PutText(text);
  CollectOutput();
}

void TerminalConsole::EndLine() {
  CheckSignals();
  screen_.EndLine();
  display_->EndLine();
  CollectOutput();
}

void TerminalConsole::MoveCursor(int column, int row) {
  CheckSignals();
  screen_.MoveCursor(column, row);
  display_->MoveCursor(screen_.column(), screen_.row());
  CollectOutput();
}

void TerminalConsole::ClearToEndOfRow() {
  CheckSignals();
  screen_.ClearToEndOfRow();
  display_->ClearToEndOfRow();
  CollectOutput();
}

bool TerminalConsole::Put(ScreenModel::Cell cell) {
  const int column = screen_.column();
  const int row = screen_.row();
  const bool scrolled = screen_.Put(cell);
  display_->Put(cell.shown(), 1, column, row, column == ScreenModel::kColumns);
  return scrolled;
}

void TerminalConsole::PutText(std::string_view text) {
  std::array<char, ScreenModel::kColumns * ScreenModel::Cell::kMaxBytes> shown;
  size_t at = 0;
  while (at < text.size()) {
    const int column = screen_.column();
    const int row = screen_.row();
    const int room = ScreenModel::kColumns - column + 1;
    size_t size = 0;
    int cells = 0;
    do {
      const ScreenModel::Cell cell = NextCell(text, at);
      size += cell.CopyShown(shown.data() + size);
      screen_.Put(cell);
      ++cells;
    } while (at < text.size() && cells < room);
    display_->Put(std::string_view(shown.data(), size), cells, column, row, cells == room);
  }
}

void TerminalConsole::CollectOutput() {
  TakeDisplayOutput();
  if (buffer_.full()) Flush();
}

void TerminalConsole::TakeDisplayOutput() {
  display_->Refresh(screen_);
  buffer_.Add(display_->output());
  display_->DropOutput();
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
  std::string question = screen_.Question();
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

void TerminalConsole::SetHelpScreen(std::vector<std::string> rows) {
  assert(rows.size() <= static_cast<size_t>(ScreenModel::kRows));
  help_rows_ = std::move(rows);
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
  editor_.Begin(histories_[history_name]);
  shown_.clear();
  line_column_ = screen_.column();
  line_row_ = screen_.row();
  LineEditor::Outcome outcome = LineEditor::Outcome::kEditing;
  while (outcome != LineEditor::Outcome::kEntered &&
         (outcome != LineEditor::Outcome::kEnded || !end_allowed)) {
    const Key key = NextKey();
    if (key.kind == KeyKind::kRedraw) ResizeFromTerminal();
    if (key.kind == KeyKind::kHelp) ShowHelp();
    outcome = editor_.Apply(key);
    if (outcome == LineEditor::Outcome::kRefused) Bell();
    ShowEditedLine();
    CollectOutput();
  }
  MoveToCharacter(shown_.size());
  screen_.EndLine();
  display_->EndLine();
  Flush();  // ENTER shows at once, whatever the program does next
  if (outcome == LineEditor::Outcome::kEnded) return std::nullopt;
  std::string line = editor_.Text();
  if (history_name == kEquationHistory) KeepEquation(line);
  return line;
}

void TerminalConsole::KeepEquation(const std::string& line) {
  if (!history_file_.empty()) AddToHistoryFile(history_file_, line);
}

void TerminalConsole::Bell() {
  display_->Bell();
  CollectOutput();
}

// The help is drawn over the screen and the model alike; the model kept
// aside then draws the prompt again, its line and cursor as they were.
void TerminalConsole::ShowHelp() {
  if (help_rows_.empty()) return;
  const ScreenModel kept = screen_;
  screen_.Clear();
  display_->Clear();
  for (size_t k = 0; k < help_rows_.size(); ++k) {
    if (k > 0) {
      screen_.EndLine();
      display_->EndLine();
    }
    for (const ScreenModel::Cell& cell : SplitIntoCells(help_rows_[k])) Put(cell);
  }
  CollectOutput();
  for (Key key = NextKey(); key.kind != KeyKind::kEnter; key = NextKey()) {
    if (key.kind == KeyKind::kRedraw) ResizeFromTerminal();
  }
  screen_ = kept;
  ResizeFromTerminal();
}

Key TerminalConsole::NextKey() {
  std::vector<Key> decoded;
  for (;;) {
    if (!keys_.empty()) {
      Key key = std::move(keys_.front());
      keys_.pop_front();
      return key;
    }
    CheckSignals();
    Flush();
    const Wait wait = WaitForInput(decoder_.Waiting() ? KeyDecoder::kEscapeWaitMs : -1);
    if (wait == Wait::kTimeOut) decoder_.TimeOut(decoded);
    if (wait == Wait::kFailed) KeyboardFailed();
    if (wait == Wait::kInput) {
      unsigned char buffer[256];
      const ssize_t count = read(input_fd_, buffer, sizeof buffer);
      // A terminal in raw mode reads nothing, or fails with EIO, only when
      // it has gone: a hang-up, whether or not its SIGHUP has come yet.
      if (count == 0 || (count < 0 && errno == EIO)) HangUp();
      if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) KeyboardFailed();
      for (ssize_t k = 0; k < count; ++k) decoder_.Feed(buffer[k], decoded);
    }
    keys_.insert(keys_.end(), decoded.begin(), decoded.end());
    decoded.clear();
  }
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
  PutText(line);
  screen_.EndLine();
  display_->EndLine();
  display_->DropOutput();
}

void TerminalConsole::ShowEditedLine() {
  std::vector<ScreenModel::Cell> cells;
  for (const std::string& character : editor_.characters()) cells.push_back(CellShowing(character));
  size_t same = 0;
  while (same < cells.size() && same < shown_.size() && cells[same] == shown_[same]) ++same;
  MoveToCharacter(same);
  // Rows that scroll away while the line grows take its start with them.
  for (size_t k = same; k < cells.size(); ++k) {
    if (Put(cells[k])) --line_row_;
  }
  for (size_t k = cells.size(); k < shown_.size(); ++k) {
    if (Put(ScreenModel::Cell())) --line_row_;
  }
  shown_ = std::move(cells);
  MoveToCharacter(editor_.cursor());
}

void TerminalConsole::MoveToCharacter(size_t index) {
  const int place = line_column_ - 1 + static_cast<int>(index);
  const int column = place % ScreenModel::kColumns + 1;
  const int row = line_row_ + place / ScreenModel::kColumns;
  if (column == screen_.column() && row == screen_.row()) return;
  screen_.MoveCursor(column, row);
  display_->MoveCursor(screen_.column(), screen_.row());
}

}  // namespace tarnwhistle
