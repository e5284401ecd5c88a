/*
 * Keeps a grid of cells and a cursor counted from 1. Written text is split into one cell per UTF-8
 * sequence, and each is put at the cursor, which wraps at the right edge and scrolls the grid at
 * the bottom. Blanks are stored as empty cells, whether written or cleared.
 */
#include "platform/screen_model.h"

#include <algorithm>

namespace tarnwhistle {
namespace {

// Length of the UTF-8 sequence that `lead` begins, 0 for a byte that cannot
// begin one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms, so they count as no lead.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::vector<ScreenModel::Cell> SplitIntoCells(std::string_view text) {
  std::vector<ScreenModel::Cell> cells;
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = SequenceLength(lead);
    bool whole = length > 0 && at + length <= text.size();
    for (size_t k = 1; whole && k < length; ++k) {
      whole = IsContinuation(static_cast<unsigned char>(text[at + k]));
    }
    // Only one byte is given up, so decoding resumes at the next: E2 41 gives "?" and "A".
    if (!whole) {
      cells.emplace_back("?");
      ++at;
    } else if (length == 1 && (lead < 0x20 || lead == 0x7F)) {
      cells.emplace_back("?");
      ++at;
    } else {
      cells.emplace_back(text.substr(at, length));
      at += length;
    }
  }
  return cells;
}

void ScreenModel::Clear() {
  for (auto& row : cells_) row.fill(Cell());
  row_ = 1;
  column_ = 1;
}

std::vector<ScreenModel::Cell> ScreenModel::Write(std::string_view text) {
  std::vector<Cell> cells = SplitIntoCells(text);
  for (const Cell& cell : cells) Put(cell);
  return cells;
}

void ScreenModel::Put(Cell cell) {
  cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] =
      cell == " " ? Cell() : std::move(cell);
  // Wraps at once: a character put in the last column of the last row already scrolls.
  if (++column_ > kColumns) EndLine();
}

bool ScreenModel::EndLine() {
  column_ = 1;
  if (row_ < kRows) {
    ++row_;
    return false;
  }
  std::rotate(cells_.begin(), cells_.begin() + 1, cells_.end());
  cells_.back().fill(Cell());
  return true;
}

void ScreenModel::MoveCursor(int column, int row) {
  column_ = std::clamp(column, 1, kColumns);
  row_ = std::clamp(row, 1, kRows);
}

void ScreenModel::ClearToEndOfRow() {
  auto& row = cells_[static_cast<size_t>(row_ - 1)];
  std::fill(row.begin() + (column_ - 1), row.end(), Cell());
}

std::string ScreenModel::RowText(int row) const {
  std::string text;
  for (const Cell& cell : cells_[static_cast<size_t>(row - 1)]) {
    text += cell.empty() ? " " : cell;
  }
  // In a blank row nothing is found: npos + 1 wraps to 0 and the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace tarnwhistle
