#include "support/memory_console.h"

#include "interface/input_ended.h"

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
  std::string question = screen_.Question();
  std::optional<std::string> line = ReadLineOrEnd();
  if (!line) throw InputEnded{std::move(question)};
  return *std::move(line);
}

std::optional<std::string> MemoryConsole::ReadLineOrEnd() {
  if (input_.empty()) {
    EndLine();  // as the ENTER of an empty answer: what follows starts a row
    return std::nullopt;
  }
  std::string line = std::move(input_.front());
  input_.pop_front();
  if (line.size() > kLineCapacity) line.resize(kLineCapacity);  // the editor refuses more keys
  Write(line);
  EndLine();
  return line;
}

}  // namespace tarnwhistle
