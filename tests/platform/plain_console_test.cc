#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "interface/input_ended.h"
#include "interface/user_break.h"
#include "numbers/run_error.h"
#include "platform/process_start.h"
#include "platform/terminal_console.h"

namespace tarnwhistle {
namespace {

// The console on a pipe for its input and an in-memory file for its
// output: neither is a terminal, so it is in plain mode.
class PlainConsoleTest : public testing::Test {
 protected:
  PlainConsoleTest() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    input_ = fds[0];
    feed_ = fds[1];
    output_ = memfd_create("transcript", 0);
  }
  ~PlainConsoleTest() override {
    close(input_);
    if (feed_ >= 0) close(feed_);
    close(output_);
  }

  // Sends `text` to the console's input; `ended` closes it after.
  void Feed(const std::string& text, bool ended = true) {
    EXPECT_EQ(write(feed_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    if (ended) {
      close(feed_);
      feed_ = -1;
    }
  }
  std::string Transcript() const {
    std::string text(static_cast<size_t>(lseek(output_, 0, SEEK_END)), '\0');
    EXPECT_EQ(pread(output_, text.data(), text.size(), 0), static_cast<ssize_t>(text.size()));
    return text;
  }
  static int ErrorNumber(const std::function<void()>& action) {
    try {
      action();
    } catch (const RunError& error) {
      return error.number;
    }
    return 0;
  }

  int input_ = -1;
  int feed_ = -1;
  int output_ = -1;
};

TEST_F(PlainConsoleTest, ReadsLinesAndShowsThemAsTyped) {
  Feed("x^2-2=0\r\n  same \n\tq\n");
  {
    TerminalConsole console(input_, output_);
    console.Write("Enter Equation : ");
    EXPECT_EQ(console.ReadLine(), "x^2-2=0");
    EXPECT_EQ(console.CurrentRow(), 2);
    console.Write("Enter Equation : ");
    EXPECT_EQ(console.ReadLine(), "  same ");
    console.Write("Answer : ");
    EXPECT_EQ(console.ReadLine(), "q");
    EXPECT_EQ(console.screen().RowText(3), "Answer : q");
  }
  EXPECT_EQ(Transcript(), "Enter Equation : x^2-2=0\nEnter Equation :   same \nAnswer : q\n");
}

// A script's lines are no user's history: the file is neither read nor
// written.
TEST_F(PlainConsoleTest, LeavesTheHistoryFileAlone) {
  char pattern[] = "/tmp/tarnwhistle-plain-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string file = dir + "/history";
  std::ofstream(file) << "kept=1\n";
  Feed("x^2-2=0\n");
  {
    TerminalConsole console(input_, output_, file);
    console.NameHistory(Console::kEquationHistory);
    EXPECT_EQ(console.ReadLineOrEnd(), "x^2-2=0");
  }
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "kept=1\n");
  std::filesystem::remove_all(dir);
}

// The question at which a read found the end of the input, or "none".
std::string EndedAt(Console& console) {
  try {
    console.ReadLine();
  } catch (const InputEnded& ended) {
    return ended.question;
  }
  return "none";
}

TEST_F(PlainConsoleTest, EndOfInputAtAReadNamesTheQuestion) {
  Feed("only\n");
  TerminalConsole console(input_, output_);
  console.Write("  A : ");
  EXPECT_EQ(console.ReadLine(), "only");
  console.Write("  Highest Value : ");
  EXPECT_EQ(EndedAt(console), "Highest Value :");
  EXPECT_EQ(console.ReadLineOrEnd(), std::nullopt);  // and stays ended
  console.WriteLine("  press <ENTER> to continue");  // a question that ends its line
  EXPECT_EQ(EndedAt(console), "press <ENTER> to continue");
}

TEST_F(PlainConsoleTest, LastLineWithoutLineEndCounts) {
  Feed("0\nlast");
  TerminalConsole console(input_, output_);
  EXPECT_EQ(console.ReadLineOrEnd(), "0");
  EXPECT_EQ(console.ReadLine(), "last");
  EXPECT_EQ(console.ReadLineOrEnd(), std::nullopt);
}

// A standard input that was closed is opened on /dev/null at start: an
// input that has ended at once.
TEST_F(PlainConsoleTest, AnInputOnDevNullHasEnded) {
  const int null_input = open("/dev/null", O_RDONLY);
  ASSERT_GE(null_input, 0);
  {
    TerminalConsole console(null_input, output_);
    EXPECT_EQ(console.ReadLineOrEnd(), std::nullopt);
  }
  close(null_input);
}

// A wait for input that fails fails again at once: it ends the input
// instead of being tried forever. (poll fails with EINVAL for more
// descriptors than the process may have open: the console waits on its
// input and on its signal pipe.) A first line is read with the limit as
// it was: the sanitizers' checks of the calls made need descriptors the
// first time.
TEST_F(PlainConsoleTest, FailingWaitEndsTheInputInsteadOfSpinning) {
  Feed("first\n", false);  // then open, and nothing comes
  const auto read_with_one_descriptor = [this] {
    TerminalConsole console(input_, output_);
    if (console.ReadLineOrEnd() != "first") _exit(3);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
    limit.rlim_cur = 1;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
    alarm(5);  // a read that spins ends with SIGALRM
    _exit(console.ReadLineOrEnd() == std::nullopt ? 0 : 1);
  };
  EXPECT_EXIT(read_with_one_descriptor(), testing::ExitedWithCode(0), "");
}

TEST_F(PlainConsoleTest, LineLongerThan126IsError102) {
  Feed(std::string(126, 'a') + "\n" + std::string(127, 'b') + "\n");
  TerminalConsole console(input_, output_);
  EXPECT_EQ(console.ReadLine(), std::string(126, 'a'));
  EXPECT_EQ(ErrorNumber([&] { console.ReadLine(); }), kInputLineTooLong);
}

TEST_F(PlainConsoleTest, EndlessLineIsRefusedBeforeItEnds) {
  Feed(std::string(1000, 'a'), false);  // the input stays open
  TerminalConsole console(input_, output_);
  EXPECT_EQ(ErrorNumber([&] { console.ReadLine(); }), kInputLineTooLong);
}

struct PlainCase {
  const char* name;
  std::function<void(Console&)> draw;
  std::string transcript;
};

class PlainOutputTest : public PlainConsoleTest,
                        public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainOutputTest, WritesRowsInOrderWithoutControlSequences) {
  {
    TerminalConsole console(input_, output_);
    GetParam().draw(console);
  }
  EXPECT_EQ(Transcript(), GetParam().transcript);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlainOutputTest,
    testing::Values(
        PlainCase{"lines", [](Console& c) { c.WriteLine("a"); c.WriteLine(""); c.Write("b"); },
                  "a\n\nb\n"},
        PlainCase{"clear_writes_nothing_but_ends_the_line",
                  [](Console& c) { c.ClearScreen(); c.Write("a"); c.ClearScreen(); c.WriteLine("b"); },
                  "a\nb\n"},
        PlainCase{"move_to_another_row_starts_a_line",
                  [](Console& c) { c.Write("title"); c.MoveCursor(1, 8); c.Write("x"); },
                  "title\nx\n"},
        PlainCase{"move_along_the_row_pads",
                  [](Console& c) { c.Write("ab"); c.MoveCursor(6, 1); c.Write("c"); },
                  "ab   c\n"},
        PlainCase{"move_back_never_merges",
                  [](Console& c) { c.Write("Lowest  : 0"); c.MoveCursor(1, 1); c.ClearToEndOfRow(); c.Write("Lowest : -10"); },
                  "Lowest  : 0\nLowest : -10\n"},
        PlainCase{"move_to_column_on_new_row",
                  [](Console& c) { c.Write("a"); c.MoveCursor(4, 3); c.Write("b"); },
                  "a\n   b\n"},
        PlainCase{"breaks_at_column_80",
                  [](Console& c) { c.Write(std::string(85, 'x')); },
                  std::string(80, 'x') + "\n" + "xxxxx\n"},
        PlainCase{"exactly_80_then_line_end",
                  [](Console& c) { c.Write(std::string(80, 'x')); c.EndLine(); },
                  std::string(80, 'x') + "\n\n"},
        PlainCase{"scrolling_keeps_every_line",
                  [](Console& c) { for (int k = 0; k < 30; ++k) c.WriteLine(std::to_string(k)); },
                  [] { std::string lines; for (int k = 0; k < 30; ++k) lines += std::to_string(k) + "\n"; return lines; }()},
        PlainCase{"control_characters_shown_as_question_marks",
                  [](Console& c) { c.Write("a\x1b[2Jb\n"); },
                  "a?[2Jb?\n"}),
    [](const testing::TestParamInfo<PlainCase>& param_info) { return param_info.param.name; });

// Output goes out in blocks: what the console has written by the end of an
// action.
struct FlushCase {
  const char* name;
  std::string input;
  std::function<void(TerminalConsole&)> act;
  size_t written;

