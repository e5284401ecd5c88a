#ifndef TARNWHISTLE_INTERFACE_CONSOLE_H_
#define TARNWHISTLE_INTERFACE_CONSOLE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwhistle {

// The text console: an 80x25 screen and a keyboard read line by line.
// Columns and rows are counted from 1. A failing read or write raises a
// run-time input/output error.
class Console {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr size_t kLineCapacity = 126;

  virtual ~Console() = default;

  // Clears the screen and puts the cursor at column 1, row 1.
  virtual void ClearScreen() = 0;
  // Writes at the cursor, breaking at column 80 and scrolling at row 25.
  virtual void Write(std::string_view text) = 0;
  // Moves to column 1 of the next row, scrolling at the bottom row.
  virtual void EndLine() = 0;
  virtual int CurrentRow() const = 0;
  virtual void MoveCursor(int column, int row) = 0;
  virtual void ClearToEndOfRow() = 0;
  // Reads one line with echo; ENTER moves the cursor to the start of the
  // next row. At most kLineCapacity characters. When the input has ended it
  // throws InputEnded with the question that was asked.
  virtual std::string ReadLine() = 0;
  // As ReadLine, where the end of the input is an answer too: no line, and
  // the cursor goes to the next row as after ENTER. At a keyboard, Ctrl-D on
  // an empty line is such an end, for this read alone. A console whose input
  // never ends needs only ReadLine.
  virtual std::optional<std::string> ReadLineOrEnd() { return ReadLine(); }

  // The earlier answers that Up and Down walk at the next read, named for
  // its question: kEquationHistory, or the prompt itself at a variable or a
  // range end. A read without a name walks those of the questions without
  // one. A console that recalls no lines ignores the name.
  static constexpr std::string_view kEquationHistory = "equation";
  virtual void NameHistory(std::string_view /*name*/) {}
  // The names that Tab completes at the next read, for that read alone:
  // each as it is typed in full, a function's with its "(". A console
  // without completion ignores them.
  virtual void NameCompletions(std::vector<std::string> /*names*/) {}
  // What F1 shows at any prompt, one row a string, until ENTER gives the
  // prompt back as it was: at most kRows rows, each shorter than kColumns.
  // A console without F1 ignores it.
  virtual void SetHelpScreen(std::vector<std::string> /*rows*/) {}
  // True when the screen can show characters beyond ASCII (the terminal's
  // locale is UTF-8); otherwise only ASCII should be written.
  virtual bool IsUtf8() const { return false; }

  void WriteLine(std::string_view text) {
    Write(text);
    EndLine();
  }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_CONSOLE_H_
