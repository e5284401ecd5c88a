/*
 * Checks what the user sees once a dialogue is over, whether by an error, a normal end, a user
 * break or the end of the input. The WriteEndReport tests pass an exit code, an equation and a
 * trace mode directly and compare fixed screen rows. The ReportDialogueEnd tests first run a
 * Program on scripted input, so that the report takes its equation and trace switch from the state
 * that run leaves behind. Rows show what is still on the screen, while the transcript also keeps
 * text that was cleared since.
 */
#include "main/dialogue/end_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/input_ended.h"
#include "main/dialogue/program.h"
#include "main/dialogue/screen_rows.h"
#include "support/memory_console.h"
#include "support/memory_printer.h"

namespace tarnwhistle {
namespace {

using Rows = std::vector<std::string>;

// Eleven rows: on a cleared screen they are rows 1 to 11, and under two trace lines rows 3 to 13.
const Rows kArithmeticReport = {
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
  // Must be gone afterwards: with tracing off the report clears the screen and starts at row 1.
  console.WriteLine("what was on the screen");
  WriteEndReport(console, 200, "1/(x-x)=0", TraceMode::kOff);
  EXPECT_EQ(ScreenRows(console, 1, 11), kArithmeticReport);
  EXPECT_EQ(console.Row(12), "");
  EXPECT_EQ(console.CurrentRow(), 12);
}

// Every error the program raises, and 202, which it only names: its line,
// then the notice of its class (the arithmetic notice has four lines, the
// fatal one three) and two empty rows.
TEST(WriteEndReportTest, EachRaisedErrorNamesItselfAndItsClass) {
  const struct {
    int number;
    std::string error_line;
    bool arithmetic;
  } cases[] = {
      {kConsoleWriteFailed, "    Error : Unknown Program Error #  101", false},
      {kInputLineTooLong, "    Error : Unknown Program Error #  102", false},
      {kConsoleReadFailed, "    Error : Unknown Program Error #  103", false},
      {kDivisionByZero, "    Error : Division by Zero", true},
      {202, "    Error : Stack Overflow Error", false},
      {kArithmeticOverflow, "    Error : Arithmetic Overflow", true},
      {kBadArithmeticOperation, "    Error : Bad Arithmetic Operation", true},
  };
  for (const auto& c : cases) {
    MemoryConsole console;
    WriteEndReport(console, c.number, "x=1", TraceMode::kOff);
    EXPECT_EQ(ScreenRows(console, 1, 5), (Rows{"Equation : x=1", "", c.error_line, "", ""}))
        << c.number;
    EXPECT_TRUE(console.Row(6).starts_with(c.arithmetic ? "An arithmetic error has occurred"
                                                        : "A fatal program error has occurred."))
        << c.number;
    // The notice starts at row 6. With four lines it fills rows 6 to 9, rows 10 and 11 are empty
    // and the cursor stands on 12; with three lines it fills 6 to 8 and the rest moves up one row.
    const int notice_rows = c.arithmetic ? 4 : 3;
    for (int row = 7; row < 6 + notice_rows; ++row) EXPECT_NE(console.Row(row), "") << c.number;
    EXPECT_EQ(ScreenRows(console, 6 + notice_rows, 7 + notice_rows), (Rows{"", ""})) << c.number;
    EXPECT_EQ(console.CurrentRow(), 8 + notice_rows) << c.number;
  }
}

TEST(WriteEndReportTest, NormalEndAndUserBreakShowOnlyTheClosingNotice) {
  for (const int code : {0, 255}) {
    MemoryConsole console;
    console.WriteLine("Enter Equation : ");
    WriteEndReport(console, code, "x=1", TraceMode::kOff);
    // RowHolding gives 0 when no row has the text. The transcript would still have it, so the
    // clearing shows in the rows alone.
    EXPECT_EQ(RowHolding(console, "Enter Equation :"), 0) << "not cleared: " << code;
    EXPECT_FALSE(console.Row(1).empty()) << code;
    EXPECT_FALSE(console.Row(1).starts_with("Equation :")) << code;
    EXPECT_EQ(console.transcript().find("Error"), std::string::npos) << code;
  }
}

TEST(WriteEndReportTest, ReportBeforeAnyEquationShowsAnEmptyEquation) {
  MemoryConsole console;
  WriteEndReport(console, 101, "", TraceMode::kOff);
  // Row drops the trailing blank, so the exact line has to be looked up in the transcript.
  EXPECT_EQ(console.Row(1), "Equation :");
  EXPECT_NE(console.transcript().find("Equation : \n"), std::string::npos);
}

TEST(WriteEndReportTest, TracingKeepsTheTraceAboveTheReport) {
  for (const char* trace : {"/t", "/n"}) {
    MemoryConsole console;
    console.WriteLine("a trace line");
    console.WriteLine("another trace line");
    WriteEndReport(console, 200, "1/(x-x)=0", TraceModeOf(trace));
    EXPECT_EQ(console.Row(1), "a trace line") << trace;
    EXPECT_EQ(console.Row(2), "another trace line") << trace;
    EXPECT_EQ(ScreenRows(console, 3, 13), kArithmeticReport) << trace;
  }
}

// ReportDialogueEnd as main calls it at the end of a dialogue: it reports
// with the program's previous equation and trace switch.
class ReportDialogueEndTest : public ::testing::Test {
 protected:
  // Runs `program` until its input ends at a question, and notes where, as
  // the top-level handler does.
  DialogueEnd RunUntilTheInputEnds(Program& program) {
    // Returned with its default values if the program ends by itself, because ADD_FAILURE records
    // the failure without leaving the function.
    DialogueEnd end;
    try {
      program.Run();
      ADD_FAILURE() << "the program ended by itself";
    } catch (const InputEnded& ended) {
      end.exit_code = kInputEndedExitCode;
      end.input_ended_at = ended.question;
    }
    return end;
  }

