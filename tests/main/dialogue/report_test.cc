/*
 * Checks how the result of a pass is laid out, row by row on the screen and line by line on paper.
 * The helpers build the input by hand: ListOf makes the solution list, TableOf the variable table,
 * and Report joins table and range into a Problem and prints it, so nothing is solved and the
 * listed values need not be roots of the equation text. ShowSolutions writes to an in-memory
 * console and PrintSolutions to an in-memory printer, whose text PrintedLines splits for
 * comparison. Tests that pick a line by its index rely on the report's fixed order, in which the
 * counts of given values and solutions shift what follows.
 */
#include "main/dialogue/report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/dialogue/screen_rows.h"
#include "support/memory_console.h"
#include "support/memory_printer.h"
#include "support/number_name.h"

namespace tarnwhistle {
namespace {

using Rows = std::vector<std::string>;

SolutionList ListOf(const std::vector<double>& values) {
  SolutionList list;
  // Solutions are numbered from 1, so the count is raised first and then serves as the index: the
  // first value goes to Solution(1). Nothing here checks for room in the list; the longest one
  // used below has 20 values.
  for (double value : values) list.Solution(++list.count) = Real::Nearest(value);
  return list;
}

struct Given {
  const char* name;
  double value;  // ignored for the unknown
};

// A table as the dialogue leaves it, with entry `unknown` the unknown.
VariableTable TableOf(const std::vector<Given>& entries, int unknown) {
  VariableTable table;
  for (size_t i = 0; i < entries.size(); ++i) {
    // Table entries count from 1, the vector from 0.
    VariableEntry& entry = table.Entry(static_cast<int>(i + 1));
    entry.name = entries[i].name;
    entry.value = Real::Nearest(entries[i].value);
  }
  // Has to follow the loop, which stores a number for the unknown as well.
  table.Entry(unknown).value = Real();
  return table;
}

const SearchRange kDefaultRange = {Real::FromInt(-10), Real::FromInt(10)};
const std::string kRule(80, '-');

// The report of a pass over `table`'s entry `unknown`; the report never
// reads the compiled equation.
Result<void> Report(PrinterStream& printer, std::string_view equation, const VariableTable& table,
                    int unknown, const SolutionList& solutions, const SearchRange& range,
                    NumberStyle style = {}) {
  const RpnExpression unread;
  return PrintSolutions(printer, equation,
                        Problem(unread, table, static_cast<int16_t>(unknown), range), solutions,
                        style);
}

// The printed lines, split at their line ends (the last, empty piece after
// the final line end dropped).
Rows PrintedLines(const std::string& printed) {
  Rows lines;
  size_t start = 0;
  // Each step cuts a piece at the next line end and restarts just behind it, so a text of one line
  // end, "Equation : E" and another line end gives an empty line and then the equation line.
  for (size_t end; (end = printed.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(printed.substr(start, end - start));
  }
  // Here start is just behind the last line end, which is the end of the text only if the text
  // finished with one.
  EXPECT_EQ(start, printed.size()) << "text after the last line end";
  return lines;
}

// One solution on the screen and on paper: the screen alone cleans up
// values near zero, and a wide value widens its field on both.
struct OneSolution {
  double value;
  const char* shown;    // the screen row
  const char* printed;  // the report's solution line
};

class SolutionTextTest : public testing::TestWithParam<OneSolution> {};

TEST_P(SolutionTextTest, ScreenRowAndReportLine) {
  const OneSolution& c = GetParam();
  const SolutionList list = ListOf({c.value});
  MemoryConsole console;
  ShowSolutions(console, list);
  EXPECT_EQ(ScreenRows(console, 1, 4), (Rows{"", "Solutions found :", c.shown, ""}));

  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "X=0", TableOf({{"X", 0}}, 1), 1, list, kDefaultRange).ok());
  const Rows lines = PrintedLines(printer.printed());
  // With the unknown as the sole variable there are no given values, so the report has ten lines
  // and its solution is at index 6. The size is asserted because the index would be invalid in a
  // shorter report.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[6], c.printed);
}

// The screen shows an unsigned 0.00000 for values nearer zero than 0.00001: 0.0000099 becomes zero
// there, though on paper it rounds to 0.00001, and 0.00001 itself is kept. At the wide end
// 99999999.50000 has 14 characters and fits the field of 15, while 1000000000.00000 and
// -100000000.00000 have 16 and make the line one column longer.
INSTANTIATE_TEST_SUITE_P(
    NearZeroAndWide, SolutionTextTest,
    testing::Values(
        OneSolution{-0.000001, "             0.00000", "       X =         -0.00000"},
        OneSolution{0.000007, "             0.00000", "       X =          0.00001"},
        OneSolution{-0.0000099, "             0.00000", "       X =         -0.00001"},
        OneSolution{0.00001, "             0.00001", "       X =          0.00001"},
        OneSolution{-0.00001, "            -0.00001", "       X =         -0.00001"},
        OneSolution{0.0, "             0.00000", "       X =          0.00000"},
        OneSolution{-1.41421356, "            -1.41421", "       X =         -1.41421"},
        OneSolution{99999999.5, "      99999999.50000", "       X =   99999999.50000"},
        OneSolution{1e9, "     1000000000.00000", "       X =  1000000000.00000"},
        OneSolution{-1e8, "     -100000000.00000", "       X =  -100000000.00000"}),
    ValueName());

TEST(ShowSolutionsTest, RowsInListOrderUnderTheHeading) {
  MemoryConsole console;
  console.WriteLine("progress");
  ShowSolutions(console, ListOf({1.5, -2, 0.25}));
  EXPECT_EQ(ScreenRows(console, 1, 7),
            (Rows{"progress", "", "Solutions found :", "             1.50000",
                  "            -2.00000", "             0.25000", ""}));
  // Offset 10 is "progress" with its line end, nine characters, plus the line end of the empty
  // row.
  EXPECT_EQ(console.transcript().find("Solutions found : \n"), 10u);  // trailing blank kept
  // The cursor is directly below the last solution, so the empty row 7 above is not one that the
  // call added.
  EXPECT_EQ(console.CurrentRow(), 7);
}

TEST(PrintSolutionsTest, WholeReportLineByLine) {
  // X is entry 2 and the unknown, so it is left out of the given values, and A, B and PI keep
  // their table order.
  const VariableTable table =
      TableOf({{"A", 2}, {"X", 0}, {"B", -3}, {"PI", 3.14159265358979}}, 2);
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "a*x + b = pi", table, 2, ListOf({3.07079633, -0.000001}),
                 kDefaultRange).ok());
  EXPECT_EQ(printer.reports(), 1);
  EXPECT_EQ(PrintedLines(printer.printed()),
            (Rows{"",
                  "Equation : a*x + b = pi",
                  "",
                  "       A =          2.00000",
                  "       B =         -3.00000",
                  "      PI =          3.14159",
                  "",
                  "Solutions for X          for range       -10.00000 to        10.00000",
                  "",
                  "       X =          3.07080",
                  "       X =         -0.00000",
                  "",
                  kRule,
                  ""}));
}

