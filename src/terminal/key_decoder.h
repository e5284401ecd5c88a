#ifndef TARNWHISTLE_TERMINAL_KEY_DECODER_H_
#define TARNWHISTLE_TERMINAL_KEY_DECODER_H_

#include <string>
#include <vector>

#include "terminal/key.h"

namespace tarnwhistle {

// Turns the bytes a terminal in raw mode sends into keys. A lone ESC is the
// Escape key only when nothing follows it soon: an arrow key sends ESC and
// more bytes at once, possibly split over several reads. The reader feeds
// bytes as they come and calls TimeOut() when it has waited kEscapeWaitMs
// while Waiting() was true.
//
// What a terminal sends that is no key is swallowed whole, so none of it is
// typed into the line: its reports (control sequences with a private
// marker or an intermediate, a mouse report) and its strings (OSC, DCS,
// SOS, PM and APC, up to BEL or ST). A string that never ends is given up
// at the pause that follows it.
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
  enum class State {
    kGround,
    kEscape,
    kControlSequence,
    kKeypad,
    kCharacter,
    kString,        // the body of a terminal string
    kStringEscape,  // ESC inside a string: ST when a backslash follows
    kSkip,          // bytes of a report that are no sequence (a mouse report's)
    kLinuxFunction,  // after ESC [ [, the letter of a Linux console's F1 to F5
  };

  void FeedEscape(unsigned char byte, std::vector<Key>& keys);
  void FeedGround(unsigned char byte, std::vector<Key>& keys);
  void FeedString(unsigned char byte);
  void FeedControlSequence(unsigned char byte, std::vector<Key>& keys);
  void EndControlSequence(unsigned char final_byte, std::vector<Key>& keys);
  void FeedKeypad(unsigned char byte, std::vector<Key>& keys);

  State state_ = State::kGround;
  std::string pending_;  // parameters of a control sequence, or a character's bytes
  size_t needed_ = 0;    // continuation bytes, or bytes to skip, still to come
  bool report_ = false;  // the control sequence is a report, never a key
  bool after_return_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_KEY_DECODER_H_
