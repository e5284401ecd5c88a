#ifndef TARNWHISTLE_TESTS_SUPPORT_MEMORY_CONSOLE_H_
#define TARNWHISTLE_TESTS_SUPPORT_MEMORY_CONSOLE_H_

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "interface/console.h"
#include "terminal/screen_model.h"

namespace tarnwhistle {

// A console on an in-memory 80x25 screen with scripted keyboard lines, for
// tests. Reading past the last scripted line finds the end of the input.
class MemoryConsole : public Console {
 public:
  MemoryConsole() = default;
  explicit MemoryConsole(std::vector<std::string> lines) : input_(lines.begin(), lines.end()) {}

  void Type(std::string line) { input_.push_back(std::move(line)); }

  void ClearScreen() override;
  void Write(std::string_view text) override;
  void EndLine() override;
  int CurrentRow() const override { return screen_.row(); }
  void MoveCursor(int column, int row) override { screen_.MoveCursor(column, row); }
  void ClearToEndOfRow() override { screen_.ClearToEndOfRow(); }
  std::string ReadLine() override;
  std::optional<std::string> ReadLineOrEnd() override;
  bool IsUtf8() const override { return utf8_; }
  void set_utf8(bool utf8) { utf8_ = utf8; }

  const ScreenModel& screen() const { return screen_; }
  // Row `row` of the screen, blanks at its end removed.
  std::string Row(int row) const { return screen_.RowText(row); }
  // Everything written and echoed, in order, each line end as "\n"; a
  // cleared screen does not show in it. Long traces scroll off the screen
  // but stay here.
  const std::string& transcript() const { return transcript_; }
  size_t pending_lines() const { return input_.size(); }

 private:
  ScreenModel screen_;
  std::deque<std::string> input_;
  std::string transcript_;
  bool utf8_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_SUPPORT_MEMORY_CONSOLE_H_
