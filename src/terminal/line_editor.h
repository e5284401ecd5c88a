#ifndef TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
#define TARNWHISTLE_TERMINAL_LINE_EDITOR_H_

#include <string>
#include <vector>

#include "interface/console.h"
#include "terminal/history.h"
#include "terminal/key.h"

namespace tarnwhistle {

// The line being typed at a prompt, with the keys a console user expects:
// the cursor keys and their Ctrl forms, kills and a yank, and Up and Down
// through the history of that prompt. It holds at most kCapacity bytes (a
// character outside ASCII counts the bytes of its UTF-8 form), so a line
// never needs cutting later; a key that would go past it is refused
// whole.
// The last text killed outlives the line, to be yanked at a later prompt.
class LineEditor {
 public:
  static constexpr size_t kCapacity = Console::kLineCapacity;

  enum class Outcome {
    kEditing,  // the line goes on
    kEntered,  // ENTER ended the line, and it went into the history
    kEnded,    // Ctrl-D on an empty line: the end of the input
    kRefused,  // the key would have passed kCapacity: nothing changed
  };

  // Starts an empty line, recalling from `history` (which must outlive the
  // line).
  void Begin(History& history);
  // Applies one key. Redraw and Help are the console's, and change nothing.
  Outcome Apply(const Key& key);

  std::string Text() const;
  // The line's characters, one UTF-8 character each.
  const std::vector<std::string>& characters() const { return characters_; }
  // Where the next character goes, counted in characters from 0.
  size_t cursor() const { return cursor_; }

 private:
  using Characters = std::vector<std::string>;

  Outcome Insert(const Characters& text);
  void Kill(size_t from, size_t to);
  void Cut(size_t from, size_t to);
  void Recall(size_t index);
  size_t WordStart() const;

  Characters characters_;
  size_t cursor_ = 0;
  History* history_ = nullptr;
  size_t recalled_ = 0;  // history_->size() while the new line is shown
  Characters draft_;     // the new line, kept while earlier ones are shown
  Characters killed_;    // what Ctrl-Y puts back
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
