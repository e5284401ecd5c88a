/*
 * Keeps a grid of dots and turns it into text one cell at a time. In a cell a mark wins over dots,
 * and dots over the ruled row. Coordinates must already lie inside the grid.
 */
#include "main/graph/dot_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tarnwhistle {

DotCanvas::DotCanvas(int columns, int rows, bool braille)
    : columns_(columns),
      braille_(braille),
      dot_columns_(columns * (braille ? 2 : 1)),
      dot_rows_(rows * (braille ? 4 : 1)),
      dots_(static_cast<size_t>(dot_columns_) * static_cast<size_t>(dot_rows_)),
      marks_(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}

void DotCanvas::Line(int column0, int row0, int column1, int row1) {
  // The longer axis sets the step count, so the run has no gaps: (0,0) to (4,2) sets rows 0, 1, 1,
  // 2, 2.
  const int steps = std::max(std::abs(column1 - column0), std::abs(row1 - row0));
  for (int k = 0; k <= steps; ++k) {
    // Equal ends give no steps; t = 0 avoids 0/0 and still sets the one dot.
    const double t = steps == 0 ? 0 : static_cast<double>(k) / steps;
    SetDot(static_cast<int>(std::lround(column0 + (column1 - column0) * t)),
           static_cast<int>(std::lround(row0 + (row1 - row0) * t)));
  }
}

std::string DotCanvas::CellText(int column, int row) const {
  const char mark = marks_[CellIndex(column, row)];
  if (mark != 0) return std::string(1, mark);
  if (braille_) return BrailleCell(column, row);
  // Reads dots_ directly, since Dot() would turn the ruled row into "*".
  if (dots_[Index(column, row)]) return "*";
  return row == ruled_row_ ? "-" : " ";
}

// The dots of a cell in Braille's numbering: dots 1, 2, 3 and 7 down the
// left column, 4, 5, 6 and 8 down the right; U+2800 plus their bits.
std::string DotCanvas::BrailleCell(int column, int row) const {
  static constexpr unsigned kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  unsigned bits = 0;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      if (Dot(column * 2 + dx, row * 4 + dy)) bits |= kBits[dx][dy];
    }
  }
  // A plain space, so PlotGraph can trim it at a row's end.
  if (bits == 0) return " ";
  // Bits 0x41 (dots 1 and 7) become E2 A1 81.
  return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (bits >> 6)),
          static_cast<char>(0x80 | (bits & 0x3F))};
}

}  // namespace tarnwhistle
