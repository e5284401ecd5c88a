/*
 * Makes each change in the model first and then in the display, which so receives only the cells
 * and positions the model has settled on.
 */
#include "terminal/screen_writer.h"

#include <array>

namespace tarnwhistle {

void ScreenWriter::Clear() {
  screen_.Clear();
  display_->Clear();
}

// The display is told a row's run of cells at a time.
void ScreenWriter::Write(std::string_view text) {
  std::array<char, ScreenModel::kColumns * ScreenModel::Cell::kMaxBytes> shown;
  size_t at = 0;
  while (at < text.size()) {
    const int column = screen_.column();
    const int row = screen_.row();
    // From column 78 the room is 3: the third cell fills column 80, the model wraps, and the
    // display hears of it through the last argument.
    const int room = ScreenModel::kColumns - column + 1;
    size_t size = 0;
    int cells = 0;
    do {
      const ScreenModel::Cell cell = NextCell(text, at);
      // CopyShown writes four bytes whatever the length; an 80th cell starts at byte 316 at most,
      // so it still fits.
      size += cell.CopyShown(shown.data() + size);
      screen_.Put(cell);
      ++cells;
    } while (at < text.size() && cells < room);
    display_->Put(std::string_view(shown.data(), size), cells, column, row, cells == room);
  }
}

void ScreenWriter::EndLine() {
  screen_.EndLine();
  display_->EndLine();
}

void ScreenWriter::MoveCursor(int column, int row) {
  screen_.MoveCursor(column, row);
  // The model clamps first: column 90 reaches the display as 80.
  display_->MoveCursor(screen_.column(), screen_.row());
}

void ScreenWriter::ClearToEndOfRow() {
  screen_.ClearToEndOfRow();
  display_->ClearToEndOfRow();
}

bool ScreenWriter::Put(ScreenModel::Cell cell) {
  // Read before the model's Put, which moves the cursor.
  const int column = screen_.column();
  const int row = screen_.row();
  const bool scrolled = screen_.Put(cell);
  display_->Put(cell.shown(), 1, column, row, column == ScreenModel::kColumns);
  return scrolled;
}

void ScreenWriter::TakeEcho(std::string_view text) {
  Write(text);
  EndLine();
  // Sending these bytes would show the echoed line twice.
  display_->DropOutput();
}

}  // namespace tarnwhistle
