#ifndef TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_
#define TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "interface/console.h"

namespace tarnwhistle {

// What an 80x25 text screen shows and where its cursor is, kept from what is
// written to it. Writing the 80th column of a row moves the cursor to the
// next row at once; a new row below row 25 scrolls the screen up.
class ScreenModel {
 public:
  static constexpr int kColumns = Console::kColumns;
  static constexpr int kRows = Console::kRows;

  // One character place: one UTF-8 encoded character, or empty for a blank.
  using Cell = std::string;

  // What shows `cell` on a screen: a blank is a space.
  static std::string_view Shown(const Cell& cell) {
    return cell.empty() ? std::string_view(" ") : std::string_view(cell);
  }

  ScreenModel() { Clear(); }

  void Clear();
  // Writes `text` at the cursor. A control character or a byte that does not
  // begin a whole UTF-8 character shows as "?", so nothing written can move
  // the cursor other than the model says.
  void Write(std::string_view text);
  // Puts one cell at the cursor and advances it; after column 80 the cursor
  // goes to column 1 of the next row. Returns true when the screen scrolled.
  bool Put(Cell cell);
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
  Row& RowAt(int row) { return cells_[static_cast<size_t>(row - 1)]; }
  const Row& RowAt(int row) const { return cells_[static_cast<size_t>(row - 1)]; }

  std::array<Row, kRows> cells_;
  int row_ = 1;
  int column_ = 1;
};

// Splits `text` into screen cells by the model's rule: one cell a UTF-8
// character that every terminal shows in exactly one column; "?" for
// control characters, broken sequences and characters a terminal may show
// wider or narrower (East Asian, combining, emoji), so that the terminal's
// cursor never drifts from the model's.
std::vector<ScreenModel::Cell> SplitIntoCells(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_SCREEN_MODEL_H_
