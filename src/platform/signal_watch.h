#ifndef TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_
#define TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_

#include <termios.h>

#include <string_view>

namespace tarnwhistle::signal_watch {

// The signals the console answers. Their handlers only take note (and wake
// a console waiting for input); the console acts on the notes at its next
// operation, and a break is heard by the evaluations too (break_pending). The exceptions are those that cannot wait: Ctrl-Z gives the
// terminal back before the program stops and takes it again at once when it
// goes on or was not stopped at all, and a fault, an abort or any other
// signal that kills gives it back before the program dies of it (with the
// signal's own default action, on a stack of its own so that a stack
// overflow ends the same way).
//
// A signal that was ignored when the program started stays ignored, as
// `nohup` and shells without job control expect.

// Installs the handlers; `job_control` also for suspending and resizing a
// terminal the console draws on.
void Install(bool job_control);
// Puts back the handlers that were in force before Install; after a break
// those of the break signals stay, so that a late one changes nothing.
void Uninstall();

// Ctrl-C, SIGTERM or SIGHUP (or a vanished terminal) came and was not
// taken since, here or by an evaluation that threw it.
bool TakeBreak();
// A break (or a hang-up) came since Install, whether or not it was taken;
// it stays so after Uninstall.
bool BreakCame();
// The signal of the last break that came: SIGINT, SIGTERM or SIGHUP; 0 when
// the terminal was found gone without one (NoteHangUp).
int BreakSignal();
// The terminal hung up: nobody reads the output any more.
bool HungUp();
// The terminal was found gone (its reads or writes fail with EIO) before
// its SIGHUP came, or without one: the same as the SIGHUP.
void NoteHangUp();
// The program is ending on a signal (a break, or one that kills) and has
// given blocked output its time: half a second after a break. From then on
// output that cannot be written is dropped. Once it is ending, a blocked
// read or write is interrupted every tenth of a second, so that it can look
// at this and the program ends within a second.
bool GiveUpWaiting();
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
// Sets the modes of the terminal on `fd` once its output is written, or at
// once when the program has given up waiting (see GiveUpWaiting). Safe in a
// signal handler.
void SetModes(int fd, const termios& modes);

}  // namespace tarnwhistle::signal_watch

#endif  // TARNWHISTLE_PLATFORM_SIGNAL_WATCH_H_
