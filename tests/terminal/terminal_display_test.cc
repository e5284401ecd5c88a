/*
 * Checks the bytes TerminalDisplay sends to make a terminal show a ScreenModel. The fixture's
 * helpers put each cell into model and display side by side, while Resize, Refresh and Leave are
 * handed the model to draw from. TakeOutput returns what has gathered since the last call, so a
 * test of one step first takes and drops the earlier bytes. Later tests feed the bytes to an
 * AnsiTerminal and compare rows, and the last ones drive model and display together through a
 * ScreenWriter.
 */
#include "terminal/terminal_display.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "terminal/ansi_terminal.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_codes.h"

namespace tarnwhistle {
namespace {

// A display on ANSI codes, told of what is written to its model as the
// console tells it.
class TerminalDisplayTest : public testing::Test {
 protected:
  explicit TerminalDisplayTest(bool eager_wrap = false) : display_(Codes(eager_wrap)) {}
  explicit TerminalDisplayTest(TerminalCodes codes) : display_(std::move(codes)) {}

  static TerminalCodes Codes(bool eager_wrap) {
    TerminalCodes codes = AnsiCodes();
    codes.eager_wrap = eager_wrap;
    return codes;
  }
  // The line end goes to both sides, as a display told of less than the model would draw at the
  // wrong place.
  void WriteLine(const std::string& text) {
    Write(text);
    screen_.EndLine();
    display_.EndLine();
  }
  void Write(const std::string& text) {
    for (const ScreenModel::Cell& cell : SplitIntoCells(text)) {
      // The position is read before Put, which moves the cursor: the display needs the place where
      // the cell lands. For the 80th cell that is column 80, and the last argument is true; after
      // Put the model would already say column 1.
      const int column = screen_.column();
      const int row = screen_.row();
      screen_.Put(cell);
      display_.Put(cell.shown(), 1, column, row, column == ScreenModel::kColumns);
    }
  }

  ScreenModel screen_;
  TerminalDisplay display_;
};

// A terminal that holds back its wrap until the next character, or one wider than 80 columns,
// would not break here by itself, so the display sends "\r\n" right after column 80. In the second
// part "b" already stands in column 1, so 79 more cells fill the row.
TEST_F(TerminalDisplayTest, BreaksLinesAtColumn80Itself) {
  display_.Resize(80, 25, screen_);
  display_.TakeOutput();
  Write(std::string(80, 'a') + "b");
  EXPECT_EQ(display_.TakeOutput(), std::string(80, 'a') + "\r\nb");
  // A wider terminal gets the same break.
  display_.Resize(132, 50, screen_);
  display_.TakeOutput();
  Write(std::string(79, 'c'));
  EXPECT_EQ(display_.TakeOutput(), std::string(79, 'c') + "\r\n");
}

TEST_F(TerminalDisplayTest, DrawsTheScreenInsideRows1To25) {
  Write("Enter Equation : ");
  display_.Resize(100, 40, screen_);
  const std::string drawn = display_.TakeOutput();
  // This sets the scrolling region to rows 1 to 25, so a line end on row 25 scrolls those rows and
  // leaves rows 26 to 40 alone.
  EXPECT_NE(drawn.find("\x1b[1;25r"), std::string::npos);
  EXPECT_NE(drawn.find("\x1b[1;1HEnter Equation :"), std::string::npos);
  // The cursor goes back where the model has it, after the prompt.
  EXPECT_NE(drawn.find("\x1b[1;18H"), std::string::npos);
  EXPECT_EQ(drawn.find("\x1b[?1049h"), std::string::npos);  // no alternate screen
}

// One column or one row too few is enough for the notice. While it shows, Write still reaches the
// model, but the calls made on the display alone send nothing. Those calls don't touch the model
// either, which is why "kept more" is there to draw once the size fits.
TEST_F(TerminalDisplayTest, BelowTheSizeShowsANoticeAndDrawsNothing) {
  Write("kept");
  display_.Resize(79, 25, screen_);
  EXPECT_FALSE(display_.fits_for_testing());
  EXPECT_NE(display_.TakeOutput().find("needs a terminal of at least 80 columns and 24 rows"),
            std::string::npos);
  display_.Resize(80, 23, screen_);
  EXPECT_FALSE(display_.fits_for_testing());
  display_.TakeOutput();
  Write(" more");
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
  screen_.MoveCursor(1, 20);
  Write("Thank you");
  display_.TakeOutput();
  display_.Leave(screen_);
  // The region goes back to all 30 rows before the cursor is placed, because setting a region
  // moves the cursor on ANSI terminals. The line end then puts it under row 20, where the text is.
  EXPECT_EQ(display_.TakeOutput(), "\x1b[1;30r\x1b[20;1H\r\n\x1b[?25h");
  // EmergencyLeave is given no model, so it goes below row 25 instead of below the last text. It
  // returns its bytes directly, not through TakeOutput.
  EXPECT_EQ(display_.EmergencyLeave(), "\x1b[1;30r\x1b[25;1H\r\n\x1b[?25h");
}

// At 40 by 10 the notice stands in place of the screen, so Leave writes the model's rows out as
// ordinary lines to keep the dialogue readable.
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

// Such a terminal moves to the next row as soon as column 80 is filled, so a "\r\n" sent as well
// would skip a row.
TEST_F(EagerWrapDisplayTest, LetsTheTerminalWrapByItself) {
  display_.Resize(80, 25, screen_);
  display_.TakeOutput();
  Write(std::string(80, 'a') + "b");
  EXPECT_EQ(display_.TakeOutput(), std::string(80, 'a') + "b");
}

// A terminal whose description has no scrolling region and no codes to
// hide and show the cursor.
class NoRegionDisplayTest : public TerminalDisplayTest {
 protected:
  NoRegionDisplayTest() : TerminalDisplayTest(Lacking()) {}

