#ifndef TARNWHISTLE_MAIN_GRAPH_DOT_CANVAS_H_
#define TARNWHISTLE_MAIN_GRAPH_DOT_CANVAS_H_

#include <string>
#include <vector>

namespace tarnwhistle {

// A grid of text cells drawn as dots: 2x4 dots to a cell in Unicode
// Braille (UTF-8), or one dot to a cell in ASCII ("*"). One dot row may be
// a line across the whole width, and a mark may stand in place of a cell.
// Dots and cells are counted from 0, left to right and top to bottom.
class DotCanvas {
 public:
  DotCanvas(int columns, int rows, bool braille);

  int dot_columns() const { return dot_columns_; }
  int dot_rows() const { return dot_rows_; }
  int CellColumnOf(int dot_column) const { return dot_column / (dot_columns_ / columns_); }

  void SetDot(int column, int row) { dots_[Index(column, row)] = true; }
  // A straight run of dots from one dot to another, both included.
  void Line(int column0, int row0, int column1, int row1);
  // The dot row drawn across: Braille dots that merge with the curve's,
  // or "-" in the cells without a dot.
  void SetRuledRow(int dot_row) { ruled_row_ = dot_row; }
  // `mark`, an ASCII character, replaces what the cell shows.
  void Mark(int column, int row, char mark) { marks_[CellIndex(column, row)] = mark; }

  // The text of one cell: its mark, its dots, the ruled row's or a blank.
  std::string CellText(int column, int row) const;

 private:
  size_t Index(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(dot_columns_) +
           static_cast<size_t>(column);
  }
  size_t CellIndex(int column, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  bool Dot(int column, int row) const { return dots_[Index(column, row)] || row == ruled_row_; }
  std::string BrailleCell(int column, int row) const;

  int columns_;
  bool braille_;
  int dot_columns_;
  int dot_rows_;
  std::vector<bool> dots_;
  std::vector<char> marks_;  // 0 for none
  int ruled_row_ = -1;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_GRAPH_DOT_CANVAS_H_
