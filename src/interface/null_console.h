#ifndef TARNWHISTLE_INTERFACE_NULL_CONSOLE_H_
#define TARNWHISTLE_INTERFACE_NULL_CONSOLE_H_

#include <string>
#include <string_view>

#include "interface/console.h"

namespace tarnwhistle {

// A console that nobody sees: what is written goes nowhere, the cursor
// stays on row 1, and every line read is empty, as ENTER would give (it
// also answers a single-step pause). For a search whose screen is not
// shown; a console that watches one thing overrides that one method.
class NullConsole : public Console {
 public:
  void ClearScreen() override {}
  void Write(std::string_view) override {}
  void EndLine() override {}
  int CurrentRow() const override { return 1; }
  void MoveCursor(int, int) override {}
  void ClearToEndOfRow() override {}
  std::string ReadLine() override { return {}; }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_NULL_CONSOLE_H_
