#include <string>
#include <string_view>

#include "terminal/terminal_codes.h"

namespace tarnwhistle {
namespace {

// A control sequence: the introducer every code below starts with, then
// `rest`.
std::string Csi(std::string_view rest) { return "\x1b[" + std::string(rest); }

// A code with two numeric parameters, such as a position.
std::string WithTwoNumbers(int first, int second, char final_byte) {
  return Csi(std::to_string(first) + ";" + std::to_string(second) + final_byte);
}

}  // namespace

TerminalCodes AnsiCodes() {
  TerminalCodes codes;
  codes.clear_all = Csi("H") + Csi("2J");
  codes.erase_to_end_of_row = Csi("K");
  codes.show_cursor = Csi("?25h");
  codes.hide_cursor = Csi("?25l");
  codes.move_cursor = [](int column, int row) { return WithTwoNumbers(row, column, 'H'); };
  codes.scroll_region = [](int top, int bottom) { return WithTwoNumbers(top, bottom, 'r'); };
  codes.ring_bell = "\a";
  return codes;
}

}  // namespace tarnwhistle
