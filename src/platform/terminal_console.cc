#include "platform/terminal_console.h"

#include <iostream>

#include "numbers/run_error.h"

// Stand-in until the terminal console is built: plain lines on stdio.
namespace tarnwhistle {

TerminalConsole::TerminalConsole() = default;
TerminalConsole::~TerminalConsole() { std::cout.flush(); }

void TerminalConsole::ClearScreen() { screen_.Clear(); }

void TerminalConsole::Write(std::string_view text) {
  screen_.Write(text);
  std::cout << text;
}

void TerminalConsole::EndLine() {
  screen_.EndLine();
  std::cout << '\n';
}

void TerminalConsole::MoveCursor(int column, int row) { screen_.MoveCursor(column, row); }

void TerminalConsole::ClearToEndOfRow() { screen_.ClearToEndOfRow(); }

std::string TerminalConsole::ReadLine() {
  std::string line;
  if (!std::getline(std::cin, line)) RaiseRunError(kInputEnded);
  screen_.Write(line);
  screen_.EndLine();
  std::cout << line << '\n';
  return line;
}

}  // namespace tarnwhistle
