#ifndef TARNWHISTLE_TERMINAL_PLAIN_DISPLAY_H_
#define TARNWHISTLE_TERMINAL_PLAIN_DISPLAY_H_

#include "terminal/display.h"

namespace tarnwhistle {

// The screen as a plain transcript, for output that is not a terminal: no
// control sequences, each row's text in the order it is written. Text stands
// at its column within an output line. A cell that does not continue the
// output line (put on another row, or left of where the line has got to)
// starts a new output line, so text never merges; clearing the screen and
// moving the cursor write nothing by themselves.
class PlainDisplay : public Display {
 public:
  void Clear() override;
  void Put(std::string_view shown, int cells, int column, int row, bool wrapped) override;
  void EndLine() override;
  void MoveCursor(int /*column*/, int /*row*/) override {}
  void ClearToEndOfRow() override {}
  bool DrawsOnTerminal() const override { return false; }
  // Ends the output line if it has text, so the transcript ends with a line
  // end.
  void Leave(const ScreenModel& /*screen*/) override { EndTextLine(); }

 private:
  // Ends the output line if it has text.
  void EndTextLine();
  void NewLine();

  int row_ = 1;         // the model row the output line shows
  int column_ = 1;      // the column the output line has got to
  bool has_text_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_PLAIN_DISPLAY_H_
