#include "terminal/terminal_display.h"

namespace tarnwhistle {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void TerminalDisplay::Clear() {
  if (fits_) output_ += codes_.clear_all;
}

void TerminalDisplay::Put(const ScreenModel::Cell& cell, int /*column*/, int /*row*/,
                          bool wrapped) {
  if (!fits_) return;
  output_ += ScreenModel::Shown(cell);
  // A terminal wider than 80 columns, or one that delays its wrap, still has
  // its cursor on this row; one that wraps eagerly has moved on (and
  // scrolled) by itself.
  const bool terminal_moved_on = codes_.eager_wrap && columns_ == ScreenModel::kColumns;
  if (wrapped && !terminal_moved_on) output_ += kLineEnd;
}

void TerminalDisplay::EndLine() {
  if (fits_) output_ += kLineEnd;
}

void TerminalDisplay::MoveCursor(int column, int row) {
  if (fits_) output_ += codes_.move_cursor(column, row);
}

void TerminalDisplay::ClearToEndOfRow() {
  if (fits_) output_ += codes_.erase_to_end_of_row;
}

void TerminalDisplay::Resize(int columns, int rows, const ScreenModel& screen) {
  columns_ = columns;
  rows_ = rows;
  fits_ = columns >= ScreenModel::kColumns && rows >= ScreenModel::kRows;
  Redraw(screen);
}

void TerminalDisplay::Redraw(const ScreenModel& screen) {
  if (!fits_) {
    ShowNotice();
    return;
  }
  output_ += codes_.hide_cursor;
  output_ += codes_.scroll_region(1, ScreenModel::kRows);
  output_ += codes_.clear_all;
  DrawRows(screen);
  output_ += codes_.move_cursor(screen.column(), screen.row());
  output_ += codes_.show_cursor;
}

// The model never holds a character in the bottom right corner (putting one
// there scrolls), so drawing cannot scroll even a terminal that wraps
// eagerly.
void TerminalDisplay::DrawRows(const ScreenModel& screen) {
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    const std::string text = screen.RowText(row);
    if (text.empty()) continue;
    output_ += codes_.move_cursor(1, row);
    output_ += text;
  }
}

void TerminalDisplay::ShowNotice() {
  output_ += codes_.scroll_region(1, rows_);
  output_ += codes_.clear_all;
  output_ += "Tarnwhistle needs a terminal of at least 80 columns and 25 rows.";
  output_ += kLineEnd;
  output_ += "Please make this one larger.";
}

void TerminalDisplay::Leave(const ScreenModel& screen) {
  output_ += codes_.scroll_region(1, rows_);
  if (!fits_) {
    output_ += codes_.clear_all;
    int last_row = ScreenModel::kRows;
    while (last_row > 1 && screen.RowText(last_row).empty()) --last_row;
    for (int row = 1; row <= last_row; ++row) {
      output_ += screen.RowText(row);
      output_ += kLineEnd;
    }
  } else {
    // Setting the region homes the cursor; below the last text is where the
    // shell's prompt belongs.
    output_ += codes_.move_cursor(1, screen.row());
    if (screen.column() > 1) output_ += kLineEnd;
  }
  output_ += codes_.show_cursor;
}

std::string TerminalDisplay::EmergencyLeave() const {
  std::string text = codes_.scroll_region(1, rows_);
  text += codes_.move_cursor(1, fits_ ? ScreenModel::kRows : rows_);
  text += kLineEnd;
  text += codes_.show_cursor;
  return text;
}

}  // namespace tarnwhistle
