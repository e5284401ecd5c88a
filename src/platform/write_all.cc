#include "platform/write_all.h"

#include <poll.h>
#include <unistd.h>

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

}  // namespace tarnwhistle
