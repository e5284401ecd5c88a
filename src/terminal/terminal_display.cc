#include "terminal/terminal_display.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace tarnwhistle {
namespace {

constexpr const char* kLineEnd = "\r\n";

bool RowIsBlank(const ScreenModel& screen, int row) {
  for (int column = 1; column <= ScreenModel::kColumns; ++column) {
    if (!screen.CellAt(column, row).blank()) return false;
  }
  return true;
}

// `text` in lines of at most `width` characters, broken at blanks; a word
// longer than a line is broken where the line ends.
std::vector<std::string_view> WrappedAtBlanks(std::string_view text, size_t width) {
  std::vector<std::string_view> lines;
  while (text.size() > width) {
    size_t cut = text.rfind(' ', width);
    size_t blank = 1;
    if (cut == std::string_view::npos || cut == 0) {
      cut = width;
      blank = 0;
    }
    lines.push_back(text.substr(0, cut));
    text.remove_prefix(cut + blank);
  }
  lines.push_back(text);
  return lines;
}

}  // namespace

void TerminalDisplay::Clear() {
  if (!Shows()) return;
  output_ += codes_.clear_all;
  row_ = 1;
  hidden_ = 2;
}

void TerminalDisplay::Put(std::string_view shown, int /*cells*/, int /*column*/, int row,
                          bool wrapped) {
  if (!Shows()) return;
  if (short_ && row == hidden_) {
    redraw_pending_ = true;  // text on the hidden row: another one is hidden
    return;
  }
  output_ += shown;
  row_ = row;
  // A terminal wider than 80 columns, or one that delays its wrap, still has
  // its cursor on this row; one that wraps eagerly has moved on (and
  // scrolled) by itself.
  const bool terminal_moved_on = codes_.eager_wrap && columns_ == ScreenModel::kColumns;
  if (!wrapped) return;
  const bool line_end = GoToNextRow();
  if (short_ && row_ == hidden_ && terminal_moved_on) {
    redraw_pending_ = true;  // past the row its cursor should wait on
  } else if (line_end && !terminal_moved_on) {
    output_ += kLineEnd;
  }
}

void TerminalDisplay::EndLine() {
  if (Shows() && GoToNextRow()) output_ += kLineEnd;
}

void TerminalDisplay::MoveCursor(int column, int row) {
  if (!Shows()) return;
  if (short_ && row == hidden_) {
    redraw_pending_ = true;  // the cursor cannot show there
    return;
  }
  output_ += codes_.move_cursor(column, TerminalRow(row));
  row_ = row;
}

void TerminalDisplay::ClearToEndOfRow() {
  // The hidden row is blank, and the terminal's cursor is on the row above.
  if (Shows() && !(short_ && row_ == hidden_)) output_ += codes_.erase_to_end_of_row;
}

// Below row 25 the screen scrolls. The terminal scrolls it in place inside
// its scrolling region, or when the screen is the whole terminal; otherwise
// a line end would go below the screen: it is not sent (false), and the
// screen is drawn again instead. Onto the hidden row, no line end is sent
// either: the one that leaves it goes to the row below.
bool TerminalDisplay::GoToNextRow() {
  if (row_ < ScreenModel::kRows) {
    ++row_;
    return !(short_ && row_ == hidden_);
  }
  if (short_) hidden_ = std::max(1, hidden_ - 1);  // it scrolls with its neighbours
  if (codes_.scroll_region || rows_ == ShownRows()) return true;
  redraw_pending_ = true;
  return false;
}

int TerminalDisplay::TerminalRow(int row) const {
  if (!short_ || row < hidden_) return row;
  return std::max(1, row - 1);
}

int TerminalDisplay::RowToHide(const ScreenModel& screen) const {
  const int cursor = screen.row();
  if (hidden_ > 1 && hidden_ != cursor && RowIsBlank(screen, hidden_)) return hidden_;
  for (int row = 2; row < cursor; ++row) {
    if (RowIsBlank(screen, row)) return row;
  }
  for (int row = ScreenModel::kRows; row > cursor; --row) {
    if (RowIsBlank(screen, row)) return row;
  }
  return cursor == 1 ? 2 : 1;
}

void TerminalDisplay::Refresh(const ScreenModel& screen) {
  // The top row has text once a hidden blank row has scrolled off: a blank
  // row lower down takes its place, if there is one.
  if (short_ && Shows() && hidden_ == 1 && !RowIsBlank(screen, 1) && RowToHide(screen) != 1) {
    redraw_pending_ = true;
  }
  if (redraw_pending_) Redraw(screen);
}

std::string TerminalDisplay::ScrollRegion(int bottom) const {
  return codes_.scroll_region ? codes_.scroll_region(1, bottom) : "";
}

void TerminalDisplay::Resize(int columns, int rows, const ScreenModel& screen) {
  columns_ = columns;
  rows_ = rows;
  fits_ = columns >= kLeastColumns && rows >= kLeastRows;
  short_ = rows < ScreenModel::kRows;
  Redraw(screen);
}

void TerminalDisplay::Redraw(const ScreenModel& screen) {
  redraw_pending_ = false;
  if (!fits_) {
    ShowNotice();
    return;
  }
  if (short_) hidden_ = RowToHide(screen);
  output_ += codes_.hide_cursor;
  output_ += ScrollRegion(ShownRows());
  output_ += codes_.clear_all;
  DrawRows(screen);
  output_ += codes_.move_cursor(screen.column(), TerminalRow(screen.row()));
  output_ += codes_.show_cursor;
  row_ = screen.row();
}

// The model never holds a character in the bottom right corner (putting one
// there scrolls), so drawing cannot scroll even a terminal that wraps
// eagerly. On a 24-row terminal the hidden row is not drawn, and the 25th
// row is drawn on the 24th (whose bottom right corner the model may fill).
void TerminalDisplay::DrawRows(const ScreenModel& screen) {
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    if (short_ && row == hidden_) continue;
    const std::string text = screen.RowText(row);
    if (text.empty()) continue;
    output_ += codes_.move_cursor(1, TerminalRow(row));
    output_ += text;
  }
}

void TerminalDisplay::ShowNotice() {
  output_ += ScrollRegion(rows_);
  output_ += codes_.clear_all;
  const size_t width = static_cast<size_t>(std::max(columns_, 1));
  bool first = true;
  for (const std::string_view text :
       {"Tarnwhistle needs a terminal of at least 80 columns and 24 rows.",
        "Please make this one larger."}) {
    for (const std::string_view line : WrappedAtBlanks(text, width)) {
      if (!first) output_ += kLineEnd;
      output_ += line;
      first = false;
    }
  }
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
    const bool on_hidden_row = short_ && screen.row() == hidden_;
    output_ += codes_.move_cursor(1, TerminalRow(screen.row()));
    if (screen.column() > 1 || on_hidden_row) output_ += kLineEnd;
  }
  output_ += codes_.show_cursor;
}

std::string TerminalDisplay::EmergencyLeave() const {
  std::string text = ScrollRegion(rows_);
  text += codes_.move_cursor(1, fits_ ? ShownRows() : rows_);
  text += kLineEnd;
  text += codes_.show_cursor;
  return text;
}

}  // namespace tarnwhistle
