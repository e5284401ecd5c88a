#ifndef TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_
#define TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_

#include <optional>

#include "terminal/terminal_codes.h"

namespace tarnwhistle {

// The codes of the terminal named by TERM on `fd`, from its terminfo
// description; those it lacks are left out, and an unknown TERM gets
// AnsiCodes(). None for a terminal that cannot place its cursor or clear
// its screen and rows (TERM=dumb, or a description without cup, clear or
// el): such a terminal gets plain text.
std::optional<TerminalCodes> TerminfoCodes(int fd);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_
