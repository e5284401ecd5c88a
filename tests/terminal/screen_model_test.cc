/*
 * Tests how the in-memory screen places, scrolls, clears and reads back text. Columns and rows
 * count from 1; the cursor moves on with each cell, wraps after column 80 and scrolls at row 25.
 * SplitIntoCells is tested apart, turning UTF-8 text into cells of one column each, and the model
 * tests then check that such cells keep the columns right. Question depends on where the last
 * write left the cursor.
 */
#include "terminal/screen_model.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

// The wrap comes with the 80th cell, not with the one after it: "b" fills column 80 and the cursor
// is at once at column 1 of row 2, so "c" lands there and leaves it at column 2.
TEST(ScreenModelTest, BreaksAtColumn80) {
  ScreenModel screen;
  screen.Write(std::string(79, 'a'));
  EXPECT_EQ(screen.column(), 80);
  EXPECT_EQ(screen.row(), 1);
  screen.Write("bc");
  EXPECT_EQ(screen.RowText(1), std::string(79, 'a') + "b");
  EXPECT_EQ(screen.RowText(2), "c");
  EXPECT_EQ(screen.column(), 2);
  EXPECT_EQ(screen.row(), 2);
}

TEST(ScreenModelTest, ScrollsInsideTheScreen) {
  ScreenModel screen;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    screen.Write("row " + std::to_string(row));
    // EndLine reports whether the screen scrolled, which happens just for the line end on row 25.
    EXPECT_EQ(screen.EndLine(), row == ScreenModel::kRows);
  }
  EXPECT_EQ(screen.RowText(1), "row 2");
  EXPECT_EQ(screen.RowText(24), "row 25");
  EXPECT_EQ(screen.RowText(25), "");
  EXPECT_EQ(screen.row(), 25);
  // Filling the bottom row's last column scrolls too.
  screen.Write(std::string(78, 'x'));
  // After 78 cells "y" takes column 79 and "z" column 80. Put returns true for "z" because the
  // wrap on the bottom row scrolls.
  EXPECT_FALSE(screen.Put(ScreenCell('y')));
  EXPECT_EQ(screen.RowText(1), "row 2");
  EXPECT_TRUE(screen.Put(ScreenCell('z')));
  EXPECT_EQ(screen.RowText(1), "row 3");
  EXPECT_EQ(screen.RowText(24), std::string(78, 'x') + "yz");
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 25);
}

// Scrolling many screens' worth keeps every row in place, and a clear
// after it starts from the top.
TEST(ScreenModelTest, ScrollsManyTimes) {
  ScreenModel screen;
  for (int line = 1; line <= 3 * ScreenModel::kRows + 7; ++line) {
    screen.Write("line " + std::to_string(line));
    screen.EndLine();
  }
  for (int row = 1; row < ScreenModel::kRows; ++row) {
    EXPECT_EQ(screen.RowText(row), "line " + std::to_string(3 * ScreenModel::kRows + 7 - 24 + row));
  }
  EXPECT_EQ(screen.RowText(ScreenModel::kRows), "");
  screen.MoveCursor(5, 3);
  screen.ClearToEndOfRow();
  EXPECT_EQ(screen.RowText(3), "line");
  screen.Clear();
  screen.Write("top");
  EXPECT_EQ(screen.RowText(1), "top");
  EXPECT_EQ(screen.RowText(2), "");
}

// Positions outside the screen are clamped to its edges, each coordinate by itself: (0, 99)
// becomes column 1, row 25, and (200, -3) becomes column 80, row 1.
TEST(ScreenModelTest, MovesAndClearsWithinTheScreen) {
  ScreenModel screen;
  screen.Write("Lowest Value : 0");
  screen.MoveCursor(7, 1);
  screen.ClearToEndOfRow();
  EXPECT_EQ(screen.RowText(1), "Lowest");
  screen.MoveCursor(0, 99);
  EXPECT_EQ(screen.column(), 1);
  EXPECT_EQ(screen.row(), 25);
  screen.MoveCursor(200, -3);
  EXPECT_EQ(screen.column(), 80);
  EXPECT_EQ(screen.row(), 1);
  screen.Clear();
  EXPECT_EQ(screen.RowText(1), "");
  EXPECT_EQ(screen.column(), 1);
}

struct CellCase {
  const char* name;
  std::string text;
  std::vector<std::string> cells;
};

class SplitIntoCellsTest : public testing::TestWithParam<CellCase> {};

TEST_P(SplitIntoCellsTest, OneCellPerColumn) {
  std::vector<std::string> cells;
  for (const ScreenCell& cell : SplitIntoCells(GetParam().text)) cells.emplace_back(cell.text());
  EXPECT_EQ(cells, GetParam().cells);
}

