/*
 * Draws the title screen on an in-memory console and compares its rows with the expected text. The
 * console is given its input lines when it is built, so the wait after the prompt has a line to
 * take, and the tests then read back the rows, the cursor or the lines still queued.
 */
#include "main/dialogue/title.h"

#include <gtest/gtest.h>

#include "main/dialogue/screen_rows.h"
#include "support/memory_console.h"

namespace tarnwhistle {
namespace {

TEST(ShowTitleTest, DrawsTheTitleScreenAndWaitsAfterThePrompt) {
  MemoryConsole console({""});
  // The old text has to be gone afterwards: the default case below wants every unlisted row empty.
  console.Write("left over from before");
  ShowTitle(console);

  for (int row = 1; row <= Console::kRows; ++row) {
    switch (row) {
      case 8:
        EXPECT_EQ(console.Row(row),
                  "                   Tarnwhistle - General Purpose Equation Solver");
        break;
      case 10:
        EXPECT_EQ(console.Row(row), "                                  Version 1.00");
        break;
      case 19:
        EXPECT_FALSE(console.Row(row).empty());
        EXPECT_LE(console.Row(row).size(), 79u) << "the notice must stay on its row";
        break;
      case 23:
        EXPECT_EQ(console.Row(row), "                               Press <ENTER> to begin");
        break;
      default:
        EXPECT_EQ(console.Row(row), "") << "row " << row;
    }
  }
  // The prompt keeps its three trailing blanks: ENTER is echoed after them.
  EXPECT_NE(console.transcript().find("Press <ENTER> to begin   \n"), std::string::npos);
  EXPECT_EQ(console.CurrentRow(), 24);
}

TEST(ShowTitleTest, AnyLineContinues) {
  MemoryConsole console({"some text typed first", "next"});
  ShowTitle(console);
  // Two lines were queued and one is left, so the wait takes a single line.
  EXPECT_EQ(console.pending_lines(), 1u);
  EXPECT_EQ(console.Row(23), "                               Press <ENTER> to begin   some text typed first");
}

}  // namespace
}  // namespace tarnwhistle