// Names of one to five characters, as given value and as the unknown.
TEST(PrintSolutionsTest, NamesAreRightAlignedButNotInTheRangeLine) {
  const std::vector<Given> names = {{"A", 1}, {"BC", 2}, {"DEF", 3}, {"GHIJ", 4}, {"KLMNO", 5}};
  const Rows given = {"       A =          1.00000", "      BC =          2.00000",
                      "     DEF =          3.00000", "    GHIJ =          4.00000",
                      "   KLMNO =          5.00000"};
  for (int unknown = 1; unknown <= 5; ++unknown) {
    const std::string name = names[static_cast<size_t>(unknown - 1)].name;
    MemoryPrinter printer;
    EXPECT_TRUE(Report(printer, "E", TableOf(names, unknown), static_cast<int16_t>(unknown),
                   ListOf({-7}), {Real::FromInt(1), Real::Nearest(2.5)}).ok());
    Rows expected = {"", "Equation : E", ""};
    for (int i = 1; i <= 5; ++i) {
      if (i != unknown) expected.push_back(given[static_cast<size_t>(i - 1)]);
    }
    // The first ten characters hold the name, right-aligned in eight columns, and the equals sign.
    // They are the same in a given line and a solution line, so only the value is replaced.
    const std::string solution_line =
        given[static_cast<size_t>(unknown - 1)].substr(0, 10) + "         -7.00000";
    // The range line takes the bare name, so a longer name moves the rest of that line to the
    // right.
    expected.insert(expected.end(), {"",
                                     "Solutions for " + name +
                                         "          for range         1.00000 to         2.50000",
                                     "", solution_line, "", kRule, ""});
    EXPECT_EQ(PrintedLines(printer.printed()), expected) << name;
  }
}

