#ifndef TARNWHISTLE_TESTS_MAIN_DIALOGUE_SCREEN_ROWS_H_
#define TARNWHISTLE_TESTS_MAIN_DIALOGUE_SCREEN_ROWS_H_

#include <string>
#include <vector>

#include "support/memory_console.h"

namespace tarnwhistle {

// Rows `first` to `last` of the in-memory screen, trailing blanks removed.
inline std::vector<std::string> ScreenRows(const MemoryConsole& console, int first, int last) {
  std::vector<std::string> rows;
  for (int row = first; row <= last; ++row) rows.push_back(console.Row(row));
  return rows;
}

// The row that holds exactly `text`, or 0.
inline int RowHolding(const MemoryConsole& console, const std::string& text) {
  for (int row = 1; row <= Console::kRows; ++row) {
    if (console.Row(row) == text) return row;
  }
  return 0;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_MAIN_DIALOGUE_SCREEN_ROWS_H_
