#ifndef TARNWHISTLE_INTERFACE_UTF8_H_
#define TARNWHISTLE_INTERFACE_UTF8_H_

#include <cstddef>

namespace tarnwhistle {

// Bytes in the UTF-8 sequence that `lead` begins: 1 for ASCII, 0 for a byte
// that cannot begin one (a continuation byte, an overlong or out-of-range
// lead). The keyboard, the screen and whatever counts the columns of a
// console's text must agree on it.
inline size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

inline bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_UTF8_H_
