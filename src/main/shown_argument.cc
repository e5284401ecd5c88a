#include "main/shown_argument.h"

#include <cstdint>

#include "interface/utf8.h"
#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

constexpr std::string_view kEllipsis = "...";

// One character of an argument: a valid UTF-8 sequence, or one byte that
// begins none.
struct Piece {
  std::string_view bytes;
  bool control;
  uint32_t code;  // the control's code point, for its escape
};

bool IsC1(uint32_t code) { return code >= 0x80 && code <= 0x9F; }

// The piece at the front of `text`, which is not empty.
Piece FrontPiece(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t length = Utf8Length(lead);
  bool whole = length >= 1 && length <= text.size();
  for (size_t k = 1; whole && k < length; ++k) {
    whole = IsUtf8Continuation(static_cast<unsigned char>(text[k]));
  }
  if (!whole || length == 1) {
    return {text.substr(0, 1), IsControl(text[0]) || IsC1(lead), lead};
  }
  // Of the sequences only two-byte ones reach U+009F.
  const uint32_t code =
      length == 2 ? ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[1]) & 0x3Fu) : 0;
  return {text.substr(0, length), IsC1(code), code};
}

std::string Escape(uint32_t code) {
  switch (code) {
    case 0x1B: return "\\e";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'\\', 'x', kDigits[code >> 4], kDigits[code & 0xF]};
}

}  // namespace

std::string ShownArgument(std::string_view argument) {
  std::string shown;
  size_t width = 0;       // shown characters so far
  size_t cut_at = 0;      // where the ellipsis goes, should the whole not fit
  for (std::string_view rest = argument; !rest.empty();) {
    const Piece piece = FrontPiece(rest);
    rest.remove_prefix(piece.bytes.size());
    const std::string text = piece.control ? Escape(piece.code) : std::string(piece.bytes);
    width += piece.control ? text.size() : 1;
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
    if (piece.control) return true;
    rest.remove_prefix(piece.bytes.size());
  }
  return false;
}

}  // namespace tarnwhistle
