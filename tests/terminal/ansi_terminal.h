/*
 * Replays output bytes into a grid of characters, so that a test can ask what a screen would show
 * and where its cursor stands. Feed splits the bytes into escape sequences, line controls and
 * printable characters and passes them to Control, LineFeed and Print, which share the cursor, the
 * scrolling region and the delayed wrap. Rows and columns count from 1, as the sequences do, while
 * the cells are indexed from 0. State lasts from one Feed to the next, but a sequence has to lie
 * whole within one call.
 */
#ifndef TARNWHISTLE_TESTS_TERMINAL_ANSI_TERMINAL_H_
#define TARNWHISTLE_TESTS_TERMINAL_ANSI_TERMINAL_H_

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwhistle {

// What a VT100-like terminal of `columns` x `rows` shows after the bytes
// the ANSI codes write (ASCII text only): cursor moves, clearing, erasing to
// the end of a row, a scrolling region, and the delayed wrap at the last
// column. Other sequences are skipped.
class AnsiTerminal {
 public:
  AnsiTerminal(int columns, int rows)
      : columns_(columns), rows_(rows), bottom_(rows), cells_(rows, std::string(columns, ' ')) {}

  void Feed(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); ++at) {
      const char c = bytes[at];
      if (c == '\x1b' && at + 1 < bytes.size() && bytes[at + 1] == '[') {
        size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        // Where the bytes stop before a final byte, 0 is passed; it matches no branch, so only the
        // delayed wrap is cleared.
        Control(bytes.substr(at + 2, end - at - 2), end < bytes.size() ? bytes[end] : 0);
        at = end;
      } else if (c == '\r') {
        column_ = 1;
        pending_wrap_ = false;
      } else if (c == '\n') {
        LineFeed();
        pending_wrap_ = false;
      } else if (c >= 0x20 && c < 0x7F) {
        Print(c);
      }
    }
  }

  // Row `row` (from 1), blanks at its end removed.
  std::string Row(int row) const {
    std::string text = cells_[static_cast<size_t>(row - 1)];
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  int column() const { return column_; }
  int row() const { return row_; }

 private:
  void Control(std::string_view parameters, char final_byte) {
    // One number is there from the start, so an empty list reads as {0}; "12;40" gives {12, 40}.
    std::vector<int> numbers{0};
    for (const char c : parameters) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
      }
    }
    // A number left out or 0 counts as 1, so a bare 'H' goes to the top left.
    const auto number = [&](size_t k) {
      return k < numbers.size() && numbers[k] > 0 ? numbers[k] : 1;
    };
    pending_wrap_ = false;
    if (final_byte == 'H') {
      row_ = std::min(number(0), rows_);
      column_ = std::min(number(1), columns_);
    } else if (final_byte == 'J') {
      for (std::string& row : cells_) row.assign(static_cast<size_t>(columns_), ' ');
    } else if (final_byte == 'K') {
      std::string& row = cells_[static_cast<size_t>(row_ - 1)];
      row.replace(static_cast<size_t>(column_ - 1), std::string::npos,
                  static_cast<size_t>(columns_ - column_ + 1), ' ');
    } else if (final_byte == 'r') {
      top_ = number(0);
      bottom_ = numbers.size() > 1 ? number(1) : rows_;
      row_ = column_ = 1;
    }
  }
  void Print(char c) {
    if (pending_wrap_) {
      column_ = 1;
      LineFeed();
      pending_wrap_ = false;
    }
    cells_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(column_ - 1)] = c;
    if (column_ == columns_) {
      pending_wrap_ = true;
    } else {
      ++column_;
    }
  }
  void LineFeed() {
    if (row_ != bottom_) {
      row_ = std::min(row_ + 1, rows_);
      return;
    }
    // Erasing first moves the rows below up by one, so the blank row lands at the region's bottom:
    // with region 1 to 3, rows 1 2 3 4 become 2 3 blank 4.
    cells_.erase(cells_.begin() + top_ - 1);
    cells_.insert(cells_.begin() + bottom_ - 1, std::string(static_cast<size_t>(columns_), ' '));
  }

  int columns_;
  int rows_;
  int top_ = 1;
  int bottom_;
  int row_ = 1;
  int column_ = 1;
  bool pending_wrap_ = false;
  std::vector<std::string> cells_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_TERMINAL_ANSI_TERMINAL_H_
