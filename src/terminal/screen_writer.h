#ifndef TARNWHISTLE_TERMINAL_SCREEN_WRITER_H_
#define TARNWHISTLE_TERMINAL_SCREEN_WRITER_H_

#include <memory>
#include <string>
#include <string_view>

#include "terminal/display.h"
#include "terminal/screen_model.h"

namespace tarnwhistle {

// The screen as the program writes it: each change goes to the model of
// what the screen shows and then to the display, which turns it into bytes
// for the output device. The bytes wait in output() until the console takes
// them; nothing here writes them anywhere.
class ScreenWriter {
 public:
  explicit ScreenWriter(std::unique_ptr<Display> display) : display_(std::move(display)) {}

  void Clear();
  // Writes `text` at the cursor, by the model's rule for what it shows.
  void Write(std::string_view text);
  void EndLine();
  void MoveCursor(int column, int row);
  void ClearToEndOfRow();
  // Puts one cell at the cursor; true when the screen scrolled.
  bool Put(ScreenModel::Cell cell);
  void Bell() { display_->Bell(); }
  // The terminal's size, at start-up and after every change: the screen is
  // drawn again on it.
  void Resize(int columns, int rows) { display_->Resize(columns, rows, screen_); }
  // `text` and its line end, which the terminal has shown by itself: the
  // model takes them, and the display's bytes since the last take are
  // dropped.
  void TakeEcho(std::string_view text);
  // The screen becomes `screen` in the model alone; a Resize draws it.
  void Restore(const ScreenModel& screen) { screen_ = screen; }
  // The program ends: what the display needs to leave the screen readable.
  void Leave() { display_->Leave(screen_); }

  // The bytes that show the changes so far, the display's redraws
  // included; read in place, then dropped with DropOutput.
  const std::string& output() {
    display_->Refresh(screen_);
    return display_->output();
  }
  void DropOutput() { display_->DropOutput(); }

  const ScreenModel& screen() const { return screen_; }
  const Display& display() const { return *display_; }

 private:
  ScreenModel screen_;
  std::unique_ptr<Display> display_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_SCREEN_WRITER_H_
