#include "main/shown_argument.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "interface/utf8.h"
#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

constexpr std::string_view kEllipsis = "...";

// One character of an argument: a valid UTF-8 sequence, or one byte that
// begins none.
struct Piece {
  enum class Kind : uint8_t { kPlain, kControl, kInvalid, kFormat };
  std::string_view bytes;
  Kind kind;
  uint32_t code;  // the code point, or the byte when kInvalid
};

bool IsC1(uint32_t code) { return code >= 0x80 && code <= 0x9F; }

// The characters that are invisible yet act on the text around them: the
// format characters (category Cf, such as U+202E, which turns the rest of
// a line around, U+200B and U+FEFF) and the line and paragraph separators.
bool IsFormat(uint32_t code) {
  static constexpr struct {
    uint32_t first;
    uint32_t last;
  } kRanges[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  for (const auto& range : kRanges) {
    if (code >= range.first && code <= range.last) return true;
  }
  return false;
}

// The code point of the `length`-byte sequence at the front of `text`, or
// none when the bytes are no UTF-8 one: cut short, overlong, a surrogate or
// beyond U+10FFFF.
std::optional<uint32_t> Decode(std::string_view text, size_t length) {
  if (length == 0 || length > text.size()) return std::nullopt;
  static constexpr uint32_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  uint32_t code = static_cast<unsigned char>(text[0]) & kLeadBits[length];
  for (size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (!IsUtf8Continuation(byte)) return std::nullopt;
    code = (code << 6) | (byte & 0x3Fu);
  }
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return std::nullopt;
  }
  return code;
}

// The piece at the front of `text`, which is not empty.
Piece FrontPiece(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = Utf8Length(lead);
  const std::optional<uint32_t> code = Decode(text, length);
  if (!code) {
    return {text.substr(0, 1), IsC1(lead) ? Piece::Kind::kControl : Piece::Kind::kInvalid, lead};
  }
  Piece::Kind kind = Piece::Kind::kPlain;
  if ((length == 1 && IsControl(text[0])) || IsC1(*code)) kind = Piece::Kind::kControl;
  if (IsFormat(*code)) kind = Piece::Kind::kFormat;
  return {text.substr(0, length), kind, *code};
}

std::string Escape(const Piece& piece) {
  switch (piece.kind) {
    case Piece::Kind::kPlain: return std::string(piece.bytes);
    case Piece::Kind::kFormat: {
      char text[16];
      std::snprintf(text, sizeof text, "\\u{%04x}", piece.code);
      return text;
    }
    case Piece::Kind::kControl:
    case Piece::Kind::kInvalid: break;
  }
  switch (piece.code) {
    case 0x1B: return "\\e";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'\\', 'x', kDigits[piece.code >> 4], kDigits[piece.code & 0xF]};
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  for (std::string_view rest = text; !rest.empty();) {
    const Piece piece = FrontPiece(rest);
    rest.remove_prefix(piece.bytes.size());
    shown += Escape(piece);
  }
  return shown;
}

std::string ShownArgument(std::string_view argument) {
  std::string shown;
  size_t width = 0;       // shown characters so far
  size_t cut_at = 0;      // where the ellipsis goes, should the whole not fit
  for (std::string_view rest = argument; !rest.empty();) {
    const Piece piece = FrontPiece(rest);
    rest.remove_prefix(piece.bytes.size());
    const bool plain = piece.kind == Piece::Kind::kPlain;
    const std::string text = Escape(piece);
    width += plain ? 1 : text.size();
    if (width > kMostShown) {
      shown.resize(cut_at);
      return shown + std::string(kEllipsis);
    }
    shown += text;
    if (width <= kMostShown - kEllipsis.size()) cut_at = shown.size();
  }
  return shown;
}

std::string QuotedArgument(std::string_view argument) {
  return "'" + ShownArgument(argument) + "'";
}

bool HoldsControl(std::string_view text) {
  for (std::string_view rest = text; !rest.empty();) {
    const Piece piece = FrontPiece(rest);
    if (piece.kind == Piece::Kind::kControl) return true;
    rest.remove_prefix(piece.bytes.size());
  }
  return false;
}

}  // namespace tarnwhistle
