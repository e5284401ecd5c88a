#ifndef TARNWHISTLE_TERMINAL_INPUT_LINES_H_
#define TARNWHISTLE_TERMINAL_INPUT_LINES_H_

#include <string>
#include <string_view>

#include "interface/console.h"

namespace tarnwhistle {

// Cuts input that is not a terminal into lines: LF, CR LF or CR alone ends
// a line, and a last line without a line end still counts. A line holds
// what its characters would have typed: other control characters (a tab)
// are dropped, as the keyboard ignores them. A line may hold at most
// kCapacity bytes, like a typed one; a longer one is reported, never cut.
class InputLines {
 public:
  static constexpr size_t kCapacity = Console::kLineCapacity;

  enum class Status { kLine, kNeedMore, kEnded, kTooLong };

  // More bytes as they were read.
  void Add(std::string_view bytes);
  // No byte will come any more.
  void SetEnded() { ended_ = true; }

  // The next line into `line` (kLine), or why there is none yet.
  Status Next(std::string& line);

 private:
  // Bytes read and not yet given as lines, from `start_` on: a line given
  // moves only `start_`, and Add drops what lies before it, so that a line
  // costs its own length, not that of the bytes read after it.
  std::string pending_;
  size_t start_ = 0;
  bool ended_ = false;
  bool after_cr_ = false;  // the last line ended with CR: an LF next is its end too
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_INPUT_LINES_H_
