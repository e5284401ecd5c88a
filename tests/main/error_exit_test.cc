/*
 * Checks what the end of a run leaves on the screen and which exit code comes back. The first
 * tests give EndMessageFor and WriteEndReport bare codes; the ErrorExitTest cases run a Program on
 * a scripted MemoryConsole until it stops, then call RunExitProcedures, so the reported equation
 * is the one the run left behind. Those cases share the global ExitProc() and a static counter,
 * both set before the Program is built. Screen rows count from 1, and the transcript still holds
 * text that has been cleared from the screen.
 */
#include "main/error_exit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/input_ended.h"
#include "main/exit_hook.h"
#include "main/program.h"
#include "main/screen_rows.h"
#include "terminal/memory_console.h"

namespace tarnwhistle {
namespace {

struct MessageCase {
  int exit_code;
  std::string message;
  EndClass end_class;
};

// The number is right-aligned in five columns, so 1 gets four blanks before it and 101 gets two.
// Code 100 is an exception inside the unknown range, and 208, just past the named codes 200 to
// 207, already gives no message.
TEST(EndMessageForTest, GivesEveryRowOfTheTable) {
  const MessageCase cases[] = {
      {1, "Unknown Program Error #    1", EndClass::Fatal},
      {99, "Unknown Program Error #   99", EndClass::Fatal},
      {100, "The input ended", EndClass::InputEnded},
      {101, "Unknown Program Error #  101", EndClass::Fatal},
      {102, "Unknown Program Error #  102", EndClass::Fatal},
      {159, "Unknown Program Error #  159", EndClass::Fatal},
      {160, "Unknown Program Error #  160", EndClass::Fatal},
      {162, "Unknown Program Error #  162", EndClass::Fatal},
      {199, "Unknown Program Error #  199", EndClass::Fatal},
      {200, "Division by Zero", EndClass::Arithmetic},
      {201, "Number out of Range", EndClass::Arithmetic},
      {202, "Stack Overflow Error", EndClass::Fatal},
      {203, "Heap Overflow Error", EndClass::Fatal},
      {204, "Bad Pointer Operation", EndClass::Fatal},
      {205, "Arithmetic Overflow", EndClass::Arithmetic},
      {206, "Arithmetic Underflow", EndClass::Arithmetic},
      {207, "Bad Arithmetic Operation", EndClass::Arithmetic},
      {0, "", EndClass::None},
      {208, "", EndClass::None},
      {255, "", EndClass::None},
      {-1, "", EndClass::None},
  };
  for (const MessageCase& c : cases) {
    const EndMessage end = EndMessageFor(c.exit_code);
    EXPECT_EQ(end.Message.view(), c.message) << c.exit_code;
    EXPECT_EQ(end.Class, c.end_class) << c.exit_code;
  }
}

// Eleven rows, counting the two empty ones at the end, so a report that starts on row 1 leaves the
// cursor on row 12.
const std::vector<std::string> kArithmeticReport = {
    "Equation : 1/(x-x)=0",
    "",
    "    Error : Division by Zero",
    "",
    "",
    "An arithmetic error has occurred that I could not trap.",
    "Please look over the equation and see where any calculation",
    "may have exceeded +/- 10^38 by multiplication, division,",
    "exponentiation or within one of the functions.",
    "",
    "",
};

TEST(WriteEndReportTest, ArithmeticErrorOnACleanScreen) {
  MemoryConsole console;
  // Without this earlier line the test could not tell a cleared screen from one that was empty all
  // along.
  console.WriteLine("what was on the screen");
  WriteEndReport(console, 200, "1/(x-x)=0", TraceSwitch());
  EXPECT_EQ(ScreenRows(console, 1, 11), kArithmeticReport);
  EXPECT_EQ(console.Row(12), "");
  EXPECT_EQ(console.CurrentRow(), 12);
}

TEST(WriteEndReportTest, FatalErrorNamesTheNumberAndAsksForAReport) {
  MemoryConsole console;
  WriteEndReport(console, 160, "x=1", TraceSwitch());
  const std::vector<std::string> opening = {"Equation : x=1", "",
                                            "    Error : Unknown Program Error #  160", "", ""};
  EXPECT_EQ(ScreenRows(console, 1, 5), opening);
  EXPECT_TRUE(console.Row(6).starts_with("A fatal program error has occurred."));
  // The wording of these two rows is left open; only their presence counts, since five opening
  // rows, three of text and two empty ones put the cursor on row 11.
  EXPECT_FALSE(console.Row(7).empty());
  EXPECT_FALSE(console.Row(8).empty());
  EXPECT_EQ(ScreenRows(console, 9, 10), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(console.CurrentRow(), 11);
}

TEST(WriteEndReportTest, NormalEndAndUserBreakShowOnlyTheClosingNotice) {
  for (const int code : {0, 255}) {
    MemoryConsole console;
    console.WriteLine("Enter Equation : ");
    WriteEndReport(console, code, "x=1", TraceSwitch());
    // RowHolding gives 0 when no row holds the text, which cannot be mistaken for a real row.
    EXPECT_EQ(RowHolding(console, "Enter Equation :"), 0) << "not cleared: " << code;
    EXPECT_FALSE(console.Row(1).empty()) << code;
    EXPECT_FALSE(console.Row(1).starts_with("Equation :")) << code;
    EXPECT_EQ(console.transcript().find("Error"), std::string::npos) << code;
  }
}

TEST(WriteEndReportTest, ReportBeforeAnyEquationShowsAnEmptyEquation) {
  MemoryConsole console;
  WriteEndReport(console, 101, "", TraceSwitch());
  // Row() drops the blank after the colon, so the transcript is searched as well to show that it
  // was written.
  EXPECT_EQ(console.Row(1), "Equation :");
  EXPECT_NE(console.transcript().find("Equation : \n"), std::string::npos);
}

TEST(WriteEndReportTest, TracingKeepsTheTraceAboveTheReport) {
  for (const char* trace : {"/t", "/n"}) {
    MemoryConsole console;
    console.WriteLine("a trace line");
    console.WriteLine("another trace line");
    // Either switch keeps the screen, so the same eleven rows start below the two trace lines and
    // fill rows 3 to 13.
    WriteEndReport(console, 200, "1/(x-x)=0", TraceSwitch(trace));
    EXPECT_EQ(console.Row(1), "a trace line") << trace;
    EXPECT_EQ(console.Row(2), "another trace line") << trace;
    EXPECT_EQ(ScreenRows(console, 3, 13), kArithmeticReport) << trace;
  }
}

// ErrorExit as the program installs it: it reports on the running
// program's console with its previous equation, then hands on.
class ErrorExitTest : public ::testing::Test {
 protected:
  // Installed before a test builds its Program, so that this hook is what ErrorExit hands on to.
  void SetUp() override { ExitProc() = RecordHandOn; }
  // The hook is global and would otherwise outlive the test.
  void TearDown() override { ExitProc() = nullptr; }

  static void RecordHandOn() { ++handed_on; }
  // Static because the hook is a plain function without a fixture object; it therefore keeps its
  // count between tests, and each test sets it to 0 first.
  static inline int handed_on = 0;

  MemoryPrinter printer;
};

// Runs `program` until its input ends at a question, and tells it where,
// as the top-level handler does.
void RunUntilTheInputEnds(Program& program) {
  try {
    // Returning normally is the failure here. The exception is caught while the caller's Program
    // is still alive, as the exit procedures run after this.
    program.Run();
    ADD_FAILURE() << "the program ended by itself";
  } catch (const InputEnded& ended) {
    program.NoteInputEnded(ended.question);
  }
}

TEST_F(ErrorExitTest, ReportsTheEquationAsTypedAndHandsOn) {
  handed_on = 0;
  // The empty line answers the title screen; the input then ends at the question for the first
  // variable.
  MemoryConsole console({"", "a + b = c"});
  Program program(console, printer);
  RunUntilTheInputEnds(program);
  // A console that fails then, while the first variable is asked for.
  const RunError error{kConsoleWriteFailed, CodePlace::Here()};

  EXPECT_EQ(RunExitProcedures(error.number, error, console), 101);
  EXPECT_EQ(handed_on, 1);
  EXPECT_EQ(console.Row(1), "Equation : a + b = c");
  EXPECT_EQ(console.Row(3), "    Error : Unknown Program Error #  101");
  // The fatal report takes ten rows, so this line lands on row 11. Only its start and its full
  // stop are checked, not the place named between them.
  EXPECT_TRUE(console.Row(11).starts_with("Runtime error 101 at ")) << console.Row(11);
  EXPECT_TRUE(console.Row(11).ends_with(".")) << console.Row(11);
}

TEST_F(ErrorExitTest, TheEndOfTheInputIsOneLineThatNamesTheQuestion) {
  for (const char* trace : {"", "/t"}) {
    // Each pass builds a new Program, so the hook and the count start afresh.
    ExitProc() = RecordHandOn;
    handed_on = 0;
    MemoryConsole console({"", "x^2-2=0", "-1"});
    CommandLineOptions options;
    options.trace_switch = TraceSwitch(trace);
    Program program(console, printer, options);
    RunUntilTheInputEnds(program);
    EXPECT_EQ(RunExitProcedures(kInputEndedExitCode, std::nullopt, console), 100);
    EXPECT_EQ(handed_on, 1);
    // On a row of its own below the question; cleared first as after any
    // end, but with a trace the screen is kept.
    EXPECT_TRUE(console.transcript().ends_with(
        "  Highest Value : \nThe input ended at \"Highest Value :\".\n"))
        << console.transcript();
    // On a cleared screen the single line leaves the cursor on row 2; with a trace the row depends
    // on everything shown before.
    if (*trace == '\0') {
      EXPECT_EQ(console.CurrentRow(), 2);
    }
    EXPECT_EQ(console.transcript().find("Error"), std::string::npos) << trace;
  }
}

TEST_F(ErrorExitTest, NormalEndShowsTheClosingNoticeWithoutARuntimeErrorLine) {
  handed_on = 0;
  // One empty line for the title screen and one as the equation, which ends the program without an
  // exception.
  MemoryConsole console({"", ""});
  Program program(console, printer);
  program.Run();
  EXPECT_EQ(RunExitProcedures(0, std::nullopt, console), 0);
  EXPECT_EQ(handed_on, 1);
  EXPECT_FALSE(console.Row(1).empty());
  EXPECT_EQ(console.Row(2), "");
  EXPECT_EQ(console.transcript().find("Runtime error"), std::string::npos);
}

}  // namespace
}  // namespace tarnwhistle
