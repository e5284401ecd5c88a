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
  kKillWord,     // Ctrl-W: the word before the cursor
  kYank,         // Ctrl-Y: the last text killed, put back at the cursor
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
