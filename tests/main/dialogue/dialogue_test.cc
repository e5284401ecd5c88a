/*
 * Types prepared answers into the questions for the variables and for the search range, then
 * checks the screen and the stored values. A test loads a MemoryConsole with lines, builds a table
 * of names, calls GetVariables or GetRange, and compares rows, values and the number of lines
 * left. Answers are taken in order, so a line still pending proves that a question was not asked.
 */
#include "main/dialogue/dialogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/dialogue/screen_rows.h"
#include "support/memory_console.h"

namespace tarnwhistle {
namespace {

// A table as the compiler leaves it: the names from entry 1 upward, values 0.
VariableTable TableOf(const std::vector<std::string>& names) {
  VariableTable table;
  for (size_t i = 0; i < names.size(); ++i) {
    // Table entries count from 1, the names from 0.
    table.Entry(static_cast<int>(i + 1)).name = names[i];
  }
  return table;
}

using Rows = std::vector<std::string>;

// Even PI is the unknown when it stands alone; beside another variable it is a constant, as a
// later test shows.
TEST(GetVariablesTest, OneVariableIsTheUnknownWithoutAQuestion) {
  for (const char* name : {"X", "PI"}) {
    MemoryConsole console({"never read"});
    VariableTable table = TableOf({name});
    int16_t unknown = 0;
    GetVariables(console, table, unknown);
    EXPECT_EQ(ScreenRows(console, 1, 3), (Rows{"", std::string("Solving for ") + name, ""}));
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(table.Entry(1).value, Real());  // PI alone keeps the compiler's 0
    EXPECT_EQ(console.pending_lines(), 1u);
  }
}

TEST(GetVariablesTest, ScreenOfASuccessfulSweep) {
  MemoryConsole console({"2", "?", "3"});
  VariableTable table = TableOf({"A", "X", "B"});
  int16_t unknown = 0;
  GetVariables(console, table, unknown);
  EXPECT_EQ(ScreenRows(console, 1, 6), (Rows{"", "Enter Variables :", "  A : 2", "  X : ?",
                                             "  B : 3", ""}));
  EXPECT_EQ(unknown, 2);
  EXPECT_EQ(table.Entry(1).value, Real::FromInt(2));
  EXPECT_EQ(table.Entry(3).value, Real::FromInt(3));
  // The rows above come without trailing blanks, so the blank after the colon can be checked in
  // the transcript alone.
  EXPECT_NE(console.transcript().find("Enter Variables : \n"), std::string::npos);
}

// The first character decides: "Unknown" and "U 5" both mark X. A small u does not, and the next
// test expects it to be refused as a number.
TEST(GetVariablesTest, QuestionMarkAndCapitalUMarkTheUnknown) {
  for (const char* mark : {"?", "U", "?abc", "Unknown", "U 5"}) {
    MemoryConsole console({"7", mark});
    VariableTable table = TableOf({"A", "X"});
    // Set to 9 so that the reset to 0 can be seen; a fresh table holds 0 already.
    table.Entry(2).value = Real::FromInt(9);
    int16_t unknown = 0;
    GetVariables(console, table, unknown);
    EXPECT_EQ(unknown, 2) << mark;
    EXPECT_EQ(table.Entry(2).value, Real()) << mark;
    EXPECT_EQ(console.pending_lines(), 0u) << mark;
  }
}

TEST(GetVariablesTest, AnInvalidNumberAsksTheSameVariableAgain) {
  // More than the forty characters of an answer is refused, not cut to 1E-1.
  const std::string too_long = "1." + std::string(35, '0') + "E-10";
  for (const std::string& wrong :
       std::vector<std::string>{"u", "", "5.", "+.5", "7 ", "1E39", "abc", too_long}) {
    // The "?" goes to X, which proves that X is asked again before A gets -.5.
    MemoryConsole console({wrong, "?", "-.5"});
    VariableTable table = TableOf({"X", "A"});
    int16_t unknown = 0;
    GetVariables(console, table, unknown);
    // Looked up in the transcript because a row would lose the trailing blank of the answer "7 ".
    EXPECT_NE(console.transcript().find("  X : " + wrong + "\n"), std::string::npos);
    // Rows 1 to 3 hold the empty row, the heading and the refused answer.
    EXPECT_EQ(ScreenRows(console, 4, 7),
              (Rows{"         Number in Error - Try again", "", "  X : ?", "  A : -.5"}))
        << wrong;
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(table.Entry(2).value, Real::Nearest(-0.5));
  }
}

TEST(GetVariablesTest, PiGetsItsValueWithoutAQuestion) {
  MemoryConsole console({"U"});
  VariableTable table = TableOf({"X", "PI"});
  int16_t unknown = 0;
  GetVariables(console, table, unknown);
  EXPECT_EQ(ScreenRows(console, 1, 4), (Rows{"", "Enter Variables :", "  X : U", ""}));
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(table.Entry(2).value, kPi);
}

TEST(GetVariablesTest, NoUnknownMarkedAsksEveryVariableAgain) {
  // The 5 is a valid answer, and the missing unknown is noticed after the sweep ends. PI takes no
  // line, so each sweep uses one.
  MemoryConsole console({"5", "?"});
  VariableTable table = TableOf({"X", "PI"});
  int16_t unknown = 0;
  GetVariables(console, table, unknown);
  EXPECT_EQ(ScreenRows(console, 1, 8),
            (Rows{"", "Enter Variables :", "  X : 5", "Need to have one Unknown variable", "",
                  "Enter Variables :", "  X : ?", ""}));
  EXPECT_EQ(unknown, 1);
}

TEST(GetVariablesTest, TwoUnknownsAskEveryVariableAgainAndTheLastSweepCounts) {
  // Three answers make a sweep. The second "?" does not cut the first one short: C is still asked,
  // and its 4 is later replaced by 6.
  MemoryConsole console({"?", "?", "4", "1", "U", "6"});
  VariableTable table = TableOf({"A", "B", "C"});
  int16_t unknown = 0;
  GetVariables(console, table, unknown);
  EXPECT_EQ(ScreenRows(console, 1, 11),
            (Rows{"", "Enter Variables :", "  A : ?", "  B : ?", "  C : 4",
                  "Can only have one Unknown variable", "", "Enter Variables :", "  A : 1",
                  "  B : U", "  C : 6"}));
  EXPECT_EQ(unknown, 2);
  EXPECT_EQ(table.Entry(1).value, Real::FromInt(1));
  EXPECT_EQ(table.Entry(3).value, Real::FromInt(6));
}

// An end answered with SAME, in capitals or not, is expected as 0. Given for the lowest value it
// also skips the second question, so both ends are 0.
struct RangeCase {
  std::vector<std::string> answers;
  double low;
  double high;
  Rows rows;  // from row 1
};

TEST(GetRangeTest, ReadsBothValuesOrSame) {
  const RangeCase cases[] = {
      {{"-5", "5"}, -5, 5,
       {"", "Enter Range for Variable X :", "  Lowest Value  : -5", "  Highest Value : 5", "",
        ""}},
      {{"5", "-5"}, 5, -5,  // a reversed range is taken as typed
       {"", "Enter Range for Variable X :", "  Lowest Value  : 5", "  Highest Value : -5", "",
        ""}},
      {{"same"}, 0, 0, {"", "Enter Range for Variable X :", "  Lowest Value  : same", "", ""}},
      {{"SaMe"}, 0, 0, {"", "Enter Range for Variable X :", "  Lowest Value  : SaMe", "", ""}},
      {{"2.5", "SAME"}, 2.5, 0,
       {"", "Enter Range for Variable X :", "  Lowest Value  : 2.5", "  Highest Value : SAME",
        "", ""}},
      {{" 7", ".5"}, 7, 0.5,
       {"", "Enter Range for Variable X :", "  Lowest Value  :  7", "  Highest Value : .5", "",
        ""}},
  };
  for (const RangeCase& c : cases) {
    MemoryConsole console(c.answers);
    // One line more than the row needs; it has to be left over.
    console.Type("never read");
    const VariableTable table = TableOf({"A", "X"});
    // No row expects 1 as its low or 2 as its high end, so an end that was never written would
    // show.
    SearchRange range{Real::FromInt(1), Real::FromInt(2)};
    GetRange(console, table, 2, range);
    EXPECT_EQ(range.low, Real::Nearest(c.low)) << c.answers[0];
    EXPECT_EQ(range.high, Real::Nearest(c.high)) << c.answers[0];
    EXPECT_EQ(ScreenRows(console, 1, static_cast<int>(c.rows.size())), c.rows) << c.answers[0];
    EXPECT_EQ(console.pending_lines(), 1u) << c.answers[0];
    // The cursor stands on the last row listed, which also fixes how many line ends follow the
    // last answer.
    EXPECT_EQ(console.CurrentRow(), static_cast<int>(c.rows.size())) << c.answers[0];
  }
}

TEST(GetRangeTest, AnInvalidAmountAsksTheSamePromptAgain) {
  const std::string too_long = std::string(40, '0') + "1";
  // Three refusals for the lowest value, then -1, one refusal for the highest, then 1e1, which is
  // 10. The long answer has 41 characters, one more than is taken. " SAME" is refused for its
  // leading blank, although " 7" passes as a number above.
  MemoryConsole console({"-.", too_long, " SAME", "-1", "5x", "1e1"});
  const VariableTable table = TableOf({"X"});
  SearchRange range;
  GetRange(console, table, 1, range);
  const std::string error = "       Amount is not a valid Number";
  EXPECT_EQ(ScreenRows(console, 3, 15),
            (Rows{"  Lowest Value  : -.", error, "", "  Lowest Value  : " + too_long, error, "",
                  "  Lowest Value  :  SAME", error, "", "  Lowest Value  : -1",
                  "  Highest Value : 5x", error, ""}));
  // A refusal fills three rows, so -1 stands in row 3 + 3 * 3 = 12, and the refused 5x takes rows
  // 13 to 15.
  EXPECT_EQ(console.Row(16), "  Highest Value : 1e1");
  EXPECT_EQ(range.low, Real::FromInt(-1));
  EXPECT_EQ(range.high, Real::FromInt(10));
}

}  // namespace
}  // namespace tarnwhistle
