#ifndef TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_
#define TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/screen_model.h"

namespace tarnwhistle {

// The console on the process's terminal (or, for scripts, on plain standard
// input and output). The destructor restores the terminal.
class TerminalConsole : public Console {
 public:
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void ClearScreen() override;
  void Write(std::string_view text) override;
  void EndLine() override;
  int CurrentRow() const override { return screen_.row(); }
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  std::string ReadLine() override;

 private:
  ScreenModel screen_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_TERMINAL_CONSOLE_H_
