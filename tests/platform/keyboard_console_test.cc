/*
 * Runs TerminalConsole on the slave side of a pseudo-terminal and plays the user at the master
 * side. Keys go in as raw bytes, some from a second thread after a pause, while a reader thread
 * collects whatever the console draws. Tests check the line returned, the console's own model of
 * the screen through RowText, and the collected bytes where the drawing itself matters. The model
 * can be checked at once, but drawn bytes arrive later, so tests wait for them with DrawnWith.
 */
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "interface/user_break.h"
#include "numbers/run_error.h"
#include "platform/pseudo_terminal.h"
#include "platform/terminal_console.h"

namespace tarnwhistle {
namespace {

using std::chrono::milliseconds;

// The console on a pseudo-terminal, as on a user's terminal: keys go in at
// the master side, and what the console draws is collected there.
class KeyboardConsoleTest : public testing::Test {
 protected:
  // The thread starts in the body, once all members exist: reader_ is declared before stop_,
  // mutex_ and drawn_, which Collect uses, so starting it in its initializer would be too early.
  KeyboardConsoleTest() { reader_ = std::thread([this] { Collect(); }); }
  // Collect sees stop_ within about 10 ms, the timeout of its poll. It has to be joined here,
  // before the members it uses are destroyed.
  ~KeyboardConsoleTest() override {
    stop_ = true;
    reader_.join();
  }

  void Keys(const std::string& bytes) {
    EXPECT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Keys typed after a pause, as a user types.
  void KeysLater(const std::string& bytes, int ms = 20) {
    // A test that gets here must call Join before it ends or types later again: destroying or
    // assigning to a std::thread that is still joinable terminates the program.
    typist_ = std::thread([this, bytes, ms] {
      std::this_thread::sleep_for(milliseconds(ms));
      Keys(bytes);
    });
  }
  void Join() {
    if (typist_.joinable()) typist_.join();
  }
  std::string Drawn() {
    std::lock_guard<std::mutex> lock(mutex_);
    return drawn_;
  }
  // What has been drawn once `text` has arrived (or after a second).
  std::string DrawnWith(const std::string& text) {
    // At most 100 waits of 10 ms. If the text never comes, what was drawn so far is returned, so
    // the caller still has to check for it.
    for (int k = 0; k < 100 && Drawn().find(text) == std::string::npos; ++k) {
      std::this_thread::sleep_for(milliseconds(10));
    }
    return Drawn();
  }
  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
    raise(SIGWINCH);  // the test is not the terminal's foreground process
  }
  termios Modes() const {
    termios modes{};
    tcgetattr(slave_, &modes);
    return modes;
  }

  PseudoTerminal terminal_;
  const int master_ = terminal_.master;
  const int slave_ = terminal_.slave;

 private:
  void Collect() {
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      // The short timeout lets the loop look at stop_ again even when nothing is drawn.
      if (poll(&ready, 1, 10) <= 0) continue;
      char buffer[4096];
      const ssize_t count = read(master_, buffer, sizeof buffer);
      if (count <= 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      drawn_.append(buffer, static_cast<size_t>(count));
    }
  }

  std::thread reader_;
  std::thread typist_;
  std::atomic<bool> stop_{false};
  // Guards drawn_, which the reader thread appends to while the test copies it.
  std::mutex mutex_;
  std::string drawn_;
};

struct TypingCase {
  const char* name;
  std::string keys;
  std::string line;
};

class TypingTest : public KeyboardConsoleTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, EditsTheLine) {
  TerminalConsole console(slave_, slave_);
  console.Write("Enter Equation : ");
  Keys(GetParam().keys);
  EXPECT_EQ(console.ReadLine(), GetParam().line);
  std::string row = "Enter Equation : " + GetParam().line;
  // RowText gives a row without its trailing spaces, so the expected row is cut the same way: for
  // the empty line, "Enter Equation : " becomes "Enter Equation :".
  row.erase(row.find_last_not_of(' ') + 1);
  EXPECT_EQ(console.screen().RowText(1), row);
  EXPECT_EQ(console.CurrentRow(), 2);
}

// In arrows_and_delete, "ac", Left and "b" give "abc"; Home, Delete and "A" give "Abc"; End and
// "!" give "Abc!". In utf8_whole one backspace removes both bytes of the last character. The
// literal after \x7f is split because a hex escape would otherwise swallow the 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingTest,
    testing::Values(TypingCase{"plain", "x^2-2=0\r", "x^2-2=0"},
                    TypingCase{"empty", "\r", ""},
                    TypingCase{"backspace", "x^3\x7f" "2\r", "x^2"},
                    TypingCase{"arrows_and_delete", "ac\x1b[Db\x1b[H\x1b[3~A\x1b[F!\r", "Abc!"},
                    TypingCase{"home_end_tilde", "bc\x1b[1~a\x1b[4~d\r", "abcd"},
                    TypingCase{"controls_ignored", "a\x0e\x1f\tb\r", "ab"},
                    TypingCase{"utf8_whole", "\xc3\xa9t\xc3\xa9\x7f\r", "\xc3\xa9t"}),
    [](const testing::TestParamInfo<TypingCase>& param_info) { return param_info.param.name; });

