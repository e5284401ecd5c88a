#include "terminal/key_decoder.h"

#include "interface/utf8.h"

namespace tarnwhistle {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr size_t kLongestParameters = 16;

// The cursor keys, sent as ESC [ X or (keypad mode) ESC O X.
bool CursorKey(unsigned char final_byte, KeyKind& kind) {
  switch (final_byte) {
    case 'A': kind = KeyKind::kUp; return true;
    case 'B': kind = KeyKind::kDown; return true;
    case 'C': kind = KeyKind::kRight; return true;
    case 'D': kind = KeyKind::kLeft; return true;
    case 'H': kind = KeyKind::kHome; return true;
    case 'F': kind = KeyKind::kEnd; return true;
    default: return false;
  }
}

// The control keys a line editor has by custom (Ctrl-A for Home, Ctrl-K to
// kill to the end, ...). Ctrl-C, Ctrl-Z and Ctrl-\ never arrive: they stay
// signals.
bool ControlKey(unsigned char byte, KeyKind& kind) {
  switch (byte) {
    case 0x01: kind = KeyKind::kHome; return true;          // Ctrl-A
    case 0x02: kind = KeyKind::kLeft; return true;          // Ctrl-B
    case 0x04: kind = KeyKind::kDeleteOrEnd; return true;   // Ctrl-D
    case 0x05: kind = KeyKind::kEnd; return true;           // Ctrl-E
    case 0x06: kind = KeyKind::kRight; return true;         // Ctrl-F
    case 0x07: kind = KeyKind::kCancel; return true;        // Ctrl-G
    case 0x09: kind = KeyKind::kComplete; return true;      // Tab
    case 0x0B: kind = KeyKind::kKillToEnd; return true;     // Ctrl-K
    case 0x0C: kind = KeyKind::kRedraw; return true;        // Ctrl-L
    case 0x12: kind = KeyKind::kSearchBack; return true;    // Ctrl-R
    case 0x15: kind = KeyKind::kKillToStart; return true;   // Ctrl-U
    case 0x17: kind = KeyKind::kKillWord; return true;      // Ctrl-W
    case 0x19: kind = KeyKind::kYank; return true;          // Ctrl-Y
    default: return false;
  }
}

// The keys that Escape, or Alt, turns into another one, as readline has
// them: Alt-b, Alt-f, Alt-d and Alt-Backspace (DEL or BS after the ESC).
bool MetaKey(unsigned char byte, KeyKind& kind) {
  switch (byte) {
    case 'b': case 'B': kind = KeyKind::kWordBack; return true;
    case 'f': case 'F': kind = KeyKind::kWordForward; return true;
    case 'd': case 'D': kind = KeyKind::kKillWordForward; return true;
    case 0x7F: case 0x08: kind = KeyKind::kKillWordBack; return true;
    default: return false;
  }
}

}  // namespace

void KeyDecoder::Feed(unsigned char byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::kGround:
      FeedGround(byte, keys);
      return;
    case State::kEscape:
      FeedEscape(byte, keys);
      return;
    case State::kControlSequence:
      FeedControlSequence(byte, keys);
      return;
    case State::kKeypad:
      FeedKeypad(byte, keys);
      return;
    case State::kCharacter:
      if (!IsUtf8Continuation(byte)) {
        // A broken character is dropped; the byte that broke it is a key
        // of its own.
        state_ = State::kGround;
        FeedGround(byte, keys);
        return;
      }
      pending_ += static_cast<char>(byte);
      if (--needed_ == 0) {
        keys.push_back({KeyKind::kCharacter, pending_});
        state_ = State::kGround;
      }
      return;
    case State::kString:
      FeedString(byte);
      return;
    case State::kStringEscape:
      if (byte == '\\') {
        state_ = State::kGround;  // ST
      } else {
        // The ESC ended the string and begins what follows.
        FeedEscape(byte, keys);
      }
      return;
    case State::kSkip:
      if (--needed_ == 0) state_ = State::kGround;
      return;
    case State::kLinuxFunction:
      state_ = State::kGround;
      if (byte == 'A') keys.push_back({KeyKind::kHelp, ""});  // F2 to F5 are dropped
      return;
  }
}

void KeyDecoder::TimeOut(std::vector<Key>& keys) {
  if (state_ == State::kEscape) keys.push_back({KeyKind::kEscape, ""});
  state_ = State::kGround;
}

void KeyDecoder::FeedEscape(unsigned char byte, std::vector<Key>& keys) {
  if (byte == '[') {
    state_ = State::kControlSequence;
    pending_.clear();
    report_ = false;
  } else if (byte == 'O') {
    state_ = State::kKeypad;
  } else if (byte == ']' || byte == 'P' || byte == 'X' || byte == '^' || byte == '_') {
    state_ = State::kString;  // OSC, DCS, SOS, PM, APC
  } else if (KeyKind kind; MetaKey(byte, kind)) {
    keys.push_back({kind, ""});
    state_ = State::kGround;
  } else {
    // ESC then any other key (typed quickly, or Alt with it): both count,
    // so no key the user pressed is lost.
    keys.push_back({KeyKind::kEscape, ""});
    state_ = State::kGround;
    FeedGround(byte, keys);
  }
}

