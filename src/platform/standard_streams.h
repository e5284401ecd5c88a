#ifndef TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_
#define TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_

#include <string_view>

namespace tarnwhistle {

// Writes all of `text` to standard output or standard error, waiting while
// the descriptor is full; false when a write failed. For the command line's
// own texts, written without the console.
bool WriteStandardOutput(std::string_view text);
bool WriteStandardError(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_STANDARD_STREAMS_H_