TEST_F(KeyboardConsoleTest, LoneEscapeClearsTheLine) {
  TerminalConsole console(slave_, slave_);
  Keys("wrong\x1b");
  KeysLater("right\r", 300);  // well after the escape wait
  EXPECT_EQ(console.ReadLine(), "right");
  Join();
  EXPECT_EQ(console.screen().RowText(1), "right");
}

TEST_F(KeyboardConsoleTest, ArrowSplitOverTwoReadsIsNotEscape) {
  TerminalConsole console(slave_, slave_);
  // The rest of the arrow comes 20 ms after its ESC and still completes it, so X lands between a
  // and b. Taken as a lone escape, the ESC would have cleared the line.
  Keys("ab\x1b");
  KeysLater("[DX\r", 20);
  EXPECT_EQ(console.ReadLine(), "aXb");
  Join();
}

TEST_F(KeyboardConsoleTest, RefusesKeysPast126) {
  TerminalConsole console(slave_, slave_);
  Keys(std::string(130, 'a') + "\r");
  // The last four of the 130 keys are refused, but ENTER still works. The 126 characters fill one
  // row of 80 and 46 columns of the next, so the cursor ends on row 3.
  EXPECT_EQ(console.ReadLine(), std::string(126, 'a'));
  EXPECT_EQ(console.screen().RowText(1), std::string(80, 'a'));
  EXPECT_EQ(console.screen().RowText(2), std::string(46, 'a'));
  EXPECT_EQ(console.CurrentRow(), 3);
}

TEST_F(KeyboardConsoleTest, EditsAcrossTheRowBreakAndTheBottomOfTheScreen) {
  TerminalConsole console(slave_, slave_);
  console.MoveCursor(1, 25);
  console.Write(std::string(70, '-'));
  // 20 characters from column 71: the screen scrolls at the 10th.
  Keys(std::string(20, 'x') + "\x1b[H" "y" "\x1b[F" "\x7f\x7f\r");
  EXPECT_EQ(console.ReadLine(), "y" + std::string(18, 'x'));
  // The line starts at column 71, leaving 10 places on its first row. After y is inserted at the
  // front and two x's are deleted at the end, 19 characters remain: 10 there and 9 on the next
  // row. The scroll while typing and the one at ENTER move the first row from 25 to 23.
  EXPECT_EQ(console.screen().RowText(23), std::string(70, '-') + "y" + std::string(9, 'x'));
  EXPECT_EQ(console.screen().RowText(24), std::string(9, 'x'));
  EXPECT_EQ(console.screen().RowText(25), "");
  EXPECT_EQ(console.CurrentRow(), 25);
}

TEST_F(KeyboardConsoleTest, UpRecallsEarlierLines) {
  TerminalConsole console(slave_, slave_);
  Keys("x^2-2=0\r");
  EXPECT_EQ(console.ReadLine(), "x^2-2=0");
  Keys("longer line\r");
  EXPECT_EQ(console.ReadLine(), "longer line");
  Keys("\x1b[A\x1b[A\r");
  EXPECT_EQ(console.ReadLine(), "x^2-2=0");
  // The longer line shown in between leaves nothing behind.
  EXPECT_EQ(console.screen().RowText(3), "x^2-2=0");
}

TEST_F(KeyboardConsoleTest, EachNamedPromptRecallsItsOwnLines) {
  TerminalConsole console(slave_, slave_);
  // The name is given again before each read because a read uses it up.
  const auto read = [&](std::string_view name, const std::string& keys) {
    console.NameHistory(name);
    Keys(keys);
    return console.ReadLine();
  };
  EXPECT_EQ(read(Console::kEquationHistory, "x^2-2=0\r"), "x^2-2=0");
  EXPECT_EQ(read("  Lowest Value  : ", "0\r"), "0");
  EXPECT_EQ(read("  Highest Value : ", "5\r"), "5");
  EXPECT_EQ(read("", "q\r"), "q");  // the menu: no name
  // This history holds a single equation, so the second Up finds nothing older and stays on it;
  // the answers to the other prompts do not show up here.
  EXPECT_EQ(read(Console::kEquationHistory, "\x1b[A\x1b[A\r"), "x^2-2=0");
  EXPECT_EQ(read("  Lowest Value  : ", "\x1b[A\r"), "0");
  EXPECT_EQ(read("  Highest Value : ", "\x1b[A\r"), "5");
  EXPECT_EQ(read("", "\x1b[A\r"), "q");
  // A name holds for one read only.
  Keys("\x1b[A\r");
  // A read without a name shares its history with the empty name, where "q" was typed.
  EXPECT_EQ(console.ReadLine(), "q");
}