  static TerminalCodes Lacking() {
    TerminalCodes codes = AnsiCodes();
    // The region code is given as absent by a null, the other codes by empty strings.
    codes.scroll_region = nullptr;
    codes.show_cursor.clear();
    codes.hide_cursor.clear();
    codes.ring_bell.clear();
    return codes;
  }
  // Writes 25 lines: the last line end scrolls the screen by one row.
  std::string ScrollOnce() {
    // Drops what Resize drew, so the result holds just the 25 lines and whatever Refresh adds
    // after them.
    display_.TakeOutput();
    for (int line = 1; line <= 25; ++line) WriteLine("line " + std::to_string(line));
    std::string written = display_.TakeOutput();
    // Refresh is where a display that could not scroll the terminal draws the model again. If the
    // terminal scrolled by itself, this adds nothing.
    display_.Refresh(screen_);
    return written + display_.TakeOutput();
  }
};

TEST_F(NoRegionDisplayTest, SendsNoCodeTheTerminalLacks) {
  // With 40 rows a terminal that has regions would get both "\x1b[1;25r" and, on leaving,
  // "\x1b[1;40r", so neither may turn up here.
  display_.Resize(80, 40, screen_);
  WriteLine("Enter Equation : ");
  display_.Leave(screen_);
  const std::string written = display_.TakeOutput() + display_.EmergencyLeave();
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
  ASSERT_NE(redraw, std::string::npos);
  // On 40 rows a line end on row 25 would move the cursor to row 26 instead of scrolling.
  EXPECT_EQ(written.find("line 25\r\n"), std::string::npos);
  EXPECT_NE(written.find("\x1b[1;1Hline 2\x1b[2;1Hline 3", redraw), std::string::npos);
  EXPECT_TRUE(written.ends_with("\x1b[25;1H"));
}

TEST_F(NoRegionDisplayTest, TerminalOf25RowsScrollsByItself) {
  display_.Resize(80, 25, screen_);
  EXPECT_TRUE(ScrollOnce().ends_with("line 25\r\n"));
}

struct NoticeCase {
  const char* name;
  int columns;
  std::vector<std::string> rows;
};

void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.name; }

class NoticeTest : public testing::TestWithParam<NoticeCase> {};

// The notice breaks its lines at blanks, never inside a word that fits.
TEST_P(NoticeTest, WrapsAtBlanks) {
  ScreenModel screen;
  TerminalDisplay display(AnsiCodes());
  // 20 rows are too few at any width, so the notice shows whatever the column count.
  display.Resize(GetParam().columns, 20, screen);
  AnsiTerminal terminal(GetParam().columns, 20);
  terminal.Feed(display.TakeOutput());
  const std::vector<std::string>& rows = GetParam().rows;
  for (size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(terminal.Row(static_cast<int>(k) + 1), rows[k]);
  }
  // The row after the expected ones must be empty, or a notice with extra lines would pass.
  EXPECT_EQ(terminal.Row(static_cast<int>(rows.size()) + 1), "");
}

// The first line up to "24" is 58 characters long. At width 58 it fills the row exactly, and the
// blank after it must not start the next one. At width 8 "Tarnwhistle" can't fit and is cut after
// 8 letters; "tle" then stands alone because "tle needs" would take 9 columns.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NoticeTest,
    testing::Values(
        NoticeCase{"wide", 79,
                   {"Tarnwhistle needs a terminal of at least 80 columns and 24 rows.",
                    "Please make this one larger."}},
        NoticeCase{"sixty_columns", 60,
                   {"Tarnwhistle needs a terminal of at least 80 columns and 24",
                    "rows.", "Please make this one larger."}},
        NoticeCase{"a_blank_at_the_last_column", 58,
                   {"Tarnwhistle needs a terminal of at least 80 columns and 24",
                    "rows.", "Please make this one larger."}},
        NoticeCase{"narrow", 20,
                   {"Tarnwhistle needs a", "terminal of at least", "80 columns and 24",
                    "rows.", "Please make this one", "larger."}},
        NoticeCase{"a_word_longer_than_the_row", 8,
                   {"Tarnwhis", "tle", "needs a", "terminal", "of at", "least 80", "columns",
                    "and 24", "rows.", "Please", "make", "this one", "larger."}}),
    [](const testing::TestParamInfo<NoticeCase>& param_info) { return param_info.param.name; });

