#ifndef TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
#define TARNWHISTLE_TERMINAL_LINE_EDITOR_H_

#include <string>
#include <vector>

#include "interface/console.h"
#include "terminal/key.h"

namespace tarnwhistle {

// The line being typed at a prompt, and the lines entered earlier in this
// run for Up and Down to recall. It holds at most kCapacity bytes (a
// character outside ASCII counts the bytes of its UTF-8 form), so a line
// never needs cutting later; a key that would go past it is refused.
class LineEditor {
 public:
  static constexpr size_t kCapacity = Console::kLineCapacity;
  static constexpr size_t kHistoryLines = 100;

  // Starts an empty line.
  void Begin();
  // Applies one key. Returns true when ENTER ended the line; the line is
  // then remembered for recall.
  bool Apply(const Key& key);

  std::string Text() const;
  // The line's characters, one UTF-8 character each.
  const std::vector<std::string>& characters() const { return characters_; }
  // Where the next character goes, counted in characters from 0.
  size_t cursor() const { return cursor_; }

 private:
  void Insert(const std::string& character);
  void Recall(size_t index);
  void Remember();
  size_t Bytes() const;

  using Characters = std::vector<std::string>;
  Characters characters_;
  size_t cursor_ = 0;
  std::vector<Characters> history_;
  size_t recalled_ = 0;  // history_.size() while the new line is shown
  Characters draft_;     // the new line, kept while earlier ones are shown
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_LINE_EDITOR_H_
