// The only file that includes the terminfo header: it defines macros named
// like ordinary words (lines, columns), which must not reach other code.
#include <term.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/terminfo_codes.h"

namespace tarnwhistle {
namespace {

// A string capability, or empty when the description lacks it.
std::string StringCapability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return value;
}

// Delay padding ("$<5>") is for real serial terminals; a terminal emulator
// would show it as text, so it is taken out.
std::string WithoutPadding(const char* text) {
  std::string result;
  if (text == nullptr) return result;
  for (const char* c = text; *c != '\0'; ++c) {
    if (c[0] == '$' && c[1] == '<') {
      const char* end = c;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        c = end;
        continue;
      }
    }
    result += *c;
  }
  return result;
}

// A capability that is sent as it is: empty when the description lacks it.
std::string PlainCode(const char* name) { return WithoutPadding(StringCapability(name).c_str()); }

std::optional<TerminalCodes> ReadTerminfo(int fd) {
  // Checked by name too: a system without the description of the dumb
  // terminal must not get ANSI codes for it.
  const char* name = std::getenv("TERM");
  if (name != nullptr && std::strcmp(name, "dumb") == 0) return std::nullopt;
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return AnsiCodes();  // unknown TERM
  // The screen is drawn in place only by placing the cursor and clearing
  // the screen and rows; the other codes the display does without.
  const std::string cup = StringCapability("cup");
  TerminalCodes codes;
  codes.clear_all = PlainCode("clear");
  codes.erase_to_end_of_row = PlainCode("el");
  if (cup.empty() || codes.clear_all.empty() || codes.erase_to_end_of_row.empty()) {
    return std::nullopt;
  }
  codes.show_cursor = PlainCode("cnorm");
  codes.hide_cursor = PlainCode("civis");
  codes.ring_bell = PlainCode("bel");
  // Parameterised codes are kept as their templates; tiparm fills them in.
  codes.move_cursor = [cup](int column, int row) {
    return WithoutPadding(tiparm(cup.c_str(), row - 1, column - 1));
  };
  if (std::string csr = StringCapability("csr"); !csr.empty()) {
    codes.scroll_region = [csr](int top, int bottom) {
      return WithoutPadding(tiparm(csr.c_str(), top - 1, bottom - 1));
    };
  }
  codes.eager_wrap = tigetflag("am") == 1 && tigetflag("xenl") != 1;
  return codes;
}

}  // namespace

std::optional<TerminalCodes> TerminfoCodes(int fd) {
  // The description is read once: setting it up again would lose the first.
  static const std::optional<TerminalCodes> codes = ReadTerminfo(fd);
  return codes;
}

}  // namespace tarnwhistle