// The model has 25 rows and the terminal 24, so one row has to be left out. The prompt is on model
// row 3 but shows on terminal row 2, because the blank row 2 is hidden.
TEST(ShortTerminalTest, HidesTheBlankRowUnderTheTitle) {
  ScreenWriter writer(std::make_unique<TerminalDisplay>(AnsiCodes()));
  writer.Resize(80, 24);
  AnsiTerminal terminal(80, 24);
  writer.Write("Tarnwhistle - General Purpose Equation Solver");
  writer.EndLine();
  writer.EndLine();
  writer.Write("Enter Equation : ");
  terminal.Feed(writer.output());
  EXPECT_EQ(terminal.Row(1), "Tarnwhistle - General Purpose Equation Solver");
  EXPECT_EQ(terminal.Row(2), "Enter Equation :");
  EXPECT_EQ(terminal.column(), 18);
  EXPECT_EQ(terminal.row(), 2);
}

// The display on a terminal emulated from the bytes it writes, through a
// long seeded run of the console's operations, most of them writes and line
// ends as a dialogue makes them: after each, the terminal shows the model's
// rows in order, less the hidden row on 24 rows, with its cursor where the
// model's is. The hidden row is blank, or the top row when no other row
// (but the cursor's) is.
struct ViewCase {
  const char* name;
  int rows;
  // std::mt19937 gives the same numbers for a seed on every platform, so a failing step can be run
  // again.
  unsigned seed;
};

