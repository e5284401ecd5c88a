#ifndef TARNWHISTLE_TERMINAL_KEY_H_
#define TARNWHISTLE_TERMINAL_KEY_H_

#include <string>

namespace tarnwhistle {

// A key the line editor knows. Every other key is dropped by the decoder.
enum class KeyKind {
  kCharacter,  // `text` holds the character, one to four UTF-8 bytes
  kEnter,
  kBackspace,
  kEscape,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kDelete,
  kUp,
  kDown,
  kDeleteOrEnd,  // Ctrl-D: Delete, or on an empty line the end of the input
  kKillToEnd,    // Ctrl-K
  kKillToStart,  // Ctrl-U
  kKillWord,     // Ctrl-W: the word before the cursor, up to a blank
  kYank,         // Ctrl-Y: the last text killed, put back at the cursor
  // Meta keys, Alt or Escape then a key; their words are runs of letters and
  // digits.
  kWordBack,          // Alt-b: to the start of this or the previous word
  kWordForward,       // Alt-f: to the end of this or the next word
  kKillWordForward,   // Alt-d: to the end of the word
  kKillWordBack,      // Alt-Backspace: to the start of the word
  kSearchBack,        // Ctrl-R: search the history backwards as typed
  kCancel,            // Ctrl-G: leave a search, the line as it was
  kComplete,          // Tab: complete the name before the cursor
  kRedraw,       // Ctrl-L
  kHelp,         // F1
};

struct Key {
  KeyKind kind;
  std::string text;

  bool operator==(const Key&) const = default;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_KEY_H_
