#ifndef TARNWHISTLE_TERMINAL_HISTORY_H_
#define TARNWHISTLE_TERMINAL_HISTORY_H_

#include <deque>
#include <string>
#include <string_view>

#include "interface/console.h"

namespace tarnwhistle {

// The lines entered earlier at one kind of prompt, oldest first, for Up and
// Down to recall. It keeps only lines a user could have typed there (at
// most Console::kLineCapacity bytes of whole UTF-8 characters, no control
// character), never an empty line or the newest one twice, and at most
// kLines of them: the oldest goes first.
class History {
 public:
  static constexpr size_t kLines = 1000;

  // Adds `line` as the newest; false when it is not kept.
  bool Add(std::string_view line);

  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  // Line `index`, counted from the oldest (0).
  const std::string& operator[](size_t index) const { return lines_[index]; }
  const std::deque<std::string>& lines() const { return lines_; }

 private:
  std::deque<std::string> lines_;
};

// Whether `line` could have been typed at a prompt: see History.
bool IsTypedLine(std::string_view line);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_HISTORY_H_
