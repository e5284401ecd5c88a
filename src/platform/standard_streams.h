#ifndef TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_
#define TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_

#include <string_view>

namespace tarnwhistle {

// Writes all of `text` to standard output or standard error, waiting while
// the descriptor is full. For the command line's own texts, written without
// the console. Standard output's returns 0, or the errno of the write that
// failed; standard error's, false when a write failed.
int WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);

// Standard error is the very file standard output is (2>&1): what could not
// be written to one cannot be said on the other.
bool StandardErrorIsStandardOutput();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_