TEST_F(KeyboardConsoleTest, CtrlDOnAnEmptyLineEndsOnlyWhereAnEndIsAnAnswer) {
  TerminalConsole console(slave_, slave_);
  console.Write("Enter Equation : ");
  Keys("\x04");
  EXPECT_EQ(console.ReadLineOrEnd(), std::nullopt);
  EXPECT_EQ(console.CurrentRow(), 2);  // as after an empty line's ENTER
  console.Write("  A : ");
  Keys("\x04" "2\r");  // ignored where an end is no answer
  EXPECT_EQ(console.ReadLine(), "2");
  // Ctrl-A goes to the start of the line, so Ctrl-D deletes the a and leaves "b".
  Keys("ab\x01\x04\r");  // on a line it deletes
  EXPECT_EQ(console.ReadLineOrEnd(), "b");
}

TEST_F(KeyboardConsoleTest, RefusedYankRingsTheBell) {
  TerminalConsole console(slave_, slave_);
  // Ctrl-U cuts the 100 a's and the first Ctrl-Y puts them back after b, making 101 characters. A
  // second yank would make 201, past the limit of 126, so it is refused whole with one bell, and c
  // can still be typed.
  Keys(std::string(100, 'a') + "\x15" "b\x19\x19" "c\r");
  EXPECT_EQ(console.ReadLine(), "b" + std::string(100, 'a') + "c");
  const std::string drawn = DrawnWith("\a");
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\a'), 1);
}

TEST_F(KeyboardConsoleTest, CtrlLDrawsTheScreenAgain) {
  TerminalConsole console(slave_, slave_);
  console.WriteLine("Tarnwhistle");
  console.Write("Enter Equation : ");
  Keys("x=1");
  // The pause lets x=1 be taken and drawn before Ctrl-L arrives.
  KeysLater("\x0c\r", 100);
  EXPECT_EQ(console.ReadLine(), "x=1");
  Join();
  const std::string drawn = DrawnWith("\x1b[?25h");
  // Searching from the last clearing of the screen makes sure that the text found after it was
  // drawn again, not left over from the first drawing.
  const size_t redraw = drawn.rfind("\x1b[2J");
  ASSERT_NE(redraw, std::string::npos);
  EXPECT_NE(drawn.find("Tarnwhistle", redraw), std::string::npos);
  EXPECT_NE(drawn.find("Enter Equation : x=1", redraw), std::string::npos);
}

TEST_F(KeyboardConsoleTest, F1ShowsTheHelpAndGivesThePromptBack) {
  TerminalConsole console(slave_, slave_);
  console.SetHelpScreen({"Help row one", "", "  press <ENTER> to return"});
  console.WriteLine("Title");
  console.Write("  X : ");
  // Left puts the cursor between 1 and 2 before F1 (ESC O P) opens the help. The x typed after the
  // help lands there, which shows that both the line and the cursor position were kept.
  Keys("12\x1b[D\x1bOP");
  KeysLater("3\rx\r", 100);  // a key at the help is dropped; ENTER returns
  EXPECT_EQ(console.ReadLine(), "1x2");
  Join();
  EXPECT_EQ(console.screen().RowText(1), "Title");
  EXPECT_EQ(console.screen().RowText(2), "  X : 1x2");
  const std::string drawn = DrawnWith("x2");  // the redraw came before
  const size_t help = drawn.find("Help row one");
  ASSERT_NE(help, std::string::npos);
  EXPECT_NE(drawn.find("  X : 12", help), std::string::npos);  // drawn again
}

TEST_F(KeyboardConsoleTest, KeepsTheEquationsInTheHistoryFile) {
  char pattern[] = "/tmp/tarnwhistle-console-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string file = dir + "/history";
  {
    // The temporary stream is closed at the end of this statement, so the line is on disk before
    // the console starts.
    std::ofstream(file) << "from=before\n";
  }
  {
    TerminalConsole console(slave_, slave_, file);
    console.NameHistory(Console::kEquationHistory);
    // Up reaches a line from an earlier run. Entering it again adds nothing, as it is the newest
    // already, so the file checked below holds it once.
    Keys("\x1b[A\r");
    EXPECT_EQ(console.ReadLineOrEnd(), "from=before");
    console.NameHistory(Console::kEquationHistory);
    Keys("x^2-2=0\r");
    EXPECT_EQ(console.ReadLineOrEnd(), "x^2-2=0");
    console.NameHistory("  Lowest Value  : ");
    Keys("7\r");
    EXPECT_EQ(console.ReadLine(), "7");  // only the equations are kept
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "from=before\nx^2-2=0\n");
  std::filesystem::remove_all(dir);
}

