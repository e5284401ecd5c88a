/*
 * Checks the bytes a TerminalDisplay sends to keep a terminal in step with a ScreenModel. The
 * fixture writes to the model first and then tells the display, as its Write shows; Resize and
 * Refresh draw from the model itself. Output collects in the display until TakeOutput hands it
 * over and empties it, so tests call it once to discard earlier output before the step they check.
 * Derived fixtures change the terminal codes to cover terminals that wrap eagerly or lack some
 * abilities.
 */
#include "terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/terminal_codes.h"

namespace tarnwhistle {
namespace {

// A display on ANSI codes, told of what is written to its model as the
// console tells it.
class TerminalDisplayTest : public testing::Test {
 protected:
  explicit TerminalDisplayTest(bool eager_wrap = false) : display_(Codes(eager_wrap)) {}
  explicit TerminalDisplayTest(TerminalCodes codes) : display_(std::move(codes)) {}

  // Static because it runs in the constructor's initializer list, before the members exist.
  static TerminalCodes Codes(bool eager_wrap) {
    TerminalCodes codes = AnsiCodes();
    codes.eager_wrap = eager_wrap;
    return codes;
  }
  void WriteLine(const std::string& text) {
    Write(text);
    screen_.EndLine();
    display_.EndLine();
  }
  void Write(const std::string& text) {
    for (const ScreenModel::Cell& cell : SplitIntoCells(text)) {
      // Read before the model's Put, which moves the cursor on: after a cell in column 80 the
      // model is already in column 1, but the display needs the place where the cell went.
      const int column = screen_.column();
      const int row = screen_.row();
      screen_.Put(cell);
      display_.Put(cell.shown(), 1, column, row, column == ScreenModel::kColumns);
    }
  }

