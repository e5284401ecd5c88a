/*
 * Writes strings, numbers, arrays and objects as JSON text. Strings are decoded one UTF-8 sequence
 * at a time, so that bad bytes can be replaced and control characters escaped. Numbers are tried
 * with more and more digits until DecimalValue reads the same Real back, and PlainDecimal then
 * gives them their final form. Arrays and objects are joined from values that are JSON already.
 */
#include "main/one_shot/json_text.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cstdint>
#include <system_error>

#include "numbers/decimal.h"

namespace tarnwhistle {
namespace {

struct CodePoint {
  uint32_t code = 0;
  size_t length = 0;  // 0: no valid sequence starts here
};

// The UTF-8 sequence at the start of `text` (not empty). Overlong forms,
// surrogates and codes beyond U+10FFFF are not valid.
CodePoint DecodeUtf8(std::string_view text) {
  const auto byte = [text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  CodePoint point;
  // C0 and C1 could only begin overlong forms, and 80 to BF only continue a sequence, so they fall
  // through to the invalid case.
  if (lead >= 0xC2 && lead <= 0xDF) {
    point = {lead & 0x1FU, 2};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    point = {lead & 0x0FU, 3};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    point = {lead & 0x07U, 4};
  } else {
    return {};
  }
  if (text.size() < point.length) return {};
  for (size_t at = 1; at < point.length; ++at) {
    if ((byte(at) & 0xC0U) != 0x80U) return {};
    // E2 82 AC grows from 2 to 0x82 to 0x20AC.
    point.code = point.code << 6 | (byte(at) & 0x3FU);
  }
  // The least code that needs each length, indexed by that length: E0 80 80 decodes to 0, below
  // 0x800, and is refused as overlong.
  constexpr std::array<uint32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = point.code >= 0xD800 && point.code <= 0xDFFF;
  if (point.code < kLeast[point.length] || surrogate || point.code > 0x10FFFF) return {};
  return point;
}

// \uXXXX for a code below U+10000.
std::string Escaped(uint32_t code) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string escape = "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) escape += kHex[(code >> shift) & 0xFU];
  return escape;
}

std::string EscapedCharacter(uint32_t code, std::string_view typed) {
  switch (code) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    default:
      break;
  }
  const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
  return control ? Escaped(code) : std::string(typed);
}

// "-1.25e+02" as "-125": the fixed form from 1E-7 up to below 1E21, as
// JavaScript writes numbers, and the scientific form beyond.
std::string PlainDecimal(std::string_view scientific) {
  const size_t e = scientific.find('e');
  int exponent = 0;
  // from_chars accepts a minus sign but no plus, so the comparison adds 1 to step over a plus.
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                  scientific.data() + scientific.size(), exponent);
  std::string_view mantissa = scientific.substr(0, e);
  std::string sign;
  if (mantissa.starts_with('-')) {
    sign = "-";
    mantissa.remove_prefix(1);
  }
  std::string digits(1, mantissa[0]);
  if (mantissa.size() > 2) digits += mantissa.substr(2);
  if (exponent < -7 || exponent >= 21) return std::string(scientific);
  // "2.5e-03" has exponent -3, hence two zeros before the digits: 0.0025.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const auto integer_digits = static_cast<size_t>(exponent + 1);
  // "3e+02" needs three integer digits and has one, so two zeros are added: 300. "1.25e+01" is
  // split after two: 12.5.
  if (digits.size() <= integer_digits) {
    return sign + digits + std::string(integer_digits - digits.size(), '0');
  }
  return sign + digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  while (!text.empty()) {
    const CodePoint point = DecodeUtf8(text);
    if (point.length == 0) {
      json += Escaped(0xFFFD);
      // Just one byte is dropped, so that a valid sequence right after it is still found.
      text.remove_prefix(1);
    } else {
      json += EscapedCharacter(point.code, text.substr(0, point.length));
      text.remove_prefix(point.length);
    }
  }
  return json + "\"";
}

std::string JsonNumber(Real value) {
  // 17 digits give the double that holds the Real exactly.
  constexpr int kMostDigits = 17;
  std::array<char, 32> buffer;
  std::string_view scientific;
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.ToDouble(),
                      std::chars_format::scientific, digits - 1);
    assert(error == std::errc());
    scientific = std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
    // A text that DecimalValue refuses compares unequal too, and the next length is tried. If none
    // matches, the 17-digit text is used.
    if (DecimalValue(scientific) == value) break;
  }
  return PlainDecimal(scientific);
}

std::string JsonArray(const std::vector<std::string>& items) {
  std::string json = "[";
  for (const std::string& item : items) {
    // Anything beyond the opening bracket means that an item came before.
    if (json.size() > 1) json += ",";
    json += item;
  }
  return json + "]";
}

// Quotes the key but takes the value as it is; a key added twice appears twice.
JsonObject& JsonObject::Add(std::string_view key, std::string_view json) {
  if (!members_.empty()) members_ += ",";
  members_ += JsonString(key) + ":" + std::string(json);
  return *this;
}

}  // namespace tarnwhistle
