#ifndef TARNWHISTLE_TERMINAL_DISPLAY_H_
#define TARNWHISTLE_TERMINAL_DISPLAY_H_

#include <string>
#include <string_view>
#include <utility>

#include "terminal/screen_model.h"

namespace tarnwhistle {

// What a console's output device makes of the changes to its screen model.
// The console changes the model first and then tells the display; the
// display collects the bytes that show the change, which the console takes
// and writes. Positions are the model's, counted from 1.
class Display {
 public:
  virtual ~Display() = default;

  virtual void Clear() = 0;
  // `cells` cells, which `shown` shows, were put along row `row` from
  // `column` on; `wrapped` when the model's cursor went on to the next row
  // after the last (column 80).
  virtual void Put(std::string_view shown, int cells, int column, int row, bool wrapped) = 0;
  virtual void EndLine() = 0;
  virtual void MoveCursor(int column, int row) = 0;
  virtual void ClearToEndOfRow() = 0;
  // A key was refused: the terminal's bell, which marks nothing on the
  // screen. A transcript has none.
  virtual void Bell() {}

  // Whether the display draws the screen in place on a terminal (and so
  // follows its size and needs keys read raw), or writes a transcript.
  virtual bool DrawsOnTerminal() const = 0;
  // The terminal's size, at start-up and after every change; the display
  // shows `screen` on it. A transcript has no size.
  virtual void Resize(int /*columns*/, int /*rows*/, const ScreenModel& /*screen*/) {}
  // Draws `screen` again where the changes told since the last call could
  // not be shown in place; the console calls it before taking the output.
  virtual void Refresh(const ScreenModel& /*screen*/) {}
  // The program ends: what the display needs so that the output reads
  // well after it.
  virtual void Leave(const ScreenModel& screen) = 0;
  // What to write when the program stops suddenly and cannot work out
  // anything better. A transcript needs nothing.
  virtual std::string EmergencyLeave() const { return ""; }

  // The bytes collected since the last call.
  std::string TakeOutput() { return std::move(output_); }
  // The bytes collected since the last DropOutput (or TakeOutput), read in
  // place and then dropped, so that the buffer keeps its storage.
  const std::string& output() const { return output_; }
  void DropOutput() { output_.clear(); }

 protected:
  std::string output_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_DISPLAY_H_