  ScreenModel screen_;
  TerminalDisplay display_;
};

TEST_F(TerminalDisplayTest, BreaksLinesAtColumn80Itself) {
  display_.Resize(80, 25, screen_);
  display_.TakeOutput();
  Write(std::string(80, 'a') + "b");
  EXPECT_EQ(display_.TakeOutput(), std::string(80, 'a') + "\r\nb");
  // A wider terminal gets the same break.
  display_.Resize(132, 50, screen_);
  display_.TakeOutput();
  // The b above took column 1 of row 2, so 79 more letters end in column 80 and bring the break,
  // although the terminal has 132 columns.
  Write(std::string(79, 'c'));
  EXPECT_EQ(display_.TakeOutput(), std::string(79, 'c') + "\r\n");
}

TEST_F(TerminalDisplayTest, DrawsTheScreenInsideRows1To25) {
  // No size is known yet, so the later Resize has to draw this from the model. The text is 17
  // characters long, which puts the cursor in column 18.
  Write("Enter Equation : ");
  display_.Resize(100, 40, screen_);
  const std::string drawn = display_.TakeOutput();
  EXPECT_NE(drawn.find("\x1b[1;25r"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[1;1HEnter Equation :"), std::string::npos);
  // The cursor goes back where the model has it, after the prompt.
  EXPECT_NE(drawn.find("\x1b[1;18H"), std::string::npos);
  EXPECT_EQ(drawn.find("\x1b[?1049h"), std::string::npos);  // no alternate screen
}

TEST_F(TerminalDisplayTest, BelowTheSizeShowsANoticeAndDrawsNothing) {
  Write("kept");
  // One column too few; the 80 by 24 below is one row too few.
  display_.Resize(79, 25, screen_);
  EXPECT_FALSE(display_.fits_for_testing());
  EXPECT_NE(display_.TakeOutput().find("needs a terminal of at least 80 columns and 25 rows"),
            std::string::npos);
  display_.Resize(80, 24, screen_);
  EXPECT_FALSE(display_.fits_for_testing());
  display_.TakeOutput();
  Write(" more");
  // Sent to the display alone, so the model keeps its text for the redraw.
  display_.Clear();
  display_.MoveCursor(1, 3);
  display_.EndLine();
  display_.ClearToEndOfRow();
  EXPECT_EQ(display_.TakeOutput(), "");
  // Large enough again: everything the model kept is drawn.
  display_.Resize(80, 25, screen_);
  EXPECT_TRUE(display_.fits_for_testing());
  EXPECT_NE(display_.TakeOutput().find("kept more"), std::string::npos);
}

TEST_F(TerminalDisplayTest, LeavesTheCursorBelowTheText) {
  display_.Resize(80, 30, screen_);
  // Moves just the model's cursor, since Leave takes the final row from the model.
  screen_.MoveCursor(1, 20);
  Write("Thank you");
  display_.TakeOutput();
  display_.Leave(screen_);
  // The order matters: setting the scrolling region also sends the cursor home, so the region is
  // given back to all 30 rows before the cursor goes to row 20.
  EXPECT_EQ(display_.TakeOutput(), "\x1b[1;30r\x1b[20;1H\r\n\x1b[?25h");
  // Gets no model and so can't know the text's last row; it goes below row 25, the bottom of the
  // screen. Its codes are returned directly, not through TakeOutput.
  EXPECT_EQ(display_.EmergencyLeave(), "\x1b[1;30r\x1b[25;1H\r\n\x1b[?25h");
}

TEST_F(TerminalDisplayTest, TooSmallAtTheEndLeavesTheRowsAsPlainLines) {
  Write("Equation : x");
  screen_.EndLine();
  Write("    Error : Division by Zero");
  display_.Resize(40, 10, screen_);
  display_.TakeOutput();
  display_.Leave(screen_);
  const std::string left = display_.TakeOutput();
  EXPECT_NE(left.find("Equation : x\r\n    Error : Division by Zero\r\n"), std::string::npos);
}

class EagerWrapDisplayTest : public TerminalDisplayTest {
 protected:
  EagerWrapDisplayTest() : TerminalDisplayTest(true) {}
};

TEST_F(EagerWrapDisplayTest, LetsTheTerminalWrapByItself) {
  display_.Resize(80, 25, screen_);
  display_.TakeOutput();
  Write(std::string(80, 'a') + "b");
  // This terminal has moved to the next row by itself after column 80; a line end here would leave
  // an empty row.
  EXPECT_EQ(display_.TakeOutput(), std::string(80, 'a') + "b");
}

// A terminal whose description has no scrolling region and no codes to
// hide and show the cursor.
class NoRegionDisplayTest : public TerminalDisplayTest {
 protected:
  NoRegionDisplayTest() : TerminalDisplayTest(Lacking()) {}

  // Runs before the base class is built, so it must be static.
  static TerminalCodes Lacking() {
    TerminalCodes codes = AnsiCodes();
    codes.scroll_region = nullptr;
    codes.show_cursor.clear();
    codes.hide_cursor.clear();
    codes.ring_bell.clear();
    return codes;
  }
  // Writes 25 lines: the last line end scrolls the screen by one row.
  std::string ScrollOnce() {
    display_.TakeOutput();
    for (int line = 1; line <= 25; ++line) WriteLine("line " + std::to_string(line));
    std::string written = display_.TakeOutput();
    // Part of the result, so that a redraw left until Refresh is seen as well. On a terminal of 25
    // rows it must add nothing.
    display_.Refresh(screen_);
    return written + display_.TakeOutput();
  }
};

TEST_F(NoRegionDisplayTest, SendsNoCodeTheTerminalLacks) {
  display_.Resize(80, 40, screen_);
  WriteLine("Enter Equation : ");
  display_.Leave(screen_);
  const std::string written = display_.TakeOutput() + display_.EmergencyLeave();
  // In order: setting the region, giving it back at 40 rows, hiding the cursor and showing it.
  for (const char* code : {"\x1b[1;25r", "\x1b[1;40r", "\x1b[?25l", "\x1b[?25h"}) {
    EXPECT_EQ(written.find(code), std::string::npos) << code;
  }
}

TEST_F(TerminalDisplayTest, RingsTheBellWhereTheTerminalHasOne) {
  display_.TakeOutput();
  display_.Bell();
  EXPECT_EQ(display_.TakeOutput(), "\a");
}

TEST_F(NoRegionDisplayTest, RingsNoBellWithoutOne) {
  display_.TakeOutput();
  display_.Bell();
  EXPECT_EQ(display_.TakeOutput(), "");
}

TEST_F(NoRegionDisplayTest, TallerTerminalHasTheScreenDrawnAgainWhenItScrolls) {
  display_.Resize(80, 40, screen_);
  const std::string written = ScrollOnce();
  // Nothing goes below row 25: the last line end is not sent, the screen is
  // drawn again from its first row, now "line 2".
  const size_t redraw = written.rfind("\x1b[H\x1b[2J");
  // Stops the test here, because redraw is the start of a later search.
  ASSERT_NE(redraw, std::string::npos);
  EXPECT_EQ(written.find("line 25\r\n"), std::string::npos);
  EXPECT_NE(written.find("\x1b[1;1Hline 2\x1b[2;1Hline 3", redraw), std::string::npos);
  // After the redraw the cursor is back where the model has it, at the start of the emptied bottom
  // row.
  EXPECT_TRUE(written.ends_with("\x1b[25;1H"));
}

TEST_F(NoRegionDisplayTest, TerminalOf25RowsScrollsByItself) {
  display_.Resize(80, 25, screen_);
  // Row 25 is the terminal's own last row, so the plain line end scrolls it and no redraw follows.
  EXPECT_TRUE(ScrollOnce().ends_with("line 25\r\n"));
}

}  // namespace
}  // namespace tarnwhistle
