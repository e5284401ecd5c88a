#ifndef TARNWHISTLE_TERMINAL_TERMINAL_DISPLAY_H_
#define TARNWHISTLE_TERMINAL_TERMINAL_DISPLAY_H_

#include <string>
#include <utility>

#include "terminal/display.h"
#include "terminal/terminal_codes.h"

namespace tarnwhistle {

// The screen model shown in rows 1 to 25 and columns 1 to 80 of a terminal of
// any size at least 80x25: scrolling is kept inside rows 1 to 25 by a
// scrolling region (a taller terminal without one has the screen drawn again
// instead), every line break at column 80 is the display's own, and the
// cursor is put where the model has it. A terminal smaller than 80x25
// cannot show the screen: the display then shows a notice asking for a
// larger one and draws nothing else; the model goes on, and the screen is
// drawn again from it once the terminal is large enough.
class TerminalDisplay : public Display {
 public:
  explicit TerminalDisplay(TerminalCodes codes) : codes_(std::move(codes)) {}

  void Clear() override;
  void Put(std::string_view shown, int cells, int column, int row, bool wrapped) override;
  void EndLine() override;
  void MoveCursor(int column, int row) override;
  void ClearToEndOfRow() override;
  void Bell() override { output_ += codes_.ring_bell; }
  bool DrawsOnTerminal() const override { return true; }
  void Refresh(const ScreenModel& screen) override;

  // Takes the terminal's size (at start-up and after every change) and shows
  // `screen` on it, or the notice.
  void Resize(int columns, int rows, const ScreenModel& screen) override;
  // Shows `screen` again, as after the terminal was taken over by another
  // program.
  void Redraw(const ScreenModel& screen);
  // Gives the terminal back: full scrolling region, cursor visible and put
  // below the last text, so the screen stays readable after the program. A
  // terminal too small for the screen gets the screen's rows as plain lines.
  void Leave(const ScreenModel& screen) override;
  // What to write when the program stops suddenly (suspended, or killed by
  // a fault) and cannot work out anything better: full scrolling region,
  // cursor visible, on the row below the screen.
  std::string EmergencyLeave() const override;

  bool fits_for_testing() const { return fits_; }

 private:
  // Whether changes are drawn as they come: not while the screen does not
  // fit, nor once it must be drawn again anyway.
  bool Shows() const { return fits_ && !redraw_pending_; }
  bool GoToNextRow();
  std::string ScrollRegion(int bottom) const;
  void DrawRows(const ScreenModel& screen);
  void ShowNotice();

  TerminalCodes codes_;
  int columns_ = ScreenModel::kColumns;
  int rows_ = ScreenModel::kRows;
  bool fits_ = true;
  int row_ = 1;  // the row the terminal's cursor is on, as the model counts
  bool redraw_pending_ = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_TERMINAL_DISPLAY_H_
