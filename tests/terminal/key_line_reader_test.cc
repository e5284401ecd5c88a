/*
 * Runs a KeyLineReader on scripted keys and checks the line it returns, the screen as modelled by
 * the writer and the bytes drawn. The scripted keyboard hands out queued reads and counts the
 * calls the reader makes back to it, while the fixture joins reader, writer and keyboard. A test
 * writes its prompt and queues its keys first, then calls ReadLine, which takes reads until the
 * line is done. The row and column checks rest on a screen 80 columns wide with 25 rows.
 */
#include "terminal/key_line_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/terminal_codes.h"
#include "terminal/terminal_display.h"

namespace tarnwhistle {
namespace {

// Keys handed over in reads; a read of "|" is a pause long enough to time
// out. Reading past the last one fails the test rather than waiting.
class ScriptedKeyboard : public KeyLineReader::Keyboard {
 public:
  void Type(std::string bytes) { reads_.push_back(std::move(bytes)); }

  // Returns false for a pause and true when bytes were added. The row is noted before the read is
  // taken, so rows_seen[k] shows the screen as the first k reads left it.
  bool ReadKeys(int timeout_ms, std::string& bytes) override {
    if (watched != nullptr) rows_seen.push_back(watched->screen().RowText(1));
    if (reads_.empty()) throw std::logic_error("read past the keys typed");
    std::string next = std::move(reads_.front());
    reads_.pop_front();
    // Only a read that is "|" alone is a pause; within a longer read it is a typed character. A
    // negative timeout would mean waiting without limit, so a pause could never end it.
    if (next == "|") {
      EXPECT_GE(timeout_ms, 0) << "a pause while no sequence is open waits for ever";
      return false;
    }
    // Adds to the reader's bytes and leaves what is already there.
    bytes += next;
    return true;
  }
  void Collect() override { ++collects; }
  void Redraw() override { ++redraws; }

  int collects = 0;
  int redraws = 0;
  // Where given, row 1 as each read found it.
  const ScreenWriter* watched = nullptr;
  std::vector<std::string> rows_seen;

 private:
  std::deque<std::string> reads_;
};

class KeyLineReaderTest : public testing::Test {
 protected:
  // The line typed as `keys` at `prompt`, in one read.
  std::optional<std::string> Read(const std::string& prompt, const std::string& keys,
                                  bool end_allowed = false) {
    // The prompt is drawn here and not by ReadLine, which edits from where the cursor stands. The
    // empty name and list give it no named history and nothing to complete.
    writer_.Write(prompt);
    keyboard_.Type(keys);
    return reader_.ReadLine("", {}, end_allowed);
  }
  const ScreenModel& screen() const { return writer_.screen(); }
  const std::string& Drawn() { return writer_.output(); }

