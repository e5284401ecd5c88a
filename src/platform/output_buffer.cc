#include "platform/output_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwhistle {

OutputBuffer::OutputBuffer(int fd, Interrupted interrupted)
    : fd_(fd), interrupted_(std::move(interrupted)) {
  pending_.reserve(2 * kBlockSize);
}

bool OutputBuffer::Flush() {
  if (failed_) pending_.clear();
  if (pending_.empty()) return true;
  if (WriteOut()) return true;
  failed_ = true;
  pending_.clear();
  return false;
}

// The written bytes leave the buffer as they go, so that an interruption
// that throws keeps exactly the rest.
bool OutputBuffer::WriteOut() {
  while (!pending_.empty()) {
    const ssize_t written = write(fd_, pending_.data(), pending_.size());
    if (written > 0) {
      pending_.erase(0, static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno == EAGAIN) {
      // A descriptor left non-blocking by whoever started the program.
      pollfd ready{fd_, POLLOUT, 0};
      if (poll(&ready, 1, -1) >= 0) continue;
    } else if (written == 0 || errno != EINTR) {
      error_ = written == 0 ? EIO : errno;
      return false;
    }
    if (!interrupted_()) pending_.clear();
  }
  return true;
}

}  // namespace tarnwhistle
