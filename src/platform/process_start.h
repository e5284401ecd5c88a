#ifndef TARNWHISTLE_PLATFORM_PROCESS_START_H_
#define TARNWHISTLE_PLATFORM_PROCESS_START_H_

namespace tarnwhistle {

// Puts right what the process may have inherited, before anything else is
// opened: a closed standard input, output or error is opened on /dev/null,
// so that no pipe or file the program opens later takes its number (a
// closed input is then simply an ended one), and SIGCHLD is reset to its
// default, since a parent that ignored it would make every child vanish
// unreaped and its exit status unreadable. False when either fails.
bool PrepareProcess();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_PROCESS_START_H_
