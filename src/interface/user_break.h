#ifndef TARNWHISTLE_INTERFACE_USER_BREAK_H_
#define TARNWHISTLE_INTERFACE_USER_BREAK_H_

#include <atomic>

namespace tarnwhistle {

// Thrown by the console when the user breaks the program (Ctrl-C, or a
// terminating signal). Like a run-time error only the top-level handler
// catches it; the program then ends with exit code 255 as after a normal end.
struct UserBreak {};

inline constexpr int kUserBreakExitCode = 255;

// A break that has come and not yet been thrown. The platform's signal
// handlers set it (so it must be lock-free) and its console takes it at its
// next operation; the evaluations look at it too, at each point and each
// interval, so that a search, a proof or the graph's sampling, which may
// run long without a console operation, hears a break at once. Whoever
// takes it throws UserBreak, once.
inline std::atomic<bool> break_pending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set in signal handlers");

// Takes a pending break: true once for each break.
inline bool TakePendingBreak() {
  return break_pending.load(std::memory_order_relaxed) && break_pending.exchange(false);
}

// The evaluations' look: one load while no break has come.
inline void ThrowAtPendingBreak() {
  if (TakePendingBreak()) [[unlikely]] {
    throw UserBreak{};
  }
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_USER_BREAK_H_