void KeyDecoder::FeedString(unsigned char byte) {
  constexpr unsigned char kBell = 0x07, kCancel = 0x18, kSubstitute = 0x1A;
  if (byte == kEsc) {
    state_ = State::kStringEscape;
  } else if (byte == kBell || byte == kCancel || byte == kSubstitute) {
    state_ = State::kGround;  // BEL ends an OSC as xterm has it; CAN and SUB cancel
  }
}

void KeyDecoder::FeedGround(unsigned char byte, std::vector<Key>& keys) {
  const bool after_return = after_return_;
  after_return_ = false;
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == '\r') {
    after_return_ = true;
    keys.push_back({KeyKind::kEnter, ""});
  } else if (byte == '\n') {
    // CR LF (a paste, a terminal that maps ENTER) is one ENTER.
    if (!after_return) keys.push_back({KeyKind::kEnter, ""});
  } else if (byte == 0x7F || byte == 0x08) {
    keys.push_back({KeyKind::kBackspace, ""});
  } else if (byte < 0x20) {
    // The editing keys; other control characters are ignored.
    KeyKind kind;
    if (ControlKey(byte, kind)) keys.push_back({kind, ""});
  } else if (byte < 0x80) {
    keys.push_back({KeyKind::kCharacter, std::string(1, static_cast<char>(byte))});
  } else if (const size_t length = Utf8Length(byte); length > 1) {
    state_ = State::kCharacter;
    pending_.assign(1, static_cast<char>(byte));
    needed_ = length - 1;
  }
}

void KeyDecoder::FeedControlSequence(unsigned char byte, std::vector<Key>& keys) {
  if (byte >= 0x20 && byte <= 0x3F) {
    // Parameters and intermediates. A sequence too long for any key is
    // still read to its end, so none of it shows as typed characters. A
    // private marker first (< = > ?) or an intermediate (0x20 to 0x2F) is
    // the mark of a terminal's report.
    const bool private_marker = pending_.empty() && byte >= 0x3C;
    if (private_marker || byte <= 0x2F || pending_.size() == kLongestParameters) report_ = true;
    if (pending_.size() < kLongestParameters) pending_ += static_cast<char>(byte);
  } else if (byte >= 0x40 && byte <= 0x7E) {
    state_ = State::kGround;
    EndControlSequence(byte, keys);
  } else {
    // Not part of a sequence: the sequence is dropped and the byte decoded
    // on its own.
    state_ = State::kGround;
    FeedGround(byte, keys);
  }
}

void KeyDecoder::EndControlSequence(unsigned char final_byte, std::vector<Key>& keys) {
  if (report_) return;
  if (final_byte == 'M' && pending_.empty()) {
    // A mouse report: three bytes of button and place follow.
    state_ = State::kSkip;
    needed_ = 3;
    return;
  }
  // Modifiers (";5" for Ctrl and the like) do not change what the key does.
  KeyKind kind;
  if (CursorKey(final_byte, kind)) {
    keys.push_back({kind, ""});
    return;
  }
  if (final_byte == 'P') {
    keys.push_back({KeyKind::kHelp, ""});  // F1 with a modifier: ESC [ 1 ; 2 P
    return;
  }
  if (final_byte == '[' && pending_.empty()) {
    state_ = State::kLinuxFunction;  // the Linux console's F1 is ESC [ [ A
    return;
  }
  if (final_byte != '~') return;
  const std::string number = pending_.substr(0, pending_.find(';'));
  if (number == "1" || number == "7") keys.push_back({KeyKind::kHome, ""});
  if (number == "4" || number == "8") keys.push_back({KeyKind::kEnd, ""});
  if (number == "3") keys.push_back({KeyKind::kDelete, ""});
  if (number == "11") keys.push_back({KeyKind::kHelp, ""});  // rxvt's F1
}

void KeyDecoder::FeedKeypad(unsigned char byte, std::vector<Key>& keys) {
  state_ = State::kGround;
  KeyKind kind;
  if (CursorKey(byte, kind)) {
    keys.push_back({kind, ""});
  } else if (byte == 'M') {
    keys.push_back({KeyKind::kEnter, ""});  // the keypad's ENTER
  } else if (byte == 'P') {
    keys.push_back({KeyKind::kHelp, ""});  // F1, as xterm and tmux send it
  } else if (byte == kEsc) {
    state_ = State::kEscape;
  }
}

}  // namespace tarnwhistle
