#ifndef TARNWHISTLE_PLATFORM_KEY_DECODER_H_
#define TARNWHISTLE_PLATFORM_KEY_DECODER_H_

#include <string>
#include <vector>

#include "platform/key.h"

namespace tarnwhistle {

// Turns the bytes a terminal in raw mode sends into keys. A lone ESC is the
// Escape key only when nothing follows it soon: an arrow key sends ESC and
// more bytes at once, possibly split over several reads. The reader feeds
// bytes as they come and calls TimeOut() when it has waited kEscapeWaitMs
// while Waiting() was true.
class KeyDecoder {
 public:
  static constexpr int kEscapeWaitMs = 100;

  // Decodes one byte, appending any key it completes to `keys`.
  void Feed(unsigned char byte, std::vector<Key>& keys);
  // Nothing followed in time: a lone ESC is Escape, any other unfinished
  // sequence is dropped.
  void TimeOut(std::vector<Key>& keys);
  // In the middle of a sequence, so the reader should wait only briefly.
  bool Waiting() const { return state_ != State::kGround; }

 private:
  enum class State { kGround, kEscape, kControlSequence, kKeypad, kCharacter };

  void FeedGround(unsigned char byte, std::vector<Key>& keys);
  void FeedControlSequence(unsigned char byte, std::vector<Key>& keys);
  void EndControlSequence(unsigned char final_byte, std::vector<Key>& keys);
  void FeedKeypad(unsigned char byte, std::vector<Key>& keys);

  State state_ = State::kGround;
  std::string pending_;  // parameters of a control sequence, or a character's bytes
  size_t needed_ = 0;    // continuation bytes still to come
  bool after_return_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_KEY_DECODER_H_