TEST(PrintSolutionsTest, OneVariableAndNoSolutions) {
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "x^2+1=0", TableOf({{"X", 0}}, 1), 1, SolutionList(),
                 {Real::FromInt(5), Real::FromInt(-5)}).ok());
  // Without given values the empty line after the equation and the one before the range line stand
  // together. The range is printed in the order passed, 5 to -5.
  EXPECT_EQ(PrintedLines(printer.printed()),
            (Rows{"", "Equation : x^2+1=0", "", "",
                  "Solutions for X          for range         5.00000 to        -5.00000", "",
                  "  --- No real solutions found ---", "", kRule, ""}));
}

TEST(PrintSolutionsTest, WideRangeEndsLengthenTheRangeLine) {
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "X=1", TableOf({{"X", 0}}, 1), 1, ListOf({1}),
                 {Real::Nearest(-1e8), Real::Nearest(1e9)}).ok());
  // Each end has 16 characters, one more than its field, so the line grows by two columns and one
  // blank is left before each number.
  EXPECT_EQ(PrintedLines(printer.printed())[4],
            "Solutions for X          for range -100000000.00000 to 1000000000.00000");
}

// A full table of 20 entries: every given value is listed, none is lost.
TEST(PrintSolutionsTest, TwentyVariablesAndTwentySolutions) {
  std::vector<std::string> names;
  // All names are stored before a pointer to their text is taken, since a later push_back could
  // move the strings and leave earlier pointers dangling.
  for (int i = 1; i <= 20; ++i) names.push_back("V" + std::to_string(i));
  std::vector<Given> entries;
  // The size is read before the entry is added, so V1 gets 1 and V20 gets 20.
  for (const std::string& name : names) entries.push_back({name.c_str(), entries.size() + 1.0});
  std::vector<double> values(20, 0.5);
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "E", TableOf(entries, 20), 20, ListOf(values),
                             kDefaultRange).ok());
  const Rows lines = PrintedLines(printer.printed());
  // Three lines through the equation, 19 given values, three around the range, 20 solutions and
  // three closing lines: 48. The given values are at indexes 3 to 21 and the solutions at 25 to
  // 44.
  ASSERT_EQ(lines.size(), 3u + 19u + 3u + 20u + 3u);
  EXPECT_EQ(lines[3], "      V1 =          1.00000");
  EXPECT_EQ(lines[21], "     V19 =         19.00000");
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[44], "     V20 =          0.50000");
}

// The thorough search's style: ten significant digits, tiny values as found.
TEST(ShowSolutionsTest, PreciseStyleShowsTenDigits) {
  MemoryConsole console;
  // The first member of the style selects the ten digits. In the default style -0.000001 would
  // show as 0.00000; here it keeps its value, and 2.87527706155 rounds to 2.875277062.
  ShowSolutions(console, ListOf({-0.000001, 2.87527706155, 1e30}), {true});
  EXPECT_EQ(ScreenRows(console, 1, 6),
            (Rows{"", "Solutions found :", "     -1.000000000E-06", "          2.875277062",
                  "      1.000000000E+30", ""}));
}

