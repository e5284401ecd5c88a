#ifndef TARNWHISTLE_PLATFORM_HISTORY_FILE_H_
#define TARNWHISTLE_PLATFORM_HISTORY_FILE_H_

#include <string>
#include <string_view>

#include "numbers/result.h"
#include "terminal/history.h"

namespace tarnwhistle {

// The file that keeps the equations typed at the keyboard from one run to
// the next: one a line, oldest first, as a History keeps them (so at most
// History::kLines, and a line that could not have been typed is passed
// over). It is kept as a shell keeps its own: only a regular file is a
// history file (a device such as /dev/null, a FIFO, a socket or a directory
// is none, never waited on and never replaced); a link is followed, to be
// read and replaced at its target; runs side by side lose none of each
// other's lines. Nothing here says a word on failure to the user: a file
// that cannot be read is no history, and one that cannot be written keeps
// nothing more; the Results say why, for the tests.

// The file may hold this many lines beyond History::kLines before an add
// trims it back, so that it is replaced once in so many lines, not at each.
inline constexpr size_t kHistoryFileSlack = History::kLines / 10;

// The environment variable that names the file; set and empty, no file.
inline constexpr const char* kHistoryFileVariable = "TARNWHISTLE_HISTORY";

// The file's path: kHistoryFileVariable when set, otherwise
// tarnwhistle/history under $XDG_STATE_HOME, or under ~/.local/state when
// that is unset or not absolute. Empty for no file.
std::string HistoryFilePath();

// The history in the file: empty when there is no file, a failure when the
// path is not a regular file or it cannot be read. It reads at most the
// file's last 512 KiB, for at most a second, under a shared lock when it
// gets one soon, and gives up at once when `broken` (if any) says a break
// came.
Result<History> ReadHistoryFile(const std::string& path, bool (*broken)() = nullptr);

// Adds `line` to the file as History::Add would, to the file as it is now:
// under an exclusive lock it is appended, or, when the file would hold more
// than History::kLines + kHistoryFileSlack lines, the newest History::kLines
// are written beside the target and renamed over it, with its owner and mode, so that no reader
// ever finds half a file. A missing file is made, with its missing
// directories. Nothing is written when the file is not a regular file, or
// cannot be read or locked, or when History::Add would not keep the line
// (the newest already): then the Result says why.
Result<void> AddToHistoryFile(const std::string& path, std::string_view line);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_HISTORY_FILE_H_
