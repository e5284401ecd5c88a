#ifndef TARNWHISTLE_MAIN_ONE_SHOT_JSON_READER_H_
#define TARNWHISTLE_MAIN_ONE_SHOT_JSON_READER_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/result.h"

namespace tarnwhistle {

// A JSON value (RFC 8259) as --batch reads its problems.
struct JsonValue {
  enum class Kind : uint8_t { kNull, kBoolean, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  // A string's characters (UTF-8, the escapes undone), or a number as
  // written, for the program to read with its own numbers.
  std::string text;
  std::vector<JsonValue> items;   // an array's items, or an object's values
  std::vector<std::string> keys;  // an object's keys, in order, one per item
};

// Reads `text` as one JSON value with blanks around it at most, or says
// why it is not one: what is wrong, and at which byte (counted from 1). Arrays
// and objects nest at most kJsonDepth deep, so that no text can exhaust
// the stack; a string's \u escapes become UTF-8 (a surrogate pair as one
// character; a lone surrogate is refused), and its raw bytes pass as they
// are, but for the control characters JSON refuses.
inline constexpr int kJsonDepth = 32;
Result<JsonValue> ReadJson(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ONE_SHOT_JSON_READER_H_
