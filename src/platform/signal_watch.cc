#include "platform/signal_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>

#include "interface/user_break.h"
#include "platform/write_all.h"

namespace tarnwhistle::signal_watch {
namespace {

volatile sig_atomic_t break_came = 0;
volatile sig_atomic_t last_break_signal = 0;  // the last break's; 0 for a terminal found gone
volatile sig_atomic_t hung_up = 0;
volatile sig_atomic_t redraw_needed = 0;
int wake_pipe[2] = {-1, -1};

// After a break the output gets this long to drain; the program must end
// within a second. A fatal signal waits less: it only gives the terminal
// back.
constexpr int64_t kBreakWaitMs = 500;
constexpr int64_t kFatalWaitMs = 200;
constexpr long kTickNs = 100'000'000;

// The monotonic time in milliseconds after which nothing waits any more;
// 0 while the program is not ending on a signal.
std::atomic<int64_t> give_up_at{0};
static_assert(std::atomic<int64_t>::is_always_lock_free, "read in signal handlers");
timer_t ticker;
volatile sig_atomic_t ticker_made = 0;  // read by the handlers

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
// Signals that kill: the terminal is given back first. The program's own
// faults are always caught (ignoring one would not stop the kernel from
// killing); the others only if they were not ignored at start.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};
constexpr int kKillingSignals[] = {SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int kAllSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGTSTP, SIGCONT, SIGWINCH,
                               SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGABRT,
                               SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM};
struct sigaction saved_actions[std::size(kAllSignals)];
// A signal whose action could not be read is left alone: neither caught
// nor put back.
bool action_saved[std::size(kAllSignals)] = {};
struct sigaction saved_tick_action;
bool tick_action_saved = false;
bool installed = false;
std::terminate_handler saved_terminate = nullptr;

// Its own stack for the handlers: a stack overflow leaves none.
alignas(16) char alternate_stack[64 * 1024];

// The signal that interrupts blocked calls once the program is ending.
int TickSignal() { return SIGRTMIN; }

int64_t NowMs() {
  timespec now{};
  // Fails only for a clock the system lacks; Linux always has this one.
  (void)clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

bool PastGiveUpTime() {
  const int64_t at = give_up_at.load();
  return at != 0 && NowMs() >= at;
}

// Starts the ticks that interrupt blocked calls, giving them `wait_ms`.
// Safe in a signal handler.
void StartEnding(int64_t wait_ms) {
  const int64_t at = NowMs() + wait_ms;
  int64_t current = give_up_at.load();
  if (current != 0 && current <= at) return;
  give_up_at.store(at);
  if (current != 0 || !ticker_made) return;
  itimerspec ticks{};
  ticks.it_interval.tv_nsec = kTickNs;
  ticks.it_value.tv_nsec = kTickNs;
  // A ticker that cannot be armed is as none: a blocked call then waits
  // until its descriptor takes the output, as it would without a ticker.
  (void)timer_settime(ticker, 0, &ticks, nullptr);
}

void WakeConsole() {
  const int saved_errno = errno;
  const char byte = 0;
  // A write that fails finds the pipe full: the console wakes all the same.
  if (wake_pipe[1] >= 0) (void)!write(wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

// A write or a mode change may wait for the terminal to take its output;
// once the program is ending on a signal, the ticks interrupt it and it
// gives up after its time.
void WriteLeaveText() {
  std::string_view rest(terminal.leave, terminal.leave_size);
  while (WriteAll(terminal.output_fd, rest) == EINTR && !PastGiveUpTime()) {
  }
}

// Gives the terminal back with SIGTTOU blocked, so that it is given back
// even when the shell has taken the terminal already (as it does as soon as
// a wrapper in the program's group stops): without, the program would be
// stopped half-way, with the terminal still raw. Taking it again is left to
// stop a program in the background, as it should.
void RestoreCookedModes() {
  sigset_t terminal_stop;
  sigset_t old;
  sigemptyset(&terminal_stop);
  sigaddset(&terminal_stop, SIGTTOU);
  const bool blocked = sigprocmask(SIG_BLOCK, &terminal_stop, &old) == 0;
  WriteLeaveText();
  SetModes(terminal.input_fd, terminal.cooked);
  if (blocked) (void)sigprocmask(SIG_SETMASK, &old, nullptr);  // fails only for a bad mask
}

void TakeTerminalAgain() {
  if (terminal_taken) SetModes(terminal.input_fd, terminal.raw);
}

void OnBreak(int signal_number) {
  const int saved_errno = errno;
  if (signal_number == SIGHUP) hung_up = 1;
  last_break_signal = signal_number;
  break_pending.store(true);
  break_came = 1;
  StartEnding(kBreakWaitMs);
  WakeConsole();
  errno = saved_errno;
}

void OnTick(int) {}

void OnResize(int) {
  redraw_needed = 1;
  WakeConsole();
}

void OnContinue(int) {
  const int saved_errno = errno;
  TakeTerminalAgain();
  redraw_needed = 1;
  WakeConsole();
  errno = saved_errno;
}

// False when the handler could not be set: the signal keeps the action it
// had.
bool CatchSignal(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // While Ctrl-Z gives the terminal back, a SIGCONT waits: its handler would
  // take the terminal again between the two (see OnSuspend).
  if (signal_number == SIGTSTP) sigaddset(&action.sa_mask, SIGCONT);
  // No restart: a waiting call returns at once.
  action.sa_flags = SA_ONSTACK;
  return sigaction(signal_number, &action, nullptr) == 0;
}

bool SetDefaultAction(int signal_number) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  return sigaction(signal_number, &action, nullptr) == 0;
}

// A SIGCONT came while it was blocked.
bool ContinuePending() {
  sigset_t pending;
  return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

void OnSuspend(int) {
  const int saved_errno = errno;
  if (terminal_taken) RestoreCookedModes();
  // Stop for real; OnContinue runs when the shell lets the program go on.
  // A SIGCONT that came while the terminal was given back means the shell
  // has let the program go on already: stopping now would be for good, as
  // the shell counts it running. Raised while this handler would take it
  // again, or while it stays blocked, the signal would come back for ever:
  // then the program does not stop.
  sigset_t suspend;
  sigemptyset(&suspend);
  sigaddset(&suspend, SIGTSTP);
  if (!ContinuePending() && SetDefaultAction(SIGTSTP) &&
      sigprocmask(SIG_UNBLOCK, &suspend, nullptr) == 0) {
    (void)raise(SIGTSTP);  // a failure is as a shell without job control
  }
  // Here after going on, or at once when nothing could stop the program
  // (no job-control shell): either way the screen is the program's again.
  CatchSignal(SIGTSTP, OnSuspend);
  TakeTerminalAgain();
  redraw_needed = 1;
  WakeConsole();
  errno = saved_errno;
}

void OnFatal(int signal_number) {
  StartEnding(kFatalWaitMs);
  GiveBackTerminal();
  // Blocked while this handler runs, the raised signal is taken with its
  // default action (a core dump where that is the action) when it returns.
  // Where that cannot be arranged the program ends here, as the shell
  // reports a death by that signal.
  if (!SetDefaultAction(signal_number) || raise(signal_number) != 0) _exit(128 + signal_number);
}

void OnTerminate() {
  GiveBackTerminal();
  if (saved_terminate != nullptr) saved_terminate();
  std::abort();
}

// False when the mask could not be changed; `old` is then not to be put
// back.
bool BlockSignals(sigset_t& old) {
  sigset_t all;
  sigfillset(&all);
  return sigprocmask(SIG_BLOCK, &all, &old) == 0;
}

// The place of `signal_number`, one of kAllSignals, in that list.
size_t IndexOf(int signal_number) {
  return static_cast<size_t>(std::find(std::begin(kAllSignals), std::end(kAllSignals),
                                       signal_number) -
                             std::begin(kAllSignals));
}

// A signal whose action at start could not be read counts as ignored: it
// is left as it is.
bool IgnoredAtStart(int signal_number) {
  const size_t k = IndexOf(signal_number);
  return !action_saved[k] ||
         ((saved_actions[k].sa_flags & SA_SIGINFO) == 0 && saved_actions[k].sa_handler == SIG_IGN);
}

void CatchUnlessIgnored(int signal_number, void (*handler)(int)) {
  if (!IgnoredAtStart(signal_number)) CatchSignal(signal_number, handler);
}

// Faults are caught even where ignored; but one whose action could not be
// read could not be put back.
void CatchIfSaved(int signal_number, void (*handler)(int)) {
  if (action_saved[IndexOf(signal_number)]) CatchSignal(signal_number, handler);
}

void UseAlternateStack() {
  static bool done = false;
  if (done) return;
  done = true;
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  // Without it the handlers use the program's stack, which serves every
  // signal but a stack overflow's.
  (void)sigaltstack(&stack, nullptr);
}

void MakeTicker() {
  tick_action_saved = sigaction(TickSignal(), nullptr, &saved_tick_action) == 0;
  if (!tick_action_saved || !CatchSignal(TickSignal(), OnTick)) return;  // see StartEnding
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = TickSignal();
  ticker_made = timer_create(CLOCK_MONOTONIC, &event, &ticker) == 0;
}

}  // namespace

void Install(bool job_control) {
  // The handlers serve one console: only one may exist at a time.
  assert(!installed);
  if (installed) return;
  installed = true;
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wake_pipe[0] = -1;
    wake_pipe[1] = -1;
  }
  break_pending.store(false);
  break_came = 0;
  last_break_signal = 0;
  hung_up = 0;
  redraw_needed = 0;
  give_up_at.store(0);
  UseAlternateStack();
  for (size_t k = 0; k < std::size(kAllSignals); ++k) {
    action_saved[k] = sigaction(kAllSignals[k], nullptr, &saved_actions[k]) == 0;
  }
  MakeTicker();
  for (const int signal_number : kBreakSignals) CatchUnlessIgnored(signal_number, OnBreak);
  for (const int signal_number : kFaultSignals) CatchIfSaved(signal_number, OnFatal);
  for (const int signal_number : kKillingSignals) CatchUnlessIgnored(signal_number, OnFatal);
  if (job_control) {
    CatchUnlessIgnored(SIGTSTP, OnSuspend);
    CatchIfSaved(SIGCONT, OnContinue);
    CatchIfSaved(SIGWINCH, OnResize);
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
  // Fails only for a timer that was never made.
  if (ticker_made) (void)timer_delete(ticker);
  ticker_made = 0;
  // A program ending on a break keeps taking note of breaks: a second one
  // (or the SIGHUP that follows a vanished terminal's EIO) must not kill it
  // with another status on its way out.
  const bool ending = give_up_at.load() != 0;
  give_up_at.store(0);
  for (size_t k = 0; k < std::size(kAllSignals); ++k) {
    const bool break_signal = std::find(std::begin(kBreakSignals), std::end(kBreakSignals),
                                        kAllSignals[k]) != std::end(kBreakSignals);
    if (!action_saved[k] || (ending && break_signal)) continue;
    // One that cannot be put back keeps its handler, which only takes note.
    (void)sigaction(kAllSignals[k], &saved_actions[k], nullptr);
  }
  if (tick_action_saved) (void)sigaction(TickSignal(), &saved_tick_action, nullptr);
  std::set_terminate(saved_terminate);
  saved_terminate = nullptr;
}

bool TakeBreak() { return TakePendingBreak(); }

bool BreakCame() { return break_came; }

int BreakSignal() { return last_break_signal; }

bool HungUp() { return hung_up; }

void NoteHangUp() {
  hung_up = 1;
  break_pending.store(true);
  break_came = 1;
  StartEnding(kBreakWaitMs);
}

bool GiveUpWaiting() { return PastGiveUpTime(); }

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
  // Should the signals stay unblocked, the terminal counts as not taken
  // while it changes, so that no handler reads it half written.
  const bool blocked = BlockSignals(old);
  terminal_taken = 0;
  terminal.input_fd = input_fd;
  terminal.output_fd = output_fd;
  terminal.cooked = cooked;
  terminal.raw = raw;
  terminal.leave_size = std::min(leave.size(), sizeof terminal.leave);
  std::memcpy(terminal.leave, leave.data(), terminal.leave_size);
  terminal_taken = 1;
  if (blocked) (void)sigprocmask(SIG_SETMASK, &old, nullptr);  // fails only for a bad mask
}

void ReleaseTerminal() { terminal_taken = 0; }

void SetModes(int fd, const termios& modes) {
  if (fd < 0) return;
  while (tcsetattr(fd, TCSADRAIN, &modes) != 0) {
    if (errno != EINTR) return;
    if (PastGiveUpTime()) {
      (void)tcsetattr(fd, TCSANOW, &modes);  // the last try: nothing is left to do
      return;
    }
  }
}

void GiveBackTerminal() {
  if (!terminal_taken) return;
  terminal_taken = 0;
  RestoreCookedModes();
}

}  // namespace tarnwhistle::signal_watch