  MemoryPrinter printer;
};

TEST_F(ReportDialogueEndTest, ReportsTheEquationAsTypedAndTheRuntimeErrorLine) {
  // The empty line answers the title screen; after the equation the input ends at the first
  // variable.
  MemoryConsole console({"", "a + b = c"});
  Program program(console, printer);
  RunUntilTheInputEnds(program);
  // A console that fails then, while the first variable is asked for.
  const RunError error{kConsoleWriteFailed, CodePlace::Here()};

  ReportDialogueEnd(console, program.state(), {error.number, error, ""});
  EXPECT_EQ(console.Row(1), "Equation : a + b = c");
  EXPECT_EQ(console.Row(3), "    Error : Unknown Program Error #  101");
  // The fatal notice fills rows 6 to 8 and two empty rows follow, which puts this line on row 11.
  // The line number comes from the error itself, so edits above do not break the test, but the
  // file name is spelled out and must follow a rename.
  EXPECT_EQ(console.Row(11), "Runtime error 101 at end_report_test.cc:" +
                                 std::to_string(error.where.line) + ".");
}

TEST_F(ReportDialogueEndTest, TheEndOfTheInputIsOneLineThatNamesTheQuestion) {
  for (const char* trace : {"", "/t"}) {
    MemoryConsole console({"", "x^2-2=0", "-1"});
    CommandLineOptions options;
    options.trace_mode = TraceModeOf(trace);
    Program program(console, printer, options);
    const DialogueEnd end = RunUntilTheInputEnds(program);
    ReportDialogueEnd(console, program.state(), end);
    // On a row of its own below the question; cleared first as after any
    // end, but with a trace the screen is kept.
    EXPECT_TRUE(console.transcript().ends_with(
        "  Highest Value : \nThe input ended at \"Highest Value :\".\n"))
        << console.transcript();
    if (*trace == '\0') {
      // The one line is on row 1, so the cursor is on row 2. With a trace the row depends on the
      // dialogue kept above it and is not checked.
      EXPECT_EQ(console.CurrentRow(), 2);
    }
    EXPECT_EQ(console.transcript().find("Error"), std::string::npos) << trace;
  }
}

TEST_F(ReportDialogueEndTest, NormalEndShowsTheClosingNoticeWithoutARuntimeErrorLine) {
  // The second empty line is an empty equation, which ends the program, so Run returns without
  // throwing InputEnded.
  MemoryConsole console({"", ""});
  Program program(console, printer);
  program.Run();
  ReportDialogueEnd(console, program.state(), DialogueEnd());
  EXPECT_FALSE(console.Row(1).empty());
  EXPECT_EQ(console.Row(2), "");
  EXPECT_EQ(console.transcript().find("Runtime error"), std::string::npos);
}

}  // namespace
}  // namespace tarnwhistle
