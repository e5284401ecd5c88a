#ifndef TARNWHISTLE_MAIN_ONE_SHOT_JSON_TEXT_H_
#define TARNWHISTLE_MAIN_ONE_SHOT_JSON_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "numbers/real.h"

namespace tarnwhistle {

// The pieces of a JSON text (RFC 8259) that --json writes. A JSON text is
// UTF-8: valid UTF-8 passes through as it is, but for the C1 controls; the
// quote, the backslash and every control character are escaped; a byte that
// belongs to no valid UTF-8 sequence becomes U+FFFD.
std::string JsonString(std::string_view text);

// `value` with all its significant digits: the shortest decimal that the
// program reads back as the same Real.
std::string JsonNumber(Real value);

// `items`, each already JSON, as an array.
std::string JsonArray(const std::vector<std::string>& items);

// An object, member by member in the order added.
class JsonObject {
 public:
  // `json` is the member's value, already JSON.
  JsonObject& Add(std::string_view key, std::string_view json);
  JsonObject& AddString(std::string_view key, std::string_view text) {
    return Add(key, JsonString(text));
  }
  JsonObject& AddNumber(std::string_view key, Real value) { return Add(key, JsonNumber(value)); }

  std::string Text() const { return "{" + members_ + "}"; }

 private:
  std::string members_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ONE_SHOT_JSON_TEXT_H_
