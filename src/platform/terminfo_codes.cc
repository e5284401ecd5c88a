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

void TakeStringCapability(const char* name, std::string& code) {
  const std::string value = StringCapability(name);
  if (!value.empty()) code = WithoutPadding(value.c_str());
}

std::optional<TerminalCodes> ReadTerminfo(int fd) {
  // Checked by name too: a system without the description of the dumb
  // terminal must not get ANSI codes for it.
  const char* name = std::getenv("TERM");
  if (name != nullptr && std::strcmp(name, "dumb") == 0) return std::nullopt;
  TerminalCodes codes = AnsiCodes();
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return codes;  // unknown TERM
  if (StringCapability("cup").empty()) return std::nullopt;
  TakeStringCapability("clear", codes.clear_all);
  TakeStringCapability("el", codes.erase_to_end_of_row);
  TakeStringCapability("cnorm", codes.show_cursor);
  TakeStringCapability("civis", codes.hide_cursor);
  // Parameterised codes are kept as their templates; tiparm fills them in.
  if (std::string cup = StringCapability("cup"); !cup.empty()) {
    codes.move_cursor = [cup](int column, int row) {
      return WithoutPadding(tiparm(cup.c_str(), row - 1, column - 1));
    };
  }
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