  friend void PrintTo(const FlushCase& c, std::ostream* os) { *os << c.name; }
};

class PlainFlushTest : public PlainConsoleTest,
                       public testing::WithParamInterface<FlushCase> {};

TEST_P(PlainFlushTest, WritesOutOnlyAtTheFlushPoints) {
  Feed(GetParam().input, false);
  TerminalConsole console(input_, output_);
  GetParam().act(console);
  EXPECT_EQ(Transcript().size(), GetParam().written);
}

void WriteLines(Console& console, int count) {
  for (int k = 0; k < count; ++k) console.WriteLine(std::string(79, 'x'));  // 80 bytes
}

INSTANTIATE_TEST_SUITE_P(
    Points, PlainFlushTest,
    testing::Values(
        FlushCase{"writing_waits", "", [](TerminalConsole& c) { c.Write("abc"); c.EndLine(); }, 0},
        FlushCase{"waiting_for_input_writes_the_prompt", "x\n",
                  [](TerminalConsole& c) { c.Write("Prompt : "); c.ReadLine(); }, 9},
        FlushCase{"a_line_already_read_waits_for_nothing", "a\nb\n",
                  [](TerminalConsole& c) { c.ReadLine(); c.Write("Next : "); c.ReadLine(); }, 0},
        FlushCase{"up_to_64_KiB_waits", "", [](TerminalConsole& c) { WriteLines(c, 819); }, 0},
        // The text of line 820 passes the size; its line end waits.
        FlushCase{"past_64_KiB_writes", "", [](TerminalConsole& c) { WriteLines(c, 820); },
                  820 * 80 - 1},
        FlushCase{"flush_writes", "", [](TerminalConsole& c) { c.Write("abc"); c.Flush(); }, 3}),
    [](const testing::TestParamInfo<FlushCase>& param_info) { return param_info.param.name; });

// A failed write is error 101 where the output is flushed, and only once:
// the exit procedure that follows may still write.
struct FailedWriteCase {
  const char* name;
  std::function<void(TerminalConsole&)> act;
  int error;