TEST(PrintSolutionsTest, PreciseStyleInEveryNumberOfTheReport) {
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "x^2=c", TableOf({{"X", 0}, {"C", 1e-8}}, 1), 1,
                           ListOf({-0.0001, 0.0001}), {Real::FromInt(-1), Real::Nearest(1e12)},
                           {true, false}).ok());
  const Rows lines = PrintedLines(printer.printed());
  EXPECT_EQ(lines[3], "       C =   1.000000000E-08");
  EXPECT_EQ(lines[5],
            "Solutions for X          for range     -1.000000000 to  1.000000000E+12");
  // The ten digits count from the first nonzero one, so 0.0001 is written out with 13 decimals,
  // while the 1e-8 above takes an exponent.
  EXPECT_EQ(lines[7], "       X =  -0.0001000000000");
  EXPECT_EQ(lines[8], "       X =   0.0001000000000");
  EXPECT_EQ(lines[9], "");
  // The limit includes 80 because the rule is exactly that wide.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
}

// A root that the numbers cannot pin: its uncertainty, two digits rounded
// up, after the solution on the screen and on paper, with the plus-minus
// sign where the screen takes UTF-8.
TEST(ShowSolutionsTest, UncertaintyFollowsTheSolution) {
  SolutionList list = ListOf({1.5, 3.000252837, 5.02039493e-7});
  // Solution 1 is given no uncertainty, and its row must then end after the number. 0.0036051
  // becomes 3.7E-03, where rounding to the nearest would give 3.6E-03, and 2e-12 must stay
  // 2.0E-12.
  list.Uncertainty(2) = Real::Nearest(3.6051e-3);
  list.Uncertainty(3) = Real::Nearest(2e-12);
  for (const bool utf8 : {true, false}) {
    const std::string sign = utf8 ? "\xC2\xB1" : "+/-";
    MemoryConsole console;
    ShowSolutions(console, list, {true, utf8});
    EXPECT_EQ(ScreenRows(console, 3, 5),
              (Rows{"          1.500000000", "          3.000252837 " + sign + " 3.7E-03",
                    "      5.020394930E-07 " + sign + " 2.0E-12"}));
    MemoryPrinter printer;
    EXPECT_TRUE(Report(printer, "x=1", TableOf({{"X", 0}}, 1), 1, list, kDefaultRange,
                             {true, utf8}).ok());
    const Rows lines = PrintedLines(printer.printed());
    EXPECT_EQ(lines[6], "       X =       1.500000000");
    EXPECT_EQ(lines[7], "       X =       3.000252837 " + sign + " 3.7E-03");
  }
}

TEST(PrintSolutionsTest, SuccessiveReportsFollowOneAnother) {
  MemoryPrinter printer;
  EXPECT_TRUE(Report(printer, "X=1", TableOf({{"X", 0}}, 1), 1, ListOf({1}),
                             kDefaultRange).ok());
  const std::string first = printer.printed();
  EXPECT_TRUE(Report(printer, "Y=2", TableOf({{"Y", 0}}, 1), 1, ListOf({2}),
                             kDefaultRange).ok());
  EXPECT_EQ(printer.reports(), 2);
  // Asserted because substr below throws if the text is shorter than the first report.
  ASSERT_EQ(printer.printed().substr(0, first.size()), first);
  const Rows second = PrintedLines(printer.printed().substr(first.size()));
  EXPECT_EQ(second.front(), "");
  EXPECT_EQ(second[1], "Equation : Y=2");
  // A report ends with an empty line, so the rule is the last but one.
  EXPECT_EQ(second[second.size() - 2], kRule);
}

}  // namespace
}  // namespace tarnwhistle