  ScreenWriter writer_{std::make_unique<TerminalDisplay>(AnsiCodes())};
  ScriptedKeyboard keyboard_;
  // Has to stay after the writer and the keyboard: members are built in order of declaration, and
  // the reader is built from both.
  KeyLineReader reader_{writer_, keyboard_};
};

struct TypingCase {
  const char* name;
  std::string keys;
  std::string line;
};

class KeyLineTypingTest : public KeyLineReaderTest,
                          public testing::WithParamInterface<TypingCase> {};

TEST_P(KeyLineTypingTest, ShowsTheLineAsEdited) {
  EXPECT_EQ(Read("Enter Equation : ", GetParam().keys), GetParam().line);
  std::string row = "Enter Equation : " + GetParam().line;
  // RowText is expected without blanks at its end, so for the empty line the prompt is compared as
  // "Enter Equation :".
  row.erase(row.find_last_not_of(' ') + 1);
  EXPECT_EQ(screen().RowText(1), row);
  EXPECT_EQ(screen().row(), 2);
  EXPECT_EQ(screen().column(), 1);
}

// In shorter_after_backspace "x^33" loses both 3s and gains a 2, and the row check shows that the
// old last 3 is wiped from the screen. In the last case ESC and 'r' make no key together, so the
// ESC clears "wrong" and the 'r' starts a new line.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyLineTypingTest,
    testing::Values(TypingCase{"plain", "x^2-2=0\r", "x^2-2=0"},
                    TypingCase{"empty", "\r", ""},
                    TypingCase{"shorter_after_backspace", "x^33\x7f\x7f" "2\r", "x^2"},
                    TypingCase{"inserted_in_the_middle", "ac\x1b[Db\r", "abc"},
                    TypingCase{"escape_then_key_typed_at_once", "wrong\x1b" "r\r", "r"}),
    [](const testing::TestParamInfo<TypingCase>& param_info) { return param_info.param.name; });

// The returned line keeps the three bytes of the character, while the screen shows one '?' for it,
// so cells and characters still match one to one.
TEST_F(KeyLineReaderTest, WideCharacterTakesOneCellOfTheRow) {
  EXPECT_EQ(Read("", "\xe4\xb8\xad=1\r"), "\xe4\xb8\xad=1");
  EXPECT_EQ(screen().RowText(1), "?=1");
}

// The first read ends in ESC, which could still begin an arrow key. Only the pause settles it as
// kEscape, and "wrong" is deleted before "right" is typed.
TEST_F(KeyLineReaderTest, LoneEscapeWaitsForThePauseAndClearsTheLine) {
  writer_.Write("  A : ");
  keyboard_.Type("wrong\x1b");
  keyboard_.Type("|");
  keyboard_.Type("right\r");
  EXPECT_EQ(reader_.ReadLine("", {}, false), "right");
  EXPECT_EQ(screen().RowText(1), "  A : right");
}

// With no pause between the reads, ESC and "[D" join into a left arrow, so the 'X' goes between
// 'a' and 'b'.
TEST_F(KeyLineReaderTest, SequenceSplitOverTwoReadsIsOneKey) {
  writer_.Write("  A : ");
  keyboard_.Type("ab\x1b");
  keyboard_.Type("[DX\r");
  EXPECT_EQ(reader_.ReadLine("", {}, false), "aXb");
}

// After 70 dashes, 10 of the 20 x's fit in row 25 and the rest scroll the start up to row 24. The
// 'y' and two backspaces leave 19 characters, 10 beside the dashes and 9 below, and Enter scrolls
// once more, to rows 23 and 24.
TEST_F(KeyLineReaderTest, LineOverTheBottomRowScrollsWithItsStart) {
  writer_.MoveCursor(1, 25);
  writer_.Write(std::string(70, '-'));
  keyboard_.Type(std::string(20, 'x') + "\x1b[H" "y" "\x1b[F" "\x7f\x7f\r");
  EXPECT_EQ(reader_.ReadLine("", {}, false), "y" + std::string(18, 'x'));
  EXPECT_EQ(screen().RowText(23), std::string(70, '-') + "y" + std::string(9, 'x'));
  EXPECT_EQ(screen().RowText(24), std::string(9, 'x'));
  EXPECT_EQ(screen().row(), 25);
}

// The name alone picks the history, as no prompt is drawn here. Two Ups at "  A : " stay on its
// one line, "2", and do not reach the equation. A line put in through HistoryNamed is the first
// that Up finds.
TEST_F(KeyLineReaderTest, EachHistoryNameWalksItsOwnLines) {
  const auto read = [&](std::string_view name, const std::string& keys) {
    keyboard_.Type(keys);
    return reader_.ReadLine(name, {}, false);
  };
  EXPECT_EQ(read("equation", "x^2-2=0\r"), "x^2-2=0");
  EXPECT_EQ(read("  A : ", "2\r"), "2");
  EXPECT_EQ(read("equation", "\x1b[A\r"), "x^2-2=0");
  EXPECT_EQ(read("  A : ", "\x1b[A\x1b[A\r"), "2");
  reader_.HistoryNamed("equation").Add("kept=before");
  EXPECT_EQ(read("equation", "\x1b[A\r"), "kept=before");
}

// Where ending is allowed the result is nullopt, and the cursor still moves to the next row. Where
// it is not, Ctrl-D is passed over and the same call goes on to read "2".
TEST_F(KeyLineReaderTest, CtrlDOnAnEmptyLineEndsOnlyWhereAllowed) {
  EXPECT_EQ(Read("Enter Equation : ", "\x04", true), std::nullopt);
  EXPECT_EQ(screen().row(), 2);
  EXPECT_EQ(Read("  A : ", "\x04" "2\r"), "2");
}

// Of 130 characters 126 are kept, so 4 are refused with a bell each; the kept ones fill the 80
// cells of row 1 and 46 of row 2.
TEST_F(KeyLineReaderTest, EachRefusedKeyRingsTheBell) {
  Read("", std::string(130, 'a') + "\r");
  const std::string& drawn = Drawn();
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\a'), 4);
  EXPECT_EQ(screen().RowText(2), std::string(46, 'a'));
}

TEST_F(KeyLineReaderTest, CtrlLAsksForTheScreenAgain) {
  EXPECT_EQ(Read("", "x\x0c" "=1\r"), "x=1");
  EXPECT_EQ(keyboard_.redraws, 1);
  EXPECT_GT(keyboard_.collects, 0);
}

// The left arrow leaves the cursor between '1' and '2' when F1 opens the help. Enter there only
// closes it, and the 'x' then lands at the kept cursor, giving "1x2". Row 3 is checked because the
// help's third row stood there.
TEST_F(KeyLineReaderTest, F1ShowsTheHelpUntilEnterAndGivesThePromptBack) {
  reader_.SetHelpScreen({"Help row one", "", "  press <ENTER> to return"});
  writer_.Write("Title");
  writer_.EndLine();
  writer_.Write("  X : ");
  keyboard_.Type("12\x1b[D\x1bOP");
  keyboard_.Type("3\x0c");  // typed at the help: dropped, but Ctrl-L still draws
  keyboard_.Type("\rx\r");
  EXPECT_EQ(reader_.ReadLine("", {}, false), "1x2");
  EXPECT_NE(Drawn().find("Help row one"), std::string::npos);
  EXPECT_EQ(keyboard_.redraws, 2);  // Ctrl-L, and the prompt given back
  EXPECT_EQ(screen().RowText(1), "Title");
  EXPECT_EQ(screen().RowText(2), "  X : 1x2");
  EXPECT_EQ(screen().RowText(3), "");
}

// Three reads give three noted rows. "x^" skips the newer SIN line and finds "X^2-2=0" in either
// case; 'q' makes the search fail but keeps that match on show; backspace brings "x^" back, and
// Enter takes the match.
TEST_F(KeyLineReaderTest, CtrlRShowsTheSearchAfterThePromptAndEnterTakesTheMatch) {
  reader_.HistoryNamed("equation").Add("X^2-2=0");
  reader_.HistoryNamed("equation").Add("SIN(X)=0.5");
  writer_.Write("Enter Equation : ");
  keyboard_.Type("\x12" "x^");
  keyboard_.Type("q");
  keyboard_.Type("\x7f\r");
  keyboard_.watched = &writer_;
  EXPECT_EQ(reader_.ReadLine("equation", {}, false), "X^2-2=0");
  ASSERT_EQ(keyboard_.rows_seen.size(), 3u);
  EXPECT_EQ(keyboard_.rows_seen[1], "Enter Equation : (reverse-i-search)`x^': X^2-2=0");
  EXPECT_EQ(keyboard_.rows_seen[2], "Enter Equation : (failed reverse-i-search)`x^q': X^2-2=0");
  EXPECT_EQ(screen().RowText(1), "Enter Equation : X^2-2=0");
  EXPECT_EQ(screen().row(), 2);
}

// "sq" fits only "SQR(" and is completed in the small letters typed.
TEST_F(KeyLineReaderTest, TabCompletesTheNamesGiven) {
  writer_.Write("Enter Equation : ");
  keyboard_.Type("x=sq\t2)\r");
  EXPECT_EQ(reader_.ReadLine("", {"SQR(", "SIN("}, false), "x=sqr(2)");
  EXPECT_EQ(screen().RowText(1), "Enter Equation : x=sqr(2)");
}

TEST_F(KeyLineReaderTest, F1WithoutAHelpScreenDoesNothing) {
  EXPECT_EQ(Read("  X : ", "1\x1bOP" "2\r"), "12");
  EXPECT_EQ(keyboard_.redraws, 0);
}

}  // namespace
}  // namespace tarnwhistle
