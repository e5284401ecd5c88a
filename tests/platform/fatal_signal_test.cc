/*
 * Forks a child that takes a pseudo-terminal with TerminalConsole and then dies, by a raised
 * signal or by overflowing the stack. The child has to die of that very signal, and the parent,
 * which holds the same slave descriptor, then has to find the terminal in cooked mode again.
 */
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/pseudo_terminal.h"
#include "platform/terminal_console.h"

namespace tarnwhistle {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARNWHISTLE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARNWHISTLE_ASAN 1
#endif

#ifndef TARNWHISTLE_ASAN
// Deep enough to overflow any stack; the volatile pad keeps every frame.
int Recurse(int depth) {
  volatile char pad[1024];
  pad[0] = static_cast<char>(depth);
  // Using pad[0] after the call keeps this from being a tail call, which could run as a loop and
  // never fill the stack.
  if (depth >= 0) return Recurse(depth + 1) + pad[0];
  return pad[0];
}
#endif

bool Cooked(int fd) {
  termios modes{};
  tcgetattr(fd, &modes);
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

// A program that dies on its terminal leaves it as it found it, and dies of
// the signal itself.
class FatalSignalTest : public testing::TestWithParam<int> {
 protected:
  PseudoTerminal terminal_;
  const int slave_ = terminal_.slave;
};

TEST_P(FatalSignalTest, GivesTheTerminalBackAndDiesOfTheSignal) {
  const int signal_number = GetParam();
  // If the console left the modes alone, the child exits with 1, which KilledBySignal does not
  // accept, so the check after it cannot pass for nothing.
  EXPECT_EXIT(
      {
        TerminalConsole console(slave_, slave_);
        if (Cooked(slave_)) std::exit(1);  // the terminal was not taken
        raise(signal_number);
      },
      testing::KilledBySignal(signal_number), "");
  EXPECT_TRUE(Cooked(slave_));
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalTest,
                         testing::Values(SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT,
                                         SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM),
                         [](const testing::TestParamInfo<int>& param_info) {
                           return std::string("SIG") + sigabbrev_np(param_info.param);
                         });

// The fixture is parameterized but TEST_F gives it no value, so GetParam() must not be called
// here.
TEST_F(FatalSignalTest, StackOverflowEndsTheSameWay) {
#ifdef TARNWHISTLE_ASAN
  GTEST_SKIP() << "the address sanitizer reports stack overflows itself";
#else
  EXPECT_EXIT(
      {
        TerminalConsole console(slave_, slave_);
        Recurse(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(Cooked(slave_));
#endif
}

}  // namespace
}  // namespace tarnwhistle
