#ifndef TARNWHISTLE_TERMINAL_KEY_LINE_READER_H_
#define TARNWHISTLE_TERMINAL_KEY_LINE_READER_H_

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/history.h"
#include "terminal/key.h"
#include "terminal/key_decoder.h"
#include "terminal/line_editor.h"
#include "terminal/screen_model.h"
#include "terminal/screen_writer.h"

namespace tarnwhistle {

// Reads a line from a keyboard in raw mode: decodes its bytes into keys,
// edits the line with them (each named prompt walking its own history),
// draws the line as it changes, and shows the help screen on F1. What it
// needs of the terminal is a Keyboard, so that it runs as well on bytes a
// test hands it.
class KeyLineReader {
 public:
  class Keyboard {
   public:
    virtual ~Keyboard() = default;
    // Shows what has been drawn, then waits at most `timeout_ms` (-1: no
    // limit) for typed bytes and appends them to `bytes`. False when the
    // time ran out; true also when the wait ended with nothing to add.
    virtual bool ReadKeys(int timeout_ms, std::string& bytes) = 0;
    // Takes what has been drawn, writing it out when much is waiting.
    virtual void Collect() = 0;
    // The terminal's size may have changed (Ctrl-L, or the help screen is
    // done): the screen is drawn again at its size.
    virtual void Redraw() = 0;
  };

  // Both must outlive the reader.
  KeyLineReader(ScreenWriter& writer, Keyboard& keyboard) : writer_(writer), keyboard_(keyboard) {}

  // The line typed at the cursor, walking and joining the history named
  // `history`, Tab completing `completions` (see LineEditor::Begin); none
  // for Ctrl-D on an empty line where `end_allowed`, which it otherwise
  // ignores. ENTER leaves the cursor at the start of the next row.
  std::optional<std::string> ReadLine(std::string_view history,
                                      std::vector<std::string> completions, bool end_allowed);

  // What F1 shows: see Console::SetHelpScreen.
  void SetHelpScreen(std::vector<std::string> rows);
  // The history of the prompts named `name`, for lines kept elsewhere.
  History& HistoryNamed(std::string_view name);

 private:
  Key NextKey();
  // Shows the help screen until ENTER, then the screen as it was.
  void ShowHelp();
  void ShowEditedLine();
  void MoveToCharacter(size_t index);

  ScreenWriter& writer_;
  Keyboard& keyboard_;
  KeyDecoder decoder_;
  std::deque<Key> keys_;
  std::string bytes_;  // read, not yet decoded
  LineEditor editor_;
  std::vector<ScreenModel::Cell> shown_;  // the edited line's cells on the screen
  int line_column_ = 1;                   // where the edited line starts
  int line_row_ = 1;
  std::map<std::string, History, std::less<>> histories_;
  std::vector<std::string> help_rows_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_KEY_LINE_READER_H_
