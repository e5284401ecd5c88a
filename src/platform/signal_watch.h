#ifndef TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_
#define TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_

#include <termios.h>

#include <string_view>

namespace tarnwhistle::signal_watch {

// The signals the console answers. Their handlers only take note (and wake
// a console waiting for input); the console acts on the notes at its next
// operation. The exceptions are those that cannot wait: Ctrl-Z gives the
// terminal back before the program stops and takes it again when it goes on,
// and a fault or an abort gives it back before the program dies.

// Installs the handlers; `job_control` also for suspending and resizing a
// terminal the console draws on.
void Install(bool job_control);
// Puts back the handlers that were in force before Install.
void Uninstall();

// Ctrl-C, SIGTERM or SIGHUP came since the last call.
bool TakeBreak();
// The terminal hung up: nobody reads the output any more.
bool HungUp();
// The terminal changed size, or the program went on after being stopped:
// the screen must be drawn again.
bool TakeRedraw();

// Readable whenever a signal has come; the console waits on it together
// with its input.
int WakeFd();
void DrainWake();

// The terminal the handlers give back and take again: `cooked` the modes to
// give back, `raw` the console's own, on `input_fd`; `leave` is written to
// `output_fd` before giving it back. Called again whenever `leave` changes.
void SetTerminal(int input_fd, const termios& cooked, const termios& raw, int output_fd,
                 std::string_view leave);
// The console has given the terminal back itself: nothing left to restore.
void ReleaseTerminal();
// Gives the terminal back now, if it is still taken. Safe in a signal
// handler.
void GiveBackTerminal();

}  // namespace tarnwhistle::signal_watch

#endif  // TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_
