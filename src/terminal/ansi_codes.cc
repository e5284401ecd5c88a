#include <string>

#include "terminal/terminal_codes.h"

namespace tarnwhistle {

TerminalCodes AnsiCodes() {
  TerminalCodes codes;
  codes.clear_all = "\x1b[H\x1b[2J";
  codes.erase_to_end_of_row = "\x1b[K";
  codes.show_cursor = "\x1b[?25h";
  codes.hide_cursor = "\x1b[?25l";
  codes.move_cursor = [](int column, int row) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  };
  codes.scroll_region = [](int top, int bottom) {
    return "\x1b[" + std::to_string(top) + ";" + std::to_string(bottom) + "r";
  };
  return codes;
}

}  // namespace tarnwhistle
