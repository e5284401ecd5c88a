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
// cursor is put where the model has it.
//
// A terminal of exactly 24 rows (the usual default size) shows the 25 rows
// less one, the hidden row: a blank row of the model, so that every row with
// text shows, each in its order. It is row 2 (the blank under the title) on
// a cleared screen; scrolling takes it up with the rows around it; when text
// or a cursor move comes onto it, or it reaches the top while a blank row
// below could take its place, another blank row is hidden and the screen
// drawn again. Only when no row but the cursor's is blank does the top row
// go, as a 24-row terminal scrolls.
//
// A terminal smaller than that cannot show the screen: the display then
// shows a notice asking for a larger one and draws nothing else; the model
// goes on, and the screen is drawn again from it once the terminal is large
// enough.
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
  // The model row a 24-row terminal does not show; 0 on any other.
  int hidden_row_for_testing() const { return short_ ? hidden_ : 0; }

  // The least size that shows the screen.
  static constexpr int kLeastColumns = ScreenModel::kColumns;
  static constexpr int kLeastRows = ScreenModel::kRows - 1;

 private:
  // Whether changes are drawn as they come: not while the screen does not
  // fit, nor once it must be drawn again anyway.
  bool Shows() const { return fits_ && !redraw_pending_; }
  bool GoToNextRow();
  std::string ScrollRegion(int bottom) const;
  void DrawRows(const ScreenModel& screen);
  void ShowNotice();
  // The terminal's rows that show the screen: 25, or 24 with a hidden row.
  int ShownRows() const { return short_ ? ScreenModel::kRows - 1 : ScreenModel::kRows; }
  // The terminal row that shows model row `row`. On the hidden row it is
  // the row above: there the terminal's cursor waits while the model's
  // passes over the hidden row, so that a line end from it comes out right.
  int TerminalRow(int row) const;
  // The row to hide on `screen`: the one hidden while it is still blank
  // and not the cursor's, else the first blank row above the cursor, else
  // the last below it, else the top row.
  int RowToHide(const ScreenModel& screen) const;

  TerminalCodes codes_;
  int columns_ = ScreenModel::kColumns;
  int rows_ = ScreenModel::kRows;
  bool fits_ = true;
  int row_ = 1;  // the row the terminal's cursor is on, as the model counts
  bool redraw_pending_ = false;
  bool short_ = false;  // a terminal of 24 rows
  int hidden_ = 2;      // the model row it does not show
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_TERMINAL_DISPLAY_H_
