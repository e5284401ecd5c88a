#include "platform/spooler_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "numbers/run_error.h"

extern char** environ;

namespace tarnwhistle {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A pipe end, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// While in scope a reader that goes away shows as EPIPE from write instead
// of killing the program.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ = {};
};

milliseconds Left(Clock::time_point deadline) {
  return std::max(milliseconds(0),
                  std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

// Starts lp with `input` as its standard input and its messages sent to
// /dev/null (they would break into the screen); the terminal and every
// other descriptor stay ours. lp gets no destination, so the spooler's own
// default applies, and the signal setup it would have from a shell: nothing
// blocked, nothing ignored. Returns its process id, or -1 when it cannot be
// started.
pid_t StartLp(int input) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  char name[] = "lp";
  char* argv[] = {name, nullptr};
  pid_t pid = -1;
  const int failure = posix_spawnp(&pid, name, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failure == 0 ? pid : -1;
}

// Writes all of `text` to the non-blocking `fd`; false when the reader
// stopped reading or the deadline passed first.
bool WriteAll(int fd, std::string_view text, Clock::time_point deadline) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      const milliseconds left = Left(deadline);
      if (left.count() == 0) return false;
      pollfd ready = {fd, POLLOUT, 0};
      poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    } else if (written < 0 && errno != EINTR) {
      return false;  // EPIPE: lp has closed its input
    }
  }
  return true;
}

// Waits for lp to end and reaps it; one still running at the deadline is
// killed and reaped. True when it ended of itself with status 0, which
// means the spooler has taken the job.
bool Accepted(pid_t pid, Clock::time_point deadline) {
  milliseconds pause(1);
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ended < 0 && errno != EINTR) return false;
    if (Left(deadline).count() == 0) break;
    std::this_thread::sleep_for(std::min(pause, Left(deadline)));
    pause = std::min(pause * 2, milliseconds(20));
  }
  kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return false;
}

}  // namespace

void SpoolerPrinter::WriteLine(std::string_view line) {
  report_ += line;
  report_ += '\n';
}

void SpoolerPrinter::EndReport() {
  const std::string report = std::move(report_);
  report_.clear();
  const Clock::time_point deadline = Clock::now() + patience_;

  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) RaiseRunError(kPrinterWriteFault);
  Descriptor read_end(ends[0]);
  Descriptor write_end(ends[1]);
  fcntl(write_end.get(), F_SETFL, O_NONBLOCK);

  const pid_t lp = StartLp(read_end.get());
  if (lp < 0) RaiseRunError(kPrinterMissing);
  read_end.Close();

  bool written = false;
  {
    PipeSignalIgnored guard;
    written = WriteAll(write_end.get(), report, deadline);
  }
  write_end.Close();  // lp's end of input: the job is complete
  const bool accepted = Accepted(lp, deadline);
  if (!written || !accepted) RaiseRunError(kPrinterWriteFault);
}

}  // namespace tarnwhistle
