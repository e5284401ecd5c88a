#include "platform/standard_streams.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwhistle {
namespace {

bool WriteWhole(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool WriteStandardOutput(std::string_view text) { return WriteWhole(STDOUT_FILENO, text); }

bool WriteStandardError(std::string_view text) { return WriteWhole(STDERR_FILENO, text); }

}  // namespace tarnwhistle
