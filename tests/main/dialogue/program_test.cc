#include "main/dialogue/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interface/input_ended.h"
#include "main/dialogue/screen_rows.h"
#include "support/memory_console.h"
#include "support/memory_printer.h"

namespace tarnwhistle {
namespace {

using Rows = std::vector<std::string>;

const std::string kTitleLine = "Tarnwhistle - General Purpose Equation Solver";
const std::string kMenu = " Enter P to print, Q to quit or <Enter> to continue : ";
// Under a hint line the menu names A.
const std::string kMenuWithA =
    " Enter P to print, A to search thoroughly, Q to quit or <Enter> to continue : ";
const std::string kGraphMenu = " Enter P to print, G to graph, Q to quit or <Enter> to continue : ";

// Whole runs of the program on the in-memory screen. A script that ends
// before the program does leaves the screen as it was at that read.
class ProgramTest : public ::testing::Test {
 protected:
  // Runs with ENTER at the title screen and then `lines`; true when the
  // program ended by itself, false when the script ran out at a question,
  // which is then in `ended_at`.
  bool Run(const std::vector<std::string>& lines, bool graph_menu = false) {
    console.Type("");
    for (const std::string& line : lines) console.Type(line);
    CommandLineOptions options;
    options.graph = graph_menu;
    Program program(console, printer, options);
    try {
      program.Run();
    } catch (const InputEnded& ended) {
      ended_at = ended.question;
      return false;
    }
    return true;
  }

  bool Shown(const std::string& text) const {
    return console.transcript().find(text) != std::string::npos;
  }

