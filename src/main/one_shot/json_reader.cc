/*
 * Parses one JSON text with a single position, at_, that the reading methods share and move
 * forward. A method that succeeds leaves at_ just past what it read; one that fails has recorded a
 * message through Fail and returns false, which its callers pass up at once. Read then turns the
 * message into the Failure. Numbers keep their written form and strings are collected as bytes, so
 * converting a number is left to the caller.
 */
#include "main/one_shot/json_reader.h"

#include <cstdint>
#include <utility>

namespace tarnwhistle {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The lead byte tells the length and each later byte carries six bits: 0x20AC becomes E2 82 AC.
// The code is not checked here; ReadEscape has already ruled out lone surrogates, and a pair
// reaches U+10FFFF at most.
std::string Utf8Of(uint32_t code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | code >> 6);
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | code >> 12);
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | code >> 18);
    text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

// A recursive descent over the text; the first fault stops it.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : text_(text) {}

  Result<JsonValue> Read() {
    JsonValue value;
    SkipBlanks();
    if (ReadValue(value, 0)) {
      SkipBlanks();
      if (at_ < text_.size()) Fail("more after the value");
    }
    // The message decides, not ReadValue's result, so that text after a good value also makes the
    // reading fail.
    if (!error_.empty()) return Failure(error_);
    return value;
  }

 private:
  bool ReadValue(JsonValue& value, int depth) {
    if (at_ == text_.size()) return Fail("a value expected");
    switch (text_[at_]) {
      case '{':
        // The depth counts the open containers: the outermost is 1, the 32nd still passes and the
        // 33rd is refused.
        return ReadObject(value, depth + 1);
      case '[':
        return ReadArray(value, depth + 1);
      case '"':
        value.kind = JsonValue::Kind::kString;
        return ReadString(value.text);
      case 't':
        value.kind = JsonValue::Kind::kBoolean;
        value.boolean = true;
        return ReadWord("true");
      case 'f':
        value.kind = JsonValue::Kind::kBoolean;
        return ReadWord("false");
      case 'n':
        // The kind needs no setting, since a new JsonValue is kNull.
        return ReadWord("null");
      default:
        value.kind = JsonValue::Kind::kNumber;
        return ReadNumber(value.text);
    }
  }

  bool ReadObject(JsonValue& value, int depth) {
    if (depth > kJsonDepth) return Fail("nested too deep");
    value.kind = JsonValue::Kind::kObject;
    ++at_;
    SkipBlanks();
    // The empty object is settled before the loop, where a key must follow each comma; {"a":1,} is
    // therefore refused.
    if (Take('}')) return true;
    do {
      SkipBlanks();
      std::string key;
      if (at_ == text_.size() || text_[at_] != '"') return Fail("a key in quotes expected");
      if (!ReadString(key)) return false;
      SkipBlanks();
      if (!Take(':')) return Fail("':' expected");
      SkipBlanks();
      JsonValue item;
      if (!ReadValue(item, depth)) return false;
      // Key and item are added together, and only once the item is complete, which keeps the two
      // vectors the same length. Repeated keys are kept for the caller to judge.
      value.keys.push_back(std::move(key));
      value.items.push_back(std::move(item));
      SkipBlanks();
    } while (Take(','));
    return Take('}') || Fail("',' or '}' expected");
  }

  bool ReadArray(JsonValue& value, int depth) {
    if (depth > kJsonDepth) return Fail("nested too deep");
    value.kind = JsonValue::Kind::kArray;
    ++at_;
    SkipBlanks();
    // As with objects, only an empty array may close here: in [1,] the bracket after the comma is
    // read as a value and fails.
    if (Take(']')) return true;
    do {
      SkipBlanks();
      JsonValue item;
      if (!ReadValue(item, depth)) return false;
      value.items.push_back(std::move(item));
      SkipBlanks();
    } while (Take(','));
    return Take(']') || Fail("',' or ']' expected");
  }

  // At the opening quote.
  bool ReadString(std::string& text) {
    ++at_;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
      // would be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        text += c;
      } else if (!ReadEscape(text)) {
        return false;
      }
    }
    return Fail("a string without its closing quote");
  }

  // After the backslash.
  bool ReadEscape(std::string& text) {
    if (at_ == text_.size()) return Fail("a string without its closing quote");
    const char c = text_[at_++];
    constexpr std::string_view kEscapes = "\"\\/bfnrt";
    constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
    // The two strings run in parallel: the letter's place in the first is its meaning's place in
    // the second.
    if (const size_t which = kEscapes.find(c); which != std::string_view::npos) {
      text += kMeanings[which];
      return true;
    }
    if (c != 'u') return Fail("an unknown escape");
    uint32_t code = 0;
    if (!ReadHex(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return Fail("a lone surrogate");
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      // The tests run from left to right, each moving at_ on. If ReadHex fails, its own message
      // stays, because Fail keeps the first.
      if (!Take('\\') || !Take('u') || !ReadHex(low) || low < 0xDC00 || low > 0xDFFF) {
        return Fail("a lone surrogate");
      }
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    text += Utf8Of(code);
    return true;
  }

  // The digits are shifted into `code`, which must come in as 0.
  bool ReadHex(uint32_t& code) {
    for (int digit = 0; digit < 4; ++digit) {
      if (at_ == text_.size()) return Fail("four hexadecimal digits expected");
      const char c = text_[at_++];
      uint32_t value = 0;
      if (IsDigit(c)) {
        value = static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value = static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value = static_cast<uint32_t>(c - 'A' + 10);
      } else {
        return Fail("four hexadecimal digits expected");
      }
      code = code << 4 | value;
    }
    return true;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(std::string& text) {
    const size_t start = at_;
    Take('-');
    // A leading 0 stands alone: "01" is a 0 with more after it.
    if (!Take('0') && !TakeDigits()) return Fail("a value expected");
    // A missing point is no fault, but once it is taken a digit has to follow: "1." is refused.
    if (Take('.') && !TakeDigits()) return Fail("digits expected after the point");
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!TakeDigits()) return Fail("digits expected in the exponent");
    }
    text = text_.substr(start, at_ - start);
    return true;
  }

  // Records no message when there is no digit, so each caller can give its own.
  bool TakeDigits() {
    const size_t start = at_;
    while (at_ < text_.size() && IsDigit(text_[at_])) ++at_;
    return at_ > start;
  }

  bool ReadWord(std::string_view word) {
    // Near the end substr gives a shorter piece, so "tru" compares unequal and nothing is read
    // past the text.
    if (text_.substr(at_, word.size()) != word) return Fail("a value expected");
    at_ += word.size();
    return true;
  }

  bool Take(char c) {
    if (at_ == text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  void SkipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                  text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Always false, for `return Fail(...)`.
  bool Fail(std::string_view what) {
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(at_ + 1);
    return false;
  }

  std::string_view text_;
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

Result<JsonValue> ReadJson(std::string_view text) { return JsonParser(text).Read(); }

}  // namespace tarnwhistle
