#include "platform/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>

namespace tarnwhistle::signal_watch {
namespace {

volatile sig_atomic_t break_seen = 0;
volatile sig_atomic_t hung_up = 0;
volatile sig_atomic_t redraw_needed = 0;
int wake_pipe[2] = {-1, -1};

// What the handlers need to give the terminal back; changed only with the
// signals blocked.
struct Terminal {
  int input_fd = -1;
  int output_fd = -1;
  termios cooked{};
  termios raw{};
  char leave[512] = {};
  size_t leave_size = 0;
};
Terminal terminal;
volatile sig_atomic_t terminal_taken = 0;

constexpr int kBreakSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kDeathSignals[] = {SIGQUIT, SIGABRT};
constexpr int kAllSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT,
                               SIGWINCH, SIGQUIT, SIGABRT, SIGPIPE};
struct sigaction saved_actions[std::size(kAllSignals)];
bool installed = false;
std::terminate_handler saved_terminate = nullptr;

void Wake() {
  const int saved_errno = errno;
  const char byte = 0;
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void TakeTerminalAgain() {
  if (terminal_taken) tcsetattr(terminal.input_fd, TCSADRAIN, &terminal.raw);
}

void OnBreak(int signal_number) {
  if (signal_number == SIGHUP) hung_up = 1;
  break_seen = 1;
  Wake();
}

void OnResize(int) {
  redraw_needed = 1;
  Wake();
}

void OnContinue(int) {
  const int saved_errno = errno;
  TakeTerminalAgain();
  redraw_needed = 1;
  Wake();
  errno = saved_errno;
}

void Catch(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a waiting poll returns at once
  sigaction(signal_number, &action, nullptr);
}

void OnSuspend(int) {
  const int saved_errno = errno;
  if (terminal_taken) {
    WriteAll(terminal.output_fd, terminal.leave, terminal.leave_size);
    tcsetattr(terminal.input_fd, TCSADRAIN, &terminal.cooked);
  }
  // Stop for real; OnContinue runs when the shell lets the program go on.
  signal(SIGTSTP, SIG_DFL);
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &suspend, nullptr);
  raise(SIGTSTP);
  Catch(SIGTSTP, OnSuspend);
  errno = saved_errno;
}

void OnDeath(int signal_number) {
  GiveBackTerminal();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void OnTerminate() {
  GiveBackTerminal();
  if (saved_terminate != nullptr) saved_terminate();
  std::abort();
}

void BlockSignals(sigset_t& old) {
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
}

}  // namespace

void Install(bool job_control) {
  if (installed) return;
  installed = true;
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wake_pipe[0] = -1;
    wake_pipe[1] = -1;
  }
  break_seen = 0;
  hung_up = 0;
  redraw_needed = 0;
  for (size_t k = 0; k < std::size(kAllSignals); ++k) {
    sigaction(kAllSignals[k], nullptr, &saved_actions[k]);
  }
  for (const int signal_number : kBreakSignals) Catch(signal_number, OnBreak);
  for (const int signal_number : kDeathSignals) Catch(signal_number, OnDeath);
  // A reader that went away is a failed write (error 101), not a silent death.
  signal(SIGPIPE, SIG_IGN);
  if (job_control) {
    Catch(SIGTSTP, OnSuspend);
    Catch(SIGCONT, OnContinue);
    Catch(SIGWINCH, OnResize);
  }
  saved_terminate = std::set_terminate(OnTerminate);
  static bool at_exit_registered = false;
  if (!at_exit_registered) {
    at_exit_registered = true;
    std::atexit(GiveBackTerminal);
  }
}

void Uninstall() {
  if (!installed) return;
  installed = false;
  for (size_t k = 0; k < std::size(kAllSignals); ++k) {
    sigaction(kAllSignals[k], &saved_actions[k], nullptr);
  }
  std::set_terminate(saved_terminate);
  saved_terminate = nullptr;
}

bool TakeBreak() {
  const bool seen = break_seen;
  break_seen = 0;
  return seen;
}

bool HungUp() { return hung_up; }

bool TakeRedraw() {
  const bool needed = redraw_needed;
  redraw_needed = 0;
  return needed;
}

int WakeFd() { return wake_pipe[0]; }

void DrainWake() {
  char bytes[64];
  if (wake_pipe[0] < 0) return;
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

void SetTerminal(int input_fd, const termios& cooked, const termios& raw, int output_fd,
                 std::string_view leave) {
  sigset_t old;
  BlockSignals(old);
  terminal.input_fd = input_fd;
  terminal.output_fd = output_fd;
  terminal.cooked = cooked;
  terminal.raw = raw;
  terminal.leave_size = std::min(leave.size(), sizeof terminal.leave);
  std::memcpy(terminal.leave, leave.data(), terminal.leave_size);
  terminal_taken = 1;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void ReleaseTerminal() { terminal_taken = 0; }

void GiveBackTerminal() {
  if (!terminal_taken) return;
  terminal_taken = 0;
  WriteAll(terminal.output_fd, terminal.leave, terminal.leave_size);
  tcsetattr(terminal.input_fd, TCSADRAIN, &terminal.cooked);
}

}  // namespace tarnwhistle::signal_watch
