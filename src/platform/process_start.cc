#include "platform/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace tarnwhistle {
namespace {

// Opens /dev/null as `fd` when `fd` is closed. The descriptors below it are
// open by then, so open() gives this very number.
bool OpenIfClosed(int fd, int flags) {
  if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return true;
  const int opened = open("/dev/null", flags);
  if (opened == fd) return true;
  if (opened >= 0) close(opened);
  return false;
}

}  // namespace

bool PrepareProcess() {
  if (!OpenIfClosed(STDIN_FILENO, O_RDONLY) || !OpenIfClosed(STDOUT_FILENO, O_WRONLY) ||
      !OpenIfClosed(STDERR_FILENO, O_WRONLY)) {
    return false;
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  return sigaction(SIGCHLD, &default_action, nullptr) == 0;
}

}  // namespace tarnwhistle