void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class DisplayViewTest : public testing::TestWithParam<ViewCase> {
 protected:
  // Out of 100 choices 45 write text, 45 end a line, 5 clear to the end of the row, 4 move the
  // cursor and 1 clears the screen. Clears are rare so that the screen fills up and scrolls.
  static void Act(ScreenWriter& writer, std::mt19937& random) {
    const int choice = static_cast<int>(random() % 100);
    if (choice < 45) {
      // One text in four is 40 to 139 cells long and may wrap past column 80; the others have 1 to
      // 30.
      const size_t length = random() % 4 == 0 ? 40 + random() % 100 : 1 + random() % 30;
      std::string text;
      for (size_t k = 0; k < length; ++k) {
        text += random() % 5 == 0 ? ' ' : static_cast<char>('a' + random() % 26);
      }
      writer.Write(text);
    } else if (choice < 90) {
      writer.EndLine();
    } else if (choice < 95) {
      writer.ClearToEndOfRow();
    } else if (choice < 99) {
      // The column is drawn in a statement of its own: the order in which arguments are evaluated
      // is unspecified, and two draws inside the call could make the same seed run differently
      // between compilers.
      const int column = 1 + static_cast<int>(random() % 80);
      writer.MoveCursor(column, 1 + static_cast<int>(random() % 25));
    } else {
      writer.Clear();
    }
  }

  static bool RowIsBlank(const ScreenModel& screen, int row) { return screen.RowText(row).empty(); }

  // Lists the model rows that should be visible and compares them with the terminal from the top.
  // With row 2 hidden the list is 1, 3, 4 and so on, so terminal row 2 must equal model row 3. A
  // hidden value outside 1 to 25 leaves every row in the list.
  static void ExpectShows(const AnsiTerminal& terminal, const ScreenModel& screen, int hidden,
                          int step) {
    std::vector<int> shown;
    for (int row = 1; row <= ScreenModel::kRows; ++row) {
      if (row != hidden) shown.push_back(row);
    }
    for (size_t k = 0; k < shown.size(); ++k) {
      ASSERT_EQ(terminal.Row(static_cast<int>(k) + 1), screen.RowText(shown[k]))
          << "step " << step << ", terminal row " << k + 1 << ", hidden " << hidden;
    }
    if (hidden > 1) {
      ASSERT_TRUE(RowIsBlank(screen, hidden)) << "step " << step;
    }
    // Hiding a top row that has text is the last resort, allowed when rows 2 to 25 hold no blank
    // row except the cursor's own.
    if (hidden == 1 && !RowIsBlank(screen, 1)) {
      for (int row = 2; row <= ScreenModel::kRows; ++row) {
        ASSERT_TRUE(row == screen.row() || !RowIsBlank(screen, row))
            << "step " << step << ": row " << row << " could be hidden";
      }
    }
    if (screen.row() == hidden) return;  // the cursor waits on the row above
    // The search always finds the row, as a cursor on the hidden row has returned above. With row
    // 2 hidden, model row 5 has index 3 and so belongs on terminal row 4.
    const auto at = std::find(shown.begin(), shown.end(), screen.row());
    ASSERT_EQ(terminal.row(), static_cast<int>(at - shown.begin()) + 1) << "step " << step;
    ASSERT_EQ(terminal.column(), screen.column()) << "step " << step;
  }
};

TEST_P(DisplayViewTest, TerminalShowsTheModel) {
  auto owned = std::make_unique<TerminalDisplay>(AnsiCodes());
  // Moving the unique_ptr hands over ownership but leaves the display at the same address, so this
  // reference still serves to ask for the hidden row.
  const TerminalDisplay& display = *owned;
  ScreenWriter writer(std::move(owned));
  AnsiTerminal terminal(80, GetParam().rows);
  writer.Resize(80, GetParam().rows);
  std::mt19937 random(GetParam().seed);
  for (int step = 0; step < 4000; ++step) {
    Act(writer, random);
    terminal.Feed(writer.output());
    // Bytes already fed must go, or the next step would play them to the terminal a second time.
    writer.DropOutput();
    ExpectShows(terminal, writer.screen(), display.hidden_row_for_testing(), step);
    // A failed ASSERT leaves just ExpectShows, so without this check the loop would go on and
    // report the same mismatch step after step.
    if (testing::Test::HasFatalFailure()) return;
  }
}

// On 25 rows the whole model fits; the 24-row runs test the choice of the hidden row, with three
// seeds for different sequences.
INSTANTIATE_TEST_SUITE_P(
    Runs, DisplayViewTest,
    testing::Values(ViewCase{"rows_25", 25, 1}, ViewCase{"rows_24", 24, 1},
                    ViewCase{"rows_24_again", 24, 2}, ViewCase{"rows_24_once_more", 24, 3}),
    [](const testing::TestParamInfo<ViewCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
