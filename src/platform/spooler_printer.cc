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
#include <utility>

#include "interface/user_break.h"
#include "interface/utf8.h"
#include "numbers/characters.h"
#include "platform/signal_watch.h"

extern char** environ;

namespace tarnwhistle {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view kNotStarted = "lp could not be started";
constexpr size_t kLongestMessage = 4096;  // what is kept of lp's error output
constexpr size_t kLongestReason = 240;    // three rows of the screen

// A pipe end, closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }

  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  int Release() { return std::exchange(fd_, -1); }
  void Close() {
    // Linux frees the descriptor even when close reports a failure, and a
    // pipe has no data to lose on it.
    if (fd_ >= 0) (void)close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// A pipe between this program and lp: one end is ours, the other lp's.
struct Pipe {
  enum class OurEnd { kRead, kWrite };

  Descriptor read_end;
  Descriptor write_end;

  // Our end does not block. The ends are two open files, so lp's end stays
  // as lp expects it.
  bool Open(OurEnd ours) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    read_end.Reset(ends[0]);
    write_end.Reset(ends[1]);
    return fcntl(ours == OurEnd::kRead ? ends[0] : ends[1], F_SETFL, O_NONBLOCK) == 0;
  }
};

// While in scope a reader that goes away shows as EPIPE from write instead
// of killing the program.
class PipeSignalIgnored {
 public:
  // Should the signal stay as it was, lp closing its input early ends the
  // program as any write to a closed pipe would.
  PipeSignalIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    changed_ = sigaction(SIGPIPE, &ignore, &saved_) == 0;
  }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;
  ~PipeSignalIgnored() {
    if (changed_) (void)sigaction(SIGPIPE, &saved_, nullptr);  // saved_ is valid: cannot fail
  }

 private:
  struct sigaction saved_ = {};
  bool changed_ = false;
};

milliseconds TimeLeftUntil(Clock::time_point deadline) {
  return std::max(milliseconds(0),
                  std::chrono::duration_cast<milliseconds>(deadline - Clock::now()));
}

// Starts lp with `input` as its standard input and `errors` as its error
// output; what it writes to its standard output (the job's number) would
// break into the screen and goes to /dev/null. Every other descriptor stays
// ours. lp gets no destination, so the spooler's own default applies, and
// the signal setup it would have from a shell: nothing blocked, nothing
// ignored. It runs in a session of its own: a break at the terminal reaches
// only this program, which ends lp itself, and lp has no terminal to ask a
// password on. Returns its process id, which is also its process group, or
// -1 when it cannot be started.
pid_t StartLp(int input, int errors) {
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  // Each returns 0 or an error number; lp starts only as described.
  const bool described =
      (posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO) |
       posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) |
       posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO) |
       posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) |
       posix_spawnattr_setsigmask(&attributes, &none) |
       posix_spawnattr_setsigdefault(&attributes, &all) |
       posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                 POSIX_SPAWN_SETSID)) == 0;

  char name[] = "lp";
  char* argv[] = {name, nullptr};
  pid_t pid = -1;
  const bool started =
      described && posix_spawnp(&pid, name, &actions, &attributes, argv, environ) == 0;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return started ? pid : -1;
}

// One run of lp: the report going to its input, what it says on its error
// output, and how it ended.
class LpRun {
 public:
  // Takes our ends of lp's input and error output, which do not block.
  LpRun(pid_t pid, int input, int errors, std::string_view report)
      : pid_(pid), input_(input), errors_(errors), unsent_(report) {}

  // Reaps lp when it has ended; true once it has.
  bool Ended() {
    if (ended_) return true;
    const pid_t ended = waitpid(pid_, &status_, WNOHANG);
    if (ended == pid_ || (ended < 0 && errno != EINTR)) {
      ended_ = true;
      status_known_ = ended == pid_;
    }
    return ended_;
  }

  // Kills lp and whatever it started, and reaps lp.
  void Kill() {
    // lp leads its own group. Should killing the group fail, lp itself is
    // still killed, so that the wait below ends.
    if (kill(-pid_, SIGKILL) != 0) (void)kill(pid_, SIGKILL);
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_known_ = false;
  }

