#include "platform/write_all.h"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tarnwhistle {

int WriteAll(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written == 0) return EIO;
    if (errno != EAGAIN) return errno;
    pollfd ready{fd, POLLOUT, 0};
    // A failing poll would fail again: it ends the write, not spins on it.
    if (poll(&ready, 1, -1) < 0) return errno;
  }
  return 0;
}

void WriteWhatFits(int fd, std::string_view& bytes) {
  while (!bytes.empty()) {
    pollfd ready{fd, POLLOUT, 0};
    if (poll(&ready, 1, 0) != 1 || (ready.revents & POLLOUT) == 0) return;
    // A descriptor that is ready takes this much without waiting, even one
    // that blocks: a pipe has room for PIPE_BUF bytes whenever it polls
    // ready.
    const size_t block = std::min(bytes.size(), static_cast<size_t>(PIPE_BUF));
    const ssize_t written = write(fd, bytes.data(), block);
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace tarnwhistle
