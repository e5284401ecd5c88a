#ifndef TARNWHISTLE_INTERFACE_USER_BREAK_H_
#define TARNWHISTLE_INTERFACE_USER_BREAK_H_

namespace tarnwhistle {

// Thrown by the console when the user breaks the program (Ctrl-C, or a
// terminating signal). Like a run-time error only the top-level handler
// catches it; the program then ends with exit code 255 as after a normal end.
struct UserBreak {};

inline constexpr int kUserBreakExitCode = 255;

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_USER_BREAK_H_
