#ifndef TARNWHISTLE_TERMINAL_TERMINAL_CODES_H_
#define TARNWHISTLE_TERMINAL_TERMINAL_CODES_H_

#include <functional>
#include <string>

namespace tarnwhistle {

// The control sequences the terminal display writes. Rows and columns are
// counted from 1 here, whatever the terminal description counts from. The
// cursor's codes are empty, and the scrolling region none, for a terminal
// that lacks them; the display does without.
struct TerminalCodes {
  std::string clear_all;  // clears the screen and puts the cursor home
  std::string erase_to_end_of_row;
  std::string show_cursor;
  std::string hide_cursor;
  std::function<std::string(int column, int row)> move_cursor;
  std::function<std::string(int top, int bottom)> scroll_region;  // homes the cursor
  std::string ring_bell;  // for a refused key
  // Writing the last column moves the cursor on at once (automatic margins
  // without the delayed wrap of VT100-like terminals).
  bool eager_wrap = false;
};

// The codes of an ANSI (VT100-like) terminal, which nearly every terminal
// understands: the fallback for codes the terminal description lacks.
TerminalCodes AnsiCodes();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_TERMINAL_CODES_H_