TEST_F(KeyboardConsoleTest, RawWhileRunningCookedAfter) {
  {
    TerminalConsole console(slave_, slave_);
    const termios raw = Modes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);  // Ctrl-C and Ctrl-Z stay signals
    console.WriteLine("x");
  }
  // The console's destructor has run by now, so these are the modes it gave back.
  const termios cooked = Modes();
  EXPECT_NE(cooked.c_lflag & ICANON, 0u);
  EXPECT_NE(cooked.c_lflag & ECHO, 0u);
  const std::string drawn = DrawnWith("\x1b[?25h");
  // The scrolling region given back is the whole terminal, the cursor shown.
  EXPECT_NE(drawn.find("\x1b[1;25r"), std::string::npos);
  EXPECT_NE(drawn.rfind("\x1b[?25h"), std::string::npos);
  // The console never switches to the terminal's alternate screen.
  EXPECT_EQ(drawn.find("\x1b[?1049h"), std::string::npos);
}

TEST_F(KeyboardConsoleTest, BreakAtAPromptIsThrownAndTheTerminalGivenBack) {
  {
    TerminalConsole console(slave_, slave_);
    console.Write("Enter Equation : ");
    // The signal has to come while ReadLine waits, hence the delay on another thread. EXPECT_THROW
    // lets the test go on when it fails, so the thread is joined in either case.
    std::thread sender([] {
      std::this_thread::sleep_for(milliseconds(50));
      kill(getpid(), SIGINT);
    });
    EXPECT_THROW(console.ReadLine(), UserBreak);
    sender.join();
  }
  EXPECT_NE(Modes().c_lflag & ICANON, 0u);
}

TEST_F(KeyboardConsoleTest, SmallTerminalKeepsTheScreenAndRedrawsWhenLarger) {
  TerminalConsole console(slave_, slave_);
  console.WriteLine("before");
  Resize(60, 20);
  console.Write("typed while small");  // the model goes on
  console.Flush();  // as before waiting for a key
  // Waiting for the last sentence of the notice makes sure it has arrived whole. Its position then
  // marks where the later redraw is searched from, as "before" was also written ahead of it.
  const size_t notice = DrawnWith("Please make this one larger.").find("needs a terminal of at least 80");
  ASSERT_NE(notice, std::string::npos);
  // Text written while the terminal is too small goes into the model only; it is drawn after the
  // terminal has grown to 100 by 40.
  EXPECT_EQ(Drawn().find("typed while small"), std::string::npos);
  Resize(100, 40);
  console.Write("!");
  console.Flush();
  const std::string drawn = DrawnWith("!");
  EXPECT_NE(drawn.find("before", notice), std::string::npos);
  EXPECT_NE(drawn.find("typed while small", notice), std::string::npos);
  EXPECT_EQ(console.screen().RowText(1), "before");
  EXPECT_EQ(console.screen().RowText(2), "typed while small!");
}

// As in plain mode, a wait for keys that fails would fail again at once:
// it is error 103, not a loop. (poll fails for more descriptors than the
// process may have open; no thread of the fixture runs in the forked test.)
TEST(KeyboardWaitTest, FailingWaitIsError103InsteadOfSpinning) {
  PseudoTerminal terminal;
  const std::string keys = "first\r";
  // The keys wait in the terminal before the child is forked, so the first read needs no typing
  // thread.
  ASSERT_EQ(write(terminal.master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  // Runs in the forked child and reports by exit code: 0 for the expected error, 1 for another
  // error or a read that returned, 2 if the limit could not be read or set, 3 if the first read
  // went wrong. _exit leaves without running destructors or exit handlers.
  const auto read_with_one_descriptor = [&terminal] {
    TerminalConsole console(terminal.slave, terminal.slave);
    // Read once with the limit as it is: the sanitizers' first checks need
    // descriptors.
    if (console.ReadLine() != "first") _exit(3);
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
    limit.rlim_cur = 1;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(2);
    alarm(5);  // a read that spins ends with SIGALRM
    try {
      console.ReadLine();
    } catch (const RunError& error) {
      _exit(error.number == kConsoleReadFailed ? 0 : 1);
    }
    _exit(1);
  };
  EXPECT_EXIT(read_with_one_descriptor(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tarnwhistle
