#ifndef TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_
#define TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "interface/console.h"
#include "interface/utf8.h"

namespace tarnwhistle {

// One character place of a screen: the UTF-8 bytes of one character that
// shows in one column, held in place (no allocation), or a blank. Four bytes
// in all, the character's length read from its lead byte, so that a cell
// goes about in one register.
class ScreenCell {
 public:
  static constexpr size_t kMaxBytes = 4;

  constexpr ScreenCell() = default;  // a blank
  // A printable ASCII character; a space is a blank.
  constexpr explicit ScreenCell(char ascii)
      : bytes_(ascii == ' ' ? 0 : FirstByte(static_cast<unsigned char>(ascii))) {
    assert(ascii >= 0x20 && ascii < 0x7F);
  }
  // `character` is one whole UTF-8 character of 1 to 4 bytes; " " is a blank.
  explicit ScreenCell(std::string_view character);

  bool blank() const { return bytes_ == 0; }
  // The character's bytes; empty for a blank.
  std::string_view text() const {
    const char* bytes = reinterpret_cast<const char*>(&bytes_);
    return {bytes, blank() ? 0 : Utf8Length(static_cast<unsigned char>(bytes[0]))};
  }
  // What shows the cell on a screen: a blank is a space.
  std::string_view shown() const { return blank() ? std::string_view(" ") : text(); }
  // Copies shown() to `out`, which has room for kMaxBytes (all of which it
  // may write), and returns its length: a fixed copy, for runs of cells.
  size_t CopyShown(char* out) const {
    const uint32_t bytes = blank() ? FirstByte(' ') : bytes_;
    std::memcpy(out, &bytes, kMaxBytes);
    return blank() ? 1 : text().size();
  }

  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;

 private:
  // A word whose first byte in memory is `byte`, the others zero.
  static constexpr uint32_t FirstByte(unsigned char byte) {
    return std::endian::native == std::endian::little ? byte : uint32_t{byte} << 24;
  }

  // The character's bytes in memory order, unused ones zero; all zero for a
  // blank. A whole word rather than an array of char, which the compiler
  // would assemble through memory byte by byte.
  uint32_t bytes_ = 0;
};

// What an 80x25 text screen shows and where its cursor is, kept from what is
// written to it. Writing the 80th column of a row moves the cursor to the
// next row at once; a new row below row 25 scrolls the screen up.
class ScreenModel {
 public:
  static constexpr int kColumns = Console::kColumns;
  static constexpr int kRows = Console::kRows;

  using Cell = ScreenCell;

  ScreenModel() { Clear(); }

  void Clear();
  // Writes `text` at the cursor. A control character or a byte that does not
  // begin a whole UTF-8 character shows as "?", so nothing written can move
  // the cursor other than the model says.
  void Write(std::string_view text);
  // Puts one cell at the cursor and advances it; after column 80 the cursor
  // goes to column 1 of the next row. Returns true when the screen scrolled.
  bool Put(Cell cell) {
    RowAt(row_)[static_cast<size_t>(column_ - 1)] = cell;
    if (++column_ > kColumns) return EndLine();
    return false;
  }
  // Column 1 of the next row. Returns true when the screen scrolled.
  bool EndLine();
  void MoveCursor(int column, int row);
  void ClearToEndOfRow();

  int row() const { return row_; }
  int column() const { return column_; }
  // Row `row` (1 to 25) as text, blanks at its end removed.
  std::string RowText(int row) const;
  // The question that a read at the cursor answers: its row's text before
  // the cursor, or, when the cursor starts an empty row (a prompt that
  // ended its line), the row above. Blanks at both ends removed.
  std::string Question() const;
  const Cell& CellAt(int column, int row) const {
    return RowAt(row)[static_cast<size_t>(column - 1)];
  }

 private:
  using Row = std::array<Cell, kColumns>;

  // Row `row`, counted from 1 as the screen counts.
  Row& RowAt(int row) { return cells_[Index(row)]; }
  const Row& RowAt(int row) const { return cells_[Index(row)]; }
  size_t Index(int row) const {
    assert(row >= 1 && row <= kRows);
    return static_cast<size_t>((top_ + row - 1) % kRows);
  }

  // The rows in a ring from `top_`, the index of row 1, so that a scroll
  // moves the ring's start instead of every row.
  std::array<Row, kRows> cells_;
  int top_ = 0;
  int row_ = 1;
  int column_ = 1;
};

// The screen cell that `text[at]` begins, by the model's rule, with `at`
// moved past its bytes: one cell a UTF-8 character that every terminal
// shows in exactly one column; "?" for control characters, broken
// sequences and characters a terminal may show wider or narrower (East
// Asian, combining, emoji), so that the terminal's cursor never drifts from
// the model's. A byte that does not begin a whole character is one "?", so
// the bytes after it are looked at afresh.
ScreenCell NextNonAsciiCell(std::string_view text, size_t& at);
inline ScreenCell NextCell(std::string_view text, size_t& at) {
  assert(at < text.size());
  const char c = text[at];
  if (c >= 0x20 && c < 0x7F) {
    ++at;
    return ScreenCell(c);
  }
  return NextNonAsciiCell(text, at);
}

// `text` as the cells NextCell reads from it, one after another.
std::vector<ScreenCell> SplitIntoCells(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_
