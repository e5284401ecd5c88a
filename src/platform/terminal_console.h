#ifndef TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_
#define TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_

#include <termios.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "interface/console.h"
#include "platform/output_buffer.h"
#include "terminal/input_lines.h"
#include "terminal/key_line_reader.h"
#include "terminal/screen_model.h"
#include "terminal/screen_writer.h"

namespace tarnwhistle {

// The console on the process's standard input and output. On a terminal it
// draws the 80x25 screen with the terminal's control sequences (the
// ScreenWriter) and reads keys in raw mode (the KeyLineReader); this class
// joins the two to the descriptors and the signals. Output that is not a terminal,
// or a terminal that cannot place its cursor (TERM=dumb), gets a plain
// transcript; input that is not a terminal (or any input when the output is
// not drawn on) is read line by line and shown as if typed, unless a
// terminal has shown it already.
//
// Output is written in blocks: before the console waits for input, when
// more than OutputBuffer::kBlockSize bytes wait, on Flush, and at the end.
// A failed write is run-time error 101, raised by the operation that
// flushed; a terminal that has gone (EIO) is a hang-up instead.
//
// Typed lines are edited with the LineEditor's keys, Ctrl-L draws the
// screen again, and F1 shows the help screen. Each named history is kept
// apart; the equations' alone, given a history file, is read from it at the
// start and kept in it as each equation is entered, and only when keys are
// read in raw mode.
//
// Ctrl-C, SIGTERM and SIGHUP throw UserBreak at the next console operation
// (at once when waiting for a line, or blocked writing). Only one console
// may exist at a time. The destructor writes what is left (giving up soon
// after a break; after a hang-up writing only what needs no wait) and gives
// the terminal back.
class TerminalConsole : public Console, private KeyLineReader::Keyboard {
 public:
  // With the history file that HistoryFilePath names.
  TerminalConsole();
  // On other descriptors, for tests; an empty `history_file` is none.
  TerminalConsole(int input_fd, int output_fd, std::string history_file = "");
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void Write(std::string_view text) override;
  void EndLine() override;
  int CurrentRow() const override { return writer_.screen().row(); }
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  std::string ReadLine() override;
  std::optional<std::string> ReadLineOrEnd() override;
  bool IsUtf8() const override { return utf8_; }
  void NameHistory(std::string_view name) override { history_name_ = name; }
  void NameCompletions(std::vector<std::string> names) override {
    completions_ = std::move(names);
  }
  void SetHelpScreen(std::vector<std::string> rows) override {
    reader_.SetHelpScreen(std::move(rows));
  }

  // Writes out everything written so far.
  void Flush();
  // The errno of the write that failed (error 101), or 0 when none has.
  int output_error() const { return buffer_.error(); }

  const ScreenModel& screen() const { return writer_.screen(); }

 private:
  void TakeTerminal();
  void GiveBackTerminal();
  void UpdateLeaveText();
  void ResizeFromTerminal();
  // Acts on the signals noted since the last operation.
  void CheckSignals();
  void CheckBreak();
  // The terminal is gone: the program ends as on SIGHUP.
  void HangUp();
  // Moves the display's bytes to the buffer, writing it out when full.
  void CollectOutput();
  void TakeDisplayOutput();
  // Once the program is ending on a hang-up or after a break's wait, writes
  // out what can be written without waiting and drops the rest: then true,
  // and nothing is to wait.
  bool FlushWithoutWaiting();
  // A signal interrupted a blocked write: false to drop the output.
  bool WriteInterrupted();
  enum class Wait { kInput, kSignal, kTimeOut, kFailed };
  // Waits for input or a signal, at most `timeout_ms` (-1: no limit).
  // kFailed when the wait itself fails, as it would again at once.
  Wait WaitForInput(int timeout_ms);

  // A line typed at the keyboard; none for Ctrl-D on an empty line where
  // `end_allowed`, which it otherwise ignores.
  std::optional<std::string> ReadTypedLine(bool end_allowed);
  void KeepEquation(const std::string& line);
  std::optional<std::string> ReadPlainLine();
  void EndInputOnFailure();
  void ShowPlainLine(const std::string& line);
  // The keyboard cannot be read: run-time error 103, unless a break or a
  // hang-up comes first.
  [[noreturn]] void KeyboardFailed();

  // KeyLineReader::Keyboard
  bool ReadKeys(int timeout_ms, std::string& bytes) override;
  void Collect() override { CollectOutput(); }
  void Redraw() override { ResizeFromTerminal(); }

  int input_fd_;
  int output_fd_;
  bool input_terminal_;
  bool output_terminal_;
  bool keyboard_ = false;  // keys read in raw mode, echo drawn here
  bool utf8_;              // the locale's character set is UTF-8
  ScreenWriter writer_;
  termios cooked_{};
  termios raw_{};
  OutputBuffer buffer_;
  bool break_thrown_ = false;

  KeyLineReader reader_;
  std::string history_name_;  // of the next read
  std::vector<std::string> completions_;  // of the next read
  std::string history_file_;  // empty: none

  InputLines input_lines_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_
