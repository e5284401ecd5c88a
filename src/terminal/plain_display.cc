/*
 * Writes the screen as lines of text, using row_ and column_ to decide whether text continues the
 * output line, after blanks if need be, or starts a new one.
 */
#include "terminal/plain_display.h"

namespace tarnwhistle {

void PlainDisplay::Clear() {
  EndTextLine();
  row_ = 1;
  column_ = 1;
}

void PlainDisplay::Put(std::string_view shown, int cells, int column, int row, bool wrapped) {
  if (row != row_ || column < column_) {
    EndTextLine();
    row_ = row;
    column_ = 1;
  }
  output_.append(static_cast<size_t>(column - column_), ' ');
  output_ += shown;
  has_text_ = true;
  column_ = column + cells;
  if (wrapped) NewLine();
}

void PlainDisplay::EndLine() { NewLine(); }

void PlainDisplay::EndTextLine() {
  if (has_text_) NewLine();
}

void PlainDisplay::NewLine() {
  output_ += '\n';
  has_text_ = false;
  column_ = 1;
  // The last row keeps its number, as the screen scrolls there.
  if (row_ < ScreenModel::kRows) ++row_;
}

}  // namespace tarnwhistle
