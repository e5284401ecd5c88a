#ifndef TARNWHISTLE_TESTS_PLATFORM_PSEUDO_TERMINAL_H_
#define TARNWHISTLE_TESTS_PLATFORM_PSEUDO_TERMINAL_H_

#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace tarnwhistle {

// An 80x25 pseudo-terminal described as an xterm, as a user's terminal:
// the program's side is `slave`, the user's `master`.
struct PseudoTerminal {
  PseudoTerminal() {
    setenv("TERM", "xterm", 1);
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  }
  ~PseudoTerminal() {
    close(slave);
    close(master);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master = -1;
  int slave = -1;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_PLATFORM_PSEUDO_TERMINAL_H_