  MemoryConsole console;
  MemoryPrinter printer;
  std::string ended_at;
};

TEST_F(ProgramTest, AnEmptyEquationEndsTheProgram) {
  EXPECT_TRUE(Run({""}));
  EXPECT_EQ(ScreenRows(console, 1, 4), (Rows{kTitleLine, "", "Enter Equation :", ""}));
  EXPECT_TRUE(Shown("Enter Equation : \n"));
  EXPECT_EQ(console.CurrentRow(), 4);
}

TEST_F(ProgramTest, CompileErrorPausesAndQDoesNotQuit) {
  EXPECT_TRUE(Run({"   ", "q"}));  // the input ends at the next equation
  // The next pass has begun on a cleared screen.
  EXPECT_EQ(ScreenRows(console, 1, 4), (Rows{kTitleLine, "", "Enter Equation :", ""}));
  EXPECT_TRUE(Shown("Enter Equation :    \nError : Equation must have at least one variable\n"
                    "\n  press <ENTER> to continue\nq\n" +
                    kTitleLine));
}

TEST_F(ProgramTest, CompileHintTakesTheEmptyRowUnderTheMessage) {
  EXPECT_TRUE(Run({"x^2=4e-18", ""}));
  EXPECT_TRUE(Shown("Enter Equation : x^2=4e-18\nError : 4E  Incorrect Constant\n"
                    "        No sign after E in a constant: use a variable and give it 4E-18\n"
                    "  press <ENTER> to continue\n\n" +
                    kTitleLine));
}

TEST_F(ProgramTest, SameBeforeAnyEquationRecallsAnEmptyText) {
  EXPECT_FALSE(Run({"sAmE"}));
  EXPECT_EQ(ScreenRows(console, 1, 7),
            (Rows{kTitleLine, "", "Enter Equation :",
                  "Error : Equation must have at least one variable", "",
                  "  press <ENTER> to continue", ""}));
}

TEST_F(ProgramTest, SameRecallsThePreviousEquationAndShowsIt) {
  EXPECT_FALSE(Run({"x^2-2=0", "0", "0", "", "SAME"}));
  EXPECT_EQ(ScreenRows(console, 1, 5),
            (Rows{kTitleLine, "", "Enter Equation : x^2-2=0", "", "Solving for X"}));
  EXPECT_TRUE(Shown("Enter Equation : SAME\n"));
}

TEST_F(ProgramTest, SameWithBlanksIsAnOrdinaryEquation) {
  EXPECT_FALSE(Run({"x=1", "0", "0", "", " SAME"}));
  EXPECT_EQ(console.Row(3), "Enter Equation :  SAME");
  EXPECT_EQ(console.Row(5), "Solving for SAME");
}

TEST_F(ProgramTest, ScreenOfOnePassWithSeveralVariables) {
  EXPECT_FALSE(Run({"A*X+B=0", "2", "?", "3", "-5", "5"}));
  EXPECT_EQ(ScreenRows(console, 1, 13),
            (Rows{kTitleLine, "", "Enter Equation : A*X+B=0", "", "Enter Variables :", "  A : 2",
                  "  X : ?", "  B : 3", "", "Enter Range for Variable X :",
                  "  Lowest Value  : -5", "  Highest Value : 5", ""}));
  // Then the progress row, the list and the menu, where the input ended.
  const int menu_row = console.CurrentRow() - 1;
  EXPECT_EQ(console.Row(menu_row), kMenu.substr(0, kMenu.size() - 1));
  EXPECT_EQ(console.Row(menu_row - 1), "");
  EXPECT_EQ(RowHolding(console, "Solutions found :"), 16);
  EXPECT_EQ(console.Row(17), "            -1.50000");
  EXPECT_EQ(menu_row, 19);
}

TEST_F(ProgramTest, ZeroAndZeroIsThePreviousRangeWrittenOverTheRangeRows) {
  EXPECT_FALSE(Run({"x^2-2=0", "0", "0"}));
  EXPECT_EQ(ScreenRows(console, 6, 11),
            (Rows{"", "Enter Range for Variable X :", "  Lowest Value  : 0",
                  "  Lowest Value :       -10.00000", "  Higest Value :        10.00000", ""}));
  EXPECT_EQ(RowHolding(console, "Solutions found :"), 14);
}

TEST_F(ProgramTest, SameAtTheLowestValueIsThePreviousRange) {
  // The first pass sets the range to -3 to 4; the second recalls it.
  EXPECT_FALSE(Run({"x^2-2=0", "-3", "4", "", "x^2-2=0", "same"}));
  EXPECT_EQ(ScreenRows(console, 6, 10),
            (Rows{"", "Enter Range for Variable X :", "  Lowest Value :        -3.00000",
                  "  Higest Value :         4.00000", ""}));
}

TEST_F(ProgramTest, SameAtTheHighestValueWithALowestValueIsNotThePreviousRange) {
  EXPECT_FALSE(Run({"x^2-2=0", "-3", "same"}));
  EXPECT_EQ(ScreenRows(console, 8, 10),
            (Rows{"  Lowest Value  : -3", "  Highest Value : same", ""}));
  EXPECT_EQ(RowHolding(console, "  Higest Value :         0.00000"), 0);
  EXPECT_EQ(RowHolding(console, "Solutions found :"), 13);  // -1.41421 only
  EXPECT_EQ(console.Row(14), "            -1.41421");
  EXPECT_EQ(console.Row(15), "");
}

// The search takes the ends either way round; the screen and the report
// show them as typed.
TEST_F(ProgramTest, RangeTypedHighToLowIsSearched) {
  EXPECT_TRUE(Run({"x^2-2=0", "10", "-10", "p", ""}));
  EXPECT_TRUE(Shown("  Lowest Value  : 10\n  Highest Value : -10\n"));
  EXPECT_TRUE(Shown("Solutions found : \n            -1.41421\n             1.41421\n"));
  EXPECT_NE(printer.printed().find("for range        10.00000 to       -10.00000"),
            std::string::npos);
}

TEST_F(ProgramTest, NoSolutionsIsSaidByTheMainLoop) {
  EXPECT_FALSE(Run({"x^2+1=0", "0", "0"}));
  const int menu_row = console.CurrentRow() - 1;
  EXPECT_EQ(console.Row(menu_row - 2), "No Real Solutions for this Equation");
  EXPECT_EQ(console.Row(menu_row - 1), "");
}

TEST_F(ProgramTest, MenuAnswers) {
  const struct {
    std::string answer;
    bool quits;
    int reports;
  } cases[] = {
      {"p", false, 1}, {"P", false, 1}, {"q", true, 0},    {"Q", true, 0},
      {"", false, 0},  {"x", false, 0}, {"print", false, 0}, {"quit", false, 0},
  };
  for (const auto& c : cases) {
    console = MemoryConsole();
    printer = MemoryPrinter();
    // When the menu answer does not quit, the empty equation ends the run.
    EXPECT_TRUE(Run({"x^2-2=0", "0", "0", c.answer, ""})) << c.answer;
    EXPECT_TRUE(Shown(kMenu + c.answer + "\n")) << c.answer;
    // Printing does not show the menu again: the next pass begins.
    const size_t menu = console.transcript().find(kMenu);
    EXPECT_EQ(console.transcript().find(kMenu, menu + 1), std::string::npos) << c.answer;
    EXPECT_EQ(console.pending_lines(), c.quits ? 1u : 0u) << c.answer;
    EXPECT_EQ(printer.reports(), c.reports) << c.answer;
    EXPECT_EQ(printer.printed().find("x^2-2=0") != std::string::npos, c.reports == 1) << c.answer;
  }
}

TEST_F(ProgramTest, AFailedPrintSaysWhyAndAsksAgain) {
  const std::string kReason = "lp: Error - No default destination.";
  printer.RefuseNextReport(kReason);
  EXPECT_TRUE(Run({"x^2-2=0", "0", "0", "p", "q"}));
  EXPECT_TRUE(Shown(kMenu + "p\n" + kReason + "\n\n" + kMenu + "q\n")) << console.transcript();
  EXPECT_EQ(printer.reports(), 0);

  // Once the printer is mended, P prints and the next pass begins.
  console = MemoryConsole();
  printer.RefuseNextReport(kReason);
  EXPECT_FALSE(Run({"x^2-2=0", "0", "0", "p", "P", "x=1"}));
  EXPECT_TRUE(Shown(kMenu + "p\n" + kReason + "\n\n" + kMenu + "P\n" + kTitleLine));
  EXPECT_EQ(printer.reports(), 1);
}

TEST_F(ProgramTest, TheEndOfTheInputBetweenEquationsEndsTheProgram) {
  EXPECT_TRUE(Run({"x^2-2=0", "0", "0", ""}));
  EXPECT_TRUE(Shown("Solutions found :"));
  MemoryConsole empty;  // not even the ENTER of the title screen
  Program program(empty, printer);
  program.Run();
  EXPECT_TRUE(empty.transcript().ends_with("Enter Equation : \n")) << empty.transcript();
}

TEST_F(ProgramTest, TheEndOfTheInputInAPassNamesTheQuestion) {
  const struct {
    std::vector<std::string> lines;
    std::string question;
  } cases[] = {
      {{"a*x=b"}, "A :"},
      {{"a*x=b", "?", "1", "2"}, "Lowest Value  :"},
      {{"x^2-2=0", "0"}, "Highest Value :"},
      {{"x^2-2=0", "0", "0"}, "Enter P to print, Q to quit or <Enter> to continue :"},
      {{"x^"}, "press <ENTER> to continue"},
  };
  for (const auto& c : cases) {
    console = MemoryConsole();
    EXPECT_FALSE(Run(c.lines)) << c.question;
    EXPECT_EQ(ended_at, c.question);
  }
}

// Equations whose values are small or large beside the default search's
// tests of 1E-6: each root right to the five decimals of the screen, and
// nothing else listed.
const std::string kMissedHint =
    "  A solution may have been missed. Enter A for the thorough search.";

TEST_F(ProgramTest, RootsOfSmallAndLargeValuesOnTheScreen) {
  const struct {
    std::vector<std::string> answers;  // the equation, the values, the range
    Rows solutions;
    bool hint = false;  // the search saw a reason to doubt its list
  } cases[] = {
      {{"X^2=A", "?", "1E-6", "0", "1"}, {"             0.00100"}},
      {{"X^2=A", "?", "1E-8", "0", "1"}, {"             0.00010"}},
      // The [H+] of 0.1 M acetic acid.
      {{"X^2/(C-X)=KA", "?", "0.1", "1.8E-5", "0", "0.1"}, {"             0.00133"}},
      // A thermistor's resistance at 298.15 K.
      {{"1/T=A+B*LNE(R)+C*LNE(R)^3", "298.15", "1.009249522E-3", "2.378405444E-4", "?",
        "2.019202697E-7", "100", "1E6"},
       {"          9876.64445"}},
      // The pH of 1E-6 M acetic acid with the water equilibrium: its values
      // are below 1E-6 from 5.7 to 6.1.
      {{"10^(-P)-KA*C/(KA+10^(-P))-KW/10^(-P)=0", "?", "1.8E-5", "1E-6", "1E-14", "0", "14"},
       {"             6.01782"}},
      {{"X^2=A", "?", "1E24", "0", "1E13"}, {"     1000000000000.00000"}},
      // Both roots lie inside one fine interval, where more may hide.
      {{"X^2-2=0", "-3700", "6300"}, {"            -1.41421", "             1.41421"}, true},
      {{"(X-1)^2=0", "-10", "10"}, {"             1.00000"}},
      // The stretch within the zero test makes more records than fit.
      {{"X^10=0", "-1", "1"}, {"             0.00000"}, true},
      {{"TAN(X)=X", "0", "20"},
       {"             0.00000", "             4.49341", "             7.72525",
        "            10.90412", "            14.06619", "            17.22076"}},
  };
  for (const auto& c : cases) {
    console = MemoryConsole();
    EXPECT_FALSE(Run(c.answers)) << c.answers[0];
    const int first = RowHolding(console, "Solutions found :") + 1;
    ASSERT_GT(first, 1) << c.answers[0];
    const int last = first + static_cast<int>(c.solutions.size()) - 1;
    EXPECT_EQ(ScreenRows(console, first, last + 1), [&] {
      Rows rows = c.solutions;
      // The menu's empty row: no other solution, and no hint unless doubted.
      rows.push_back(c.hint ? kMissedHint : "");
      return rows;
    }()) << c.answers[0];
  }
}

const std::string kListFullHint =
    "  The list is full: more may lie in the range. Enter A for the thorough search.";
const std::string kMayBeIncompleteHint = kMissedHint;

// The line under the list when it may be incomplete, and in the report.
TEST_F(ProgramTest, HintLineWhenTheListMayBeIncomplete) {
  const struct {
    std::vector<std::string> answers;
    std::string hint;  // empty: none
  } cases[] = {
      // 32 roots; the walk stops at the 20th.
      {{"SIN(10*X)=0.5", "0", "10"}, kListFullHint},
      // Exactly 20 roots, and nothing left to examine.
      {{"SIN(X)=0", "0.1", "63"}, ""},
      // A turn within the zero test, 1E-7 above zero, is no root.
      {{"X^2+A=0", "?", "1E-7", "-10", "10.1"}, kMayBeIncompleteHint},
      // Most of the range lies where the unknown counts as 0.
      {{"X=A", "?", "5E-7", "1E-7", "3E-6"}, kMayBeIncompleteHint},
      {{"X^2-2=0", "0", "0"}, ""},
  };
  for (const auto& c : cases) {
    console = MemoryConsole();
    printer = MemoryPrinter();
    EXPECT_TRUE(Run([&] {
      std::vector<std::string> lines = c.answers;
      lines.insert(lines.end(), {"p", ""});
      return lines;
    }())) << c.answers[0];
    const std::string menu = "\n\n" + kMenuWithA + "p\n";
    if (c.hint.empty()) {
      EXPECT_FALSE(Shown("Enter A")) << c.answers[0];
      EXPECT_EQ(printer.printed().find("Enter A"), std::string::npos) << c.answers[0];
    } else {
      EXPECT_TRUE(Shown(c.hint + menu)) << c.answers[0];
      EXPECT_NE(printer.printed().find(c.hint + "\n\n" + std::string(80, '-')),
                std::string::npos)
          << printer.printed();
    }
  }
}

// Under the hint line A searches the same equation, values and range
// thoroughly and shows that list with the menu; without it, A is an
// ordinary answer.
TEST_F(ProgramTest, AUnderTheHintSearchesThoroughly) {
  EXPECT_TRUE(Run({"SIN(10*X)=0.5", "0", "10", "a", "p", ""}));
  EXPECT_TRUE(Shown(kListFullHint + "\n\n" + kMenuWithA + "a\n" + kTitleLine +
                    "\n\nEquation : SIN(10*X)=0.5\n\nLooking for solutions "));
  // Its list in its own digits, and its own line for the roots beyond.
  EXPECT_TRUE(Shown("Solutions found : \n        0.05235987756\n"));
  EXPECT_TRUE(Shown("the lowest 20 are listed.\n\n" + kMenu + "p\n"));
  // The report is the thorough search's too.
  EXPECT_NE(printer.printed().find("X =     0.05235987756\n"), std::string::npos)
      << printer.printed();
  EXPECT_EQ(printer.printed().find("Enter A"), std::string::npos);

  console = MemoryConsole();
  EXPECT_TRUE(Run({"x^2-2=0", "0", "0", "a", ""}));
  EXPECT_TRUE(Shown(kMenu + "a\n" + kTitleLine + "\n\nEnter Equation : \n"));
}

TEST_F(ProgramTest, GraphFillsTheScreenUntilEnter) {
  EXPECT_FALSE(Run({"x^2-2=0", "0", "0", "g"}, true));
  EXPECT_TRUE(Shown(kGraphMenu + "g\nLeft side minus right side of x^2-2=0\n"));
  EXPECT_EQ(ended_at, "press <ENTER> to return to the list");
  // The script's end answers the prompt on row 25 like ENTER, which
  // scrolls: row r now shows the graph's row r + 1.
  EXPECT_EQ(console.Row(1).substr(0, 11), "       100+");
  EXPECT_EQ(console.Row(21),
            "         X+-----------------+----------------+----------------+----------------+");
  EXPECT_EQ(console.Row(22),
            "          -10               -5               0                5               10");
  EXPECT_EQ(console.Row(24), "  press <ENTER> to return to the list");
  // Both solutions on the zero line.
  const std::string zero_line = console.Row(19);
  EXPECT_EQ(zero_line.substr(0, 11), "         0+");
  EXPECT_EQ(std::count(zero_line.begin(), zero_line.end(), 'o'), 2);
}

TEST_F(ProgramTest, EnterAfterTheGraphShowsTheListAndTheSameMenu) {
  // The graph twice, then a print; the menu is not shown after it.
  EXPECT_TRUE(Run({"x^2-2=0", "0", "0", "G", "", "g", "", "p", ""}, true));
  EXPECT_EQ(printer.reports(), 1);
  std::string list_again = kTitleLine + "\n\nEquation : x^2-2=0\n\nSolutions found : \n" +
                           "            -1.41421\n             1.41421\n\n" + kGraphMenu;
  const size_t first = console.transcript().find(list_again + "g\n");
  ASSERT_NE(first, std::string::npos) << console.transcript();
  EXPECT_NE(console.transcript().find(list_again + "p\n", first + 1), std::string::npos);
}

TEST_F(ProgramTest, WithoutSolutionsTheListAgainSaysSo) {
  EXPECT_FALSE(Run({"x^2+1=0", "0", "0", "g", ""}, true));
  EXPECT_EQ(ScreenRows(console, 1, 7),
            (Rows{kTitleLine, "", "Equation : x^2+1=0", "", "No Real Solutions for this Equation",
                  "", kGraphMenu.substr(0, kGraphMenu.size() - 1)}));
}

TEST_F(ProgramTest, BrailleWhenTheConsoleShowsUtf8) {
  console.set_utf8(true);
  EXPECT_FALSE(Run({"x^2-2=0", "0", "0", "g"}, true));
  EXPECT_EQ(console.Row(1).substr(0, 11), "       100+");  // scrolled by the script's end
  EXPECT_EQ(console.Row(1).substr(11, 3), "\xe2\xa1\x80");  // U+2840, one dot
}

TEST_F(ProgramTest, WithoutTheSwitchGIsAnOrdinaryAnswer) {
  EXPECT_TRUE(Run({"x^2-2=0", "0", "0", "g", ""}));
  EXPECT_TRUE(Shown(kMenu + "g\n" + kTitleLine));
  EXPECT_FALSE(Shown("Left side minus right side"));
}

}  // namespace
}  // namespace tarnwhistle
