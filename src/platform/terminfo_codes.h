#ifndef TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_
#define TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_

#include <optional>

#include "terminal/terminal_codes.h"

namespace tarnwhistle {

// The codes of the terminal named by TERM on `fd`, from its terminfo
// description, each missing one (or all, for an unknown TERM) taken from
// AnsiCodes(). None for a terminal that cannot place its cursor (TERM=dumb,
// or a description without cursor addressing): such a terminal gets plain
// text.
std::optional<TerminalCodes> TerminfoCodes(int fd);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_TERMINFO_CODES_H_
