#ifndef TARNWHISTLE_COMPILER_TEXT_BUILDER_H_
#define TARNWHISTLE_COMPILER_TEXT_BUILDER_H_

#include <string_view>

#include "numbers/bounded_string.h"

namespace tarnwhistle {

// The new text a preparation step builds before it replaces the working
// text: cut at 255 characters like any LongString, but it remembers that
// something was cut.
class TextBuilder {
 public:
  void Append(std::string_view piece) {
    if (piece.size() > LongString::kCapacity - text_.size()) cut_ = true;
    text_.Append(piece);
  }
  void Append(char c) { Append(std::string_view(&c, 1)); }

  const LongString& text() const { return text_; }
  bool cut() const { return cut_; }

 private:
  LongString text_;
  bool cut_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_TEXT_BUILDER_H_