// A well-formed character that can't be shown in one column becomes a single "?", whereas
// malformed input gives one "?" for each bad byte. In "\xe2\x82x" the two bytes of the broken
// character give two, and the "x" after them is kept. Control characters are replaced too, so an
// escape sequence in the text is left as plain characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitIntoCellsTest,
    testing::Values(CellCase{"ascii", "x=1", {"x", "=", "1"}},
                    CellCase{"latin", "\xc3\xa9t\xc3\xa9", {"\xc3\xa9", "t", "\xc3\xa9"}},
                    CellCase{"euro", "\xe2\x82\xac", {"\xe2\x82\xac"}},
                    CellCase{"greek", "\xcf\x80", {"\xcf\x80"}},
                    CellCase{"braille", "\xe2\xa0\x80\xe2\xa3\xbf",
                             {"\xe2\xa0\x80", "\xe2\xa3\xbf"}},
                    CellCase{"control", "a\tb\x1b[2J", {"a", "?", "b", "?", "[", "2", "J"}},
                    CellCase{"delete", "\x7f", {"?"}},
                    CellCase{"newline", "a\nb", {"a", "?", "b"}},
                    CellCase{"wide", "\xe4\xb8\xad", {"?"}},
                    CellCase{"emoji", "\xf0\x9f\x98\x80", {"?"}},
                    CellCase{"combining", "e\xcc\x81", {"e", "?"}},
                    CellCase{"truncated", "\xc3", {"?"}},
                    CellCase{"broken", "\xe2\x82x", {"?", "?", "x"}},
                    CellCase{"stray continuation", "\x80" "a", {"?", "a"}},
                    CellCase{"overlong", "\xc0\xaf", {"?", "?"}},
                    CellCase{"overlong three", "\xe0\x80\xaf", {"?", "?", "?"}},
                    CellCase{"surrogate", "\xed\xa0\x80", {"?", "?", "?"}},
                    CellCase{"beyond unicode", "\xf4\x90\x80\x80", {"?", "?", "?", "?"}}),
    [](const testing::TestParamInfo<CellCase>& param_info) {
      // GoogleTest allows no blanks in test names, so "stray continuation" becomes
      // "stray_continuation".
      std::string name = param_info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(ScreenModelTest, MultiByteCharactersTakeOneColumnEach) {
  ScreenModel screen;
  // These 79 characters are 158 bytes, so counting bytes instead of cells would wrap far too
  // early.
  for (int k = 0; k < 79; ++k) screen.Write("\xc3\xa9");
  screen.Write("\xe4\xb8\xad" "ab");  // a wide character is one "?" cell
  EXPECT_EQ(screen.CellAt(79, 1).text(), "\xc3\xa9");
  EXPECT_EQ(screen.CellAt(80, 1).text(), "?");
  EXPECT_EQ(screen.RowText(2), "ab");
  EXPECT_EQ(screen.column(), 3);
}

// A cell keeps its character in place: a longer character written over a
// shorter one, and a shorter one back over it, leave no bytes of the other.
TEST(ScreenModelTest, BrailleOverAsciiAndBack) {
  const std::string braille = "\xe2\xa0\x81\xe2\xa3\xbf";  // two cells
  ScreenModel screen;
  screen.Write("abcdef");
  screen.MoveCursor(3, 1);
  screen.Write(braille);
  EXPECT_EQ(screen.RowText(1), "ab" + braille + "ef");
  // The cursor is at column 5 after two braille cells, so "ef" to its right is no part of the
  // question.
  EXPECT_EQ(screen.Question(), "ab" + braille);
  screen.MoveCursor(3, 1);
  screen.Write("x ");
  EXPECT_EQ(screen.RowText(1), "abx ef");
  EXPECT_TRUE(screen.CellAt(4, 1).blank());
  // The blank at column 4 lies before the cursor and is dropped as a trailing blank, while RowText
  // keeps it because "ef" follows.
  EXPECT_EQ(screen.Question(), "abx");
}

// The question a read answers: the row before the cursor, or the row
// above when the cursor starts an empty row; blanks at both ends dropped.
TEST(ScreenModelTest, QuestionIsTheTextBeforeTheCursor) {
  const struct {
    const char* written;
    const char* question;
  } cases[] = {
      {"  Lowest Value  : ", "Lowest Value  :"},
      {"Enter Variables : \n", "Enter Variables :"},  // the row above
      {"a\n\n", ""},                                   // an empty row above
      {"", ""},
      {"   ", ""},
      {"x  y ", "x  y"},
  };
  for (const auto& c : cases) {
    ScreenModel screen;
    std::string_view text = c.written;
    // Line breaks have to go through EndLine, since SplitIntoCells turns a newline into "?". The
    // text after the last newline is written without a line end, which leaves the cursor where a
    // read would start.
    for (size_t end; (end = text.find('\n')) != std::string_view::npos; text.remove_prefix(end + 1)) {
      screen.Write(text.substr(0, end));
      screen.EndLine();
    }
    screen.Write(text);
    EXPECT_EQ(screen.Question(), c.question) << c.written;
  }
  ScreenModel screen;
  screen.Write(std::string(80, 'q'));  // the cursor starts row 2
  EXPECT_EQ(screen.Question(), std::string(80, 'q'));
}

}  // namespace
}  // namespace tarnwhistle