  friend void PrintTo(const FailedWriteCase& c, std::ostream* os) { *os << c.name; }
};

class FailedWriteTest : public PlainConsoleTest,
                        public testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWriteTest, IsError101AtTheNextFlushOnce) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    TerminalConsole console(input_, full);
    EXPECT_EQ(ErrorNumber([&] { GetParam().act(console); }), GetParam().error);
    EXPECT_EQ(ErrorNumber([&] { console.WriteLine("Runtime error 101"); console.Flush(); }),
              GetParam().error == 0 ? kConsoleWriteFailed : 0);
  }
  close(full);
}

INSTANTIATE_TEST_SUITE_P(
    Flushes, FailedWriteTest,
    testing::Values(
        FailedWriteCase{"not_noticed_before_a_flush", [](TerminalConsole& c) { c.Write("x"); }, 0},
        FailedWriteCase{"noticed_at_a_flush",
                        [](TerminalConsole& c) { c.Write("x"); c.Flush(); }, kConsoleWriteFailed},
        FailedWriteCase{"noticed_before_waiting_for_input",
                        [](TerminalConsole& c) { c.Write("x"); c.ReadLine(); }, kConsoleWriteFailed},
        FailedWriteCase{"noticed_past_64_KiB",
                        [](TerminalConsole& c) { WriteLines(c, 820); }, kConsoleWriteFailed}),
    [](const testing::TestParamInfo<FailedWriteCase>& param_info) { return param_info.param.name; });

TEST_F(PlainConsoleTest, ClosedReaderIsError101) {
  ASSERT_TRUE(PrepareProcess());  // as the program starts: SIGPIPE ignored
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  {
    TerminalConsole console(input_, fds[1]);
    console.WriteLine("x");
    EXPECT_EQ(ErrorNumber([&] { console.ReadLine(); }), kConsoleWriteFailed);
  }
  close(fds[1]);
}

TEST_F(PlainConsoleTest, BreakIsThrownAtTheNextOperationOnce) {
  TerminalConsole console(input_, output_);
  raise(SIGINT);
  EXPECT_THROW(console.Write("x"), UserBreak);
  raise(SIGTERM);  // the program is already ending
  EXPECT_NO_THROW(console.WriteLine("closing notice"));
}

TEST_F(PlainConsoleTest, SignalWakesAWaitingRead) {
  TerminalConsole console(input_, output_);
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGHUP);
  });
  EXPECT_THROW(console.ReadLine(), UserBreak);
  sender.join();
}

// After a hang-up nobody may read a terminal, but a file takes the whole
// output and a pipe what it has room for; only the rest is dropped.
TEST_F(PlainConsoleTest, HangUpStillWritesWhatNeedsNoWait) {
  const auto write_after_hang_up = [](TerminalConsole& console) {
    raise(SIGHUP);
    EXPECT_THROW(console.Write("x"), UserBreak);
    WriteLines(console, 1000);  // more than a block: flushed on the way
  };
  {
    TerminalConsole console(input_, output_);
    write_after_hang_up(console);
  }
  std::string lines;
  for (int k = 0; k < 1000; ++k) lines += std::string(79, 'x') + "\n";
  EXPECT_EQ(Transcript(), lines);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int room = fcntl(fds[1], F_SETPIPE_SZ, 4096);
  ASSERT_GT(room, 0);
  {
    TerminalConsole console(input_, fds[1]);
    write_after_hang_up(console);
  }
  std::string kept(static_cast<size_t>(room) + 1, '\0');
  ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
  EXPECT_EQ(read(fds[0], kept.data(), kept.size()), room);
  close(fds[0]);
  close(fds[1]);
}

// Output that nobody reads: the break still ends a blocked write, and what
// cannot be written is dropped soon after, so the console can end.
TEST_F(PlainConsoleTest, BreakEndsABlockedWrite) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    TerminalConsole console(input_, fds[1]);
    std::thread sender([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      kill(getpid(), SIGTERM);
    });
    EXPECT_THROW(for (;;) console.WriteLine(std::string(79, 'x')), UserBreak);
    sender.join();
    console.WriteLine("closing notice");
    console.Flush();
  }
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace tarnwhistle
