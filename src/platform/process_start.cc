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

bool SetAction(int signal_number, void (*action)(int)) {
  struct sigaction settled {};
  settled.sa_handler = action;
  sigemptyset(&settled.sa_mask);
  return sigaction(signal_number, &settled, nullptr) == 0;
}

}  // namespace

bool PrepareProcess() {
  if (!OpenIfClosed(STDIN_FILENO, O_RDONLY) || !OpenIfClosed(STDOUT_FILENO, O_WRONLY) ||
      !OpenIfClosed(STDERR_FILENO, O_WRONLY)) {
    return false;
  }
  return SetAction(SIGCHLD, SIG_DFL) && SetAction(SIGPIPE, SIG_IGN);
}

}  // namespace tarnwhistle
