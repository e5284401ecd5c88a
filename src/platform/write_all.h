#ifndef TARNWHISTLE_PLATFORM_WRITE_ALL_H_
#define TARNWHISTLE_PLATFORM_WRITE_ALL_H_

#include <string_view>

namespace tarnwhistle {

// Writes `bytes` to `fd`, taking what is written off their front, and waits
// while a descriptor left non-blocking (by whoever started the program) is
// full. Returns 0 once every byte is written; EINTR when a signal
// interrupted it, the rest still in `bytes`, for the caller to decide
// whether to go on; otherwise the errno of the failure (EIO for a write
// that wrote nothing). Safe in a signal handler.
int WriteAll(int fd, std::string_view& bytes);

// Writes as much of `bytes` as `fd` takes at once, taking it off their
// front: it stops at the first write that would wait, or that fails. Safe
// in a signal handler.
void WriteWhatFits(int fd, std::string_view& bytes);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_WRITE_ALL_H_
