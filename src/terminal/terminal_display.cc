#include "terminal/terminal_display.h"

namespace tarnwhistle {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

void TerminalDisplay::Clear() {
  if (!Shows()) return;
  output_ += codes_.clear_all;
  row_ = 1;
}

void TerminalDisplay::Put(std::string_view shown, int /*cells*/, int /*column*/, int row,
                          bool wrapped) {
  if (!Shows()) return;
  output_ += shown;
  row_ = row;
  // A terminal wider than 80 columns, or one that delays its wrap, still has
  // its cursor on this row; one that wraps eagerly has moved on (and
  // scrolled) by itself.
  const bool terminal_moved_on = codes_.eager_wrap && columns_ == ScreenModel::kColumns;
  if (wrapped && GoToNextRow() && !terminal_moved_on) output_ += kLineEnd;
}

void TerminalDisplay::EndLine() {
  if (Shows() && GoToNextRow()) output_ += kLineEnd;
}

void TerminalDisplay::MoveCursor(int column, int row) {
  if (!Shows()) return;
  output_ += codes_.move_cursor(column, row);
  row_ = row;
}

void TerminalDisplay::ClearToEndOfRow() {
  if (Shows()) output_ += codes_.erase_to_end_of_row;
}

// Below row 25 the screen scrolls. The terminal scrolls it in place inside
// its scrolling region, or when the screen is the whole terminal; otherwise
// a line end would go below the screen: it is not sent (false), and the
// screen is drawn again instead.
bool TerminalDisplay::GoToNextRow() {
  if (row_ < ScreenModel::kRows) {
    ++row_;
    return true;
  }
  if (codes_.scroll_region || rows_ == ScreenModel::kRows) return true;
  redraw_pending_ = true;
  return false;
}

void TerminalDisplay::Refresh(const ScreenModel& screen) {
  if (redraw_pending_) Redraw(screen);
}

std::string TerminalDisplay::ScrollRegion(int bottom) const {
  return codes_.scroll_region ? codes_.scroll_region(1, bottom) : "";
}

void TerminalDisplay::Resize(int columns, int rows, const ScreenModel& screen) {
  columns_ = columns;
  rows_ = rows;
  fits_ = columns >= ScreenModel::kColumns && rows >= ScreenModel::kRows;
  Redraw(screen);
}

void TerminalDisplay::Redraw(const ScreenModel& screen) {
  redraw_pending_ = false;
  if (!fits_) {
    ShowNotice();
    return;
  }
  output_ += codes_.hide_cursor;
  output_ += ScrollRegion(ScreenModel::kRows);
  output_ += codes_.clear_all;
  DrawRows(screen);
  output_ += codes_.move_cursor(screen.column(), screen.row());
  output_ += codes_.show_cursor;
  row_ = screen.row();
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
  output_ += ScrollRegion(rows_);
  output_ += codes_.clear_all;
  output_ += "Tarnwhistle needs a terminal of at least 80 columns and 25 rows.";
  output_ += kLineEnd;
  output_ += "Please make this one larger.";
}

void TerminalDisplay::Leave(const ScreenModel& screen) {
  Refresh(screen);
  output_ += ScrollRegion(rows_);
  if (!fits_) {
    output_ += codes_.clear_all;
    int last_row = ScreenModel::kRows;
    while (last_row > 1 && screen.RowText(last_row).empty()) --last_row;
    for (int row = 1; row <= last_row; ++row) {
      output_ += screen.RowText(row);
      output_ += kLineEnd;
    }
  } else {
    // Setting a region homes the cursor; below the last text is where the
    // shell's prompt belongs.
    output_ += codes_.move_cursor(1, screen.row());
    if (screen.column() > 1) output_ += kLineEnd;
  }
  output_ += codes_.show_cursor;
}

std::string TerminalDisplay::EmergencyLeave() const {
  std::string text = ScrollRegion(rows_);
  text += codes_.move_cursor(1, fits_ ? ScreenModel::kRows : rows_);
  text += kLineEnd;
  text += codes_.show_cursor;
  return text;
}

}  // namespace tarnwhistle