  // Waits at most `timeout` for lp to read, to say something, or for a
  // signal; then does what can be done without waiting.
  void Exchange(milliseconds timeout) {
    pollfd ready[] = {{input_.get(), POLLOUT, 0},
                      {errors_.get(), POLLIN, 0},
                      {signal_watch::WakeFd(), POLLIN, 0}};
    const int count = poll(ready, 3, static_cast<int>(timeout.count()));
    if (count > 0 && ready[2].revents != 0) signal_watch::DrainWake();
    // A poll that fails would fail again at once: the pause is kept by
    // sleeping, so that the exchange goes on at its pace, not at full speed.
    if (count < 0 && errno != EINTR) std::this_thread::sleep_for(timeout);
    Send();
    Listen();
  }

  // Ok when lp took the whole report and queued it, else why not.
  Result<void> Verdict() const;

 private:
  void Send() {
    while (input_.open() && !unsent_.empty()) {
      const ssize_t written = write(input_.get(), unsent_.data(), unsent_.size());
      if (written > 0) {
        unsent_.remove_prefix(static_cast<size_t>(written));
      } else if (written < 0 && errno == EAGAIN) {
        return;
      } else if (written < 0 && errno != EINTR) {
        input_.Close();  // EPIPE: lp has closed its input
        return;
      }
    }
    input_.Close();  // lp's end of input: the job is complete
  }

  void Listen() {
    char buffer[1024];
    while (errors_.open()) {
      const ssize_t count = read(errors_.get(), buffer, sizeof buffer);
      if (count > 0) {
        const size_t room = kLongestMessage - std::min(kLongestMessage, said_.size());
        said_.append(buffer, std::min(static_cast<size_t>(count), room));
      } else if (count < 0 && errno == EAGAIN) {
        return;
      } else if (count == 0 || errno != EINTR) {
        errors_.Close();  // lp has ended, or its output cannot be read
      }
    }
  }

  pid_t pid_;
  Descriptor input_;
  Descriptor errors_;
  std::string_view unsent_;
  std::string said_;
  bool ended_ = false;
  bool status_known_ = false;
  int status_ = 0;
};

// The first line of `text` that says something, as it can be shown: its
// control characters dropped, cut to kLongestReason at a character's start.
std::string FirstNonBlankLine(std::string_view text) {
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    std::string line = WithoutControls(text.substr(0, end));
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) {
      if (line.size() > kLongestReason) {
        size_t cut = kLongestReason;
        while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(line[cut]))) --cut;
        line.resize(cut);
      }
      return line;
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return {};
}

Result<void> LpRun::Verdict() const {
  const bool queued = status_known_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
  if (queued && unsent_.empty()) return Ok();
  if (std::string reason = FirstNonBlankLine(said_); !reason.empty()) {
    return Failure(std::move(reason));
  }
  if (!status_known_) return Failure("lp ended, and how could not be seen");
  if (WIFSIGNALED(status_)) {
    return Failure("lp was ended by signal " + std::to_string(WTERMSIG(status_)));
  }
  if (!queued) return Failure("lp failed with exit status " + std::to_string(WEXITSTATUS(status_)));
  return Failure("lp stopped reading the report");
}

}  // namespace

void SpoolerPrinter::WriteLine(std::string_view line) {
  report_ += line;
  report_ += '\n';
}

Result<void> SpoolerPrinter::EndReport() {
  const std::string report = std::move(report_);
  report_.clear();
  const Clock::time_point deadline = Clock::now() + patience_;

  Pipe input, errors;
  if (!input.Open(Pipe::OurEnd::kWrite) || !errors.Open(Pipe::OurEnd::kRead)) {
    return Failure(kNotStarted);
  }
  const pid_t pid = StartLp(input.read_end.get(), errors.write_end.get());
  if (pid < 0) return Failure(kNotStarted);
  input.read_end.Close();
  errors.write_end.Close();
  LpRun lp(pid, input.write_end.Release(), errors.read_end.Release(), report);

  const PipeSignalIgnored guard;
  milliseconds pause(1);
  while (!lp.Ended()) {
    if (signal_watch::TakeBreak()) {
      lp.Kill();
      throw UserBreak{};
    }
    const milliseconds left = TimeLeftUntil(deadline);
    if (left.count() == 0) {
      lp.Kill();
      const auto seconds = std::chrono::ceil<std::chrono::seconds>(patience_).count();
      return Failure("lp had not finished after " + std::to_string(seconds) + " s and was stopped");
    }
    lp.Exchange(std::min(pause, left));
    pause = std::min(pause * 2, milliseconds(20));
  }
  lp.Exchange(milliseconds(0));  // what lp said as it ended
  return lp.Verdict();
}

}  // namespace tarnwhistle
