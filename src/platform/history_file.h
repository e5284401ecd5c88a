#ifndef TARNWHISTLE_PLATFORM_HISTORY_FILE_H_
#define TARNWHISTLE_PLATFORM_HISTORY_FILE_H_

#include <optional>
#include <string>
#include <string_view>

#include "terminal/history.h"

namespace tarnwhistle {

// The file that keeps the equations typed at the keyboard from one run to
// the next: one a line, oldest first, as a History keeps them (so at most
// History::kLines, and a line that could not have been typed is passed
// over). Nothing here says a word on failure: a file that cannot be read is
// no history, and one that cannot be written keeps nothing more.

// The environment variable that names the file; set and empty, no file.
inline constexpr const char* kHistoryFileVariable = "TARNWHISTLE_HISTORY";

// The file's path: kHistoryFileVariable when set, otherwise
// tarnwhistle/history under $XDG_STATE_HOME, or under ~/.local/state when
// that is unset or not absolute. Empty for no file.
std::string HistoryFilePath();

// The history in the file: empty when there is no file, none when it
// exists but cannot be read.
std::optional<History> ReadHistoryFile(const std::string& path);

// Adds `line` to the file as History::Add would, to the file as it is now,
// so that runs side by side each keep their lines. The new file is written
// beside the old one and renamed over it, so that no reader ever finds half
// a file; the missing directories are made. Nothing is written when the
// file exists but cannot be read. False when nothing was written.
bool AddToHistoryFile(const std::string& path, std::string_view line);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_HISTORY_FILE_H_
