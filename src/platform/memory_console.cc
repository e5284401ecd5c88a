/*
 * Sends output both to a screen model and to a transcript that clearing the screen leaves alone,
 * and takes input from a queue of lines.
 */
#include "platform/memory_console.h"

#include "numbers/run_error.h"

namespace tarnwhistle {

void MemoryConsole::ClearScreen() { screen_.Clear(); }

void MemoryConsole::Write(std::string_view text) {
  screen_.Write(text);
  transcript_ += text;
}

void MemoryConsole::EndLine() {
  screen_.EndLine();
  transcript_ += '\n';
}

std::string MemoryConsole::ReadLine() {
  if (input_.empty()) RaiseRunError(kInputEnded);
  std::string line = std::move(input_.front());
  input_.pop_front();
  if (line.size() > kLineCapacity) line.resize(kLineCapacity);  // the editor refuses more keys
  // Echoed after the cut, so the transcript holds the line the caller gets.
  Write(line);
  EndLine();
  return line;
}

}  // namespace tarnwhistle
