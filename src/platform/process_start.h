#ifndef TARNWHISTLE_PLATFORM_PROCESS_START_H_
#define TARNWHISTLE_PLATFORM_PROCESS_START_H_

namespace tarnwhistle {

// Puts right what the process may have inherited, before anything else is
// opened: a closed standard input, output or error is opened on /dev/null,
// so that no pipe or file the program opens later takes its number (a
// closed input is then simply an ended one); SIGCHLD is reset to its
// default, since a parent that ignored it would make every child vanish
// unreaped and its exit status unreadable; and SIGPIPE is ignored, so that
// a reader that went away is a failed write (error 101, said on standard
// error) in every mode, not a silent death. False when any of it fails.
bool PrepareProcess();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_PROCESS_START_H_
