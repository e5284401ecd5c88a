#include "platform/spooler_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "interface/user_break.h"
#include "platform/signal_watch.h"

namespace tarnwhistle {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) saved_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// A directory of its own for one test, removed with what it holds.
class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/tarnwhistle-lp-XXXXXX";
    EXPECT_NE(mkdtemp(name), nullptr);
    path_ = name;
  }
  ~TempDir() { EXPECT_EQ(system(("rm -rf '" + path_ + "'").c_str()), 0); }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

constexpr char kReport[] = "\nEquation : X^2-2=0\n";

// Why printing one short report failed; empty when it was taken.
std::string Print(SpoolerPrinter& printer) {
  printer.WriteLine("");
  printer.WriteLine("Equation : X^2-2=0");
  const Result<void> handed_over = printer.EndReport();
  return handed_over ? "" : handed_over.error();
}

// Every lp started has been reaped: no child is left, running or zombie.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

std::string Contents(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A process that is gone or only waits to be reaped by someone else.
bool Ended(pid_t pid) {
  const auto deadline = steady_clock::now() + std::chrono::seconds(5);
  while (steady_clock::now() < deadline) {
    if (kill(pid, 0) != 0) return true;
    const std::string stat = Contents("/proc/" + std::to_string(pid) + "/stat");
    const size_t state = stat.rfind(')');
    if (state != std::string::npos && stat.compare(state, 3, ") Z") == 0) return true;
    std::this_thread::sleep_for(milliseconds(20));
  }
  return false;
}

// An `lp` of our own, first on the PATH: a shell script with `body`, which
// may write its input to $DIR/job and other files into $DIR.
class FakeLp {
 public:
  explicit FakeLp(const std::string& body) {
    const std::string script = dir_.File("lp");
    std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\nDIR='" << dir_.path() << "'\n"
                          << body << "\n";
    EXPECT_EQ(chmod(script.c_str(), 0755), 0);
  }
  const TempDir& dir() const { return dir_; }
  std::string PathValue() const { return dir_.path(); }

 private:
  TempDir dir_;
};

TEST(SpoolerPrinterTest, NoLpOnThePathCouldNotBeStarted) {
  TempDir empty;
  {
    ScopedEnv path("PATH", empty.path());
    SpoolerPrinter printer;
    EXPECT_EQ(Print(printer), "lp could not be started");
  }
  EXPECT_TRUE(NoChildLeft());
}

// The real lp, pointed at a spooler that is not there, refuses the job in
// its own words.
TEST(SpoolerPrinterTest, NoSpoolerRunningGivesLpsOwnMessage) {
  ScopedEnv server("CUPS_SERVER", "/nonexistent/tarnwhistle/cups.sock");
  SpoolerPrinter printer;
  const std::string failure = Print(printer);
  EXPECT_TRUE(failure.starts_with("lp: ")) << failure;
  EXPECT_EQ(failure.find('\n'), std::string::npos) << failure;
  EXPECT_TRUE(NoChildLeft());
}

struct LpCase {
  const char* name;
  const char* body;
  std::string failure;
};

class FakeLpTest : public testing::TestWithParam<LpCase> {};

TEST_P(FakeLpTest, SaysWhyTheReportWasNotTaken) {
  const FakeLp lp(GetParam().body);
  {
    ScopedEnv path("PATH", lp.PathValue());
    SpoolerPrinter printer;
    EXPECT_EQ(Print(printer), GetParam().failure);
  }
  EXPECT_TRUE(NoChildLeft());
  // Each report is handed over whole, once.
  if (GetParam().failure.empty()) {
    EXPECT_EQ(Contents(lp.dir().File("job")), kReport);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FakeLpTest,
    testing::Values(
        LpCase{"queued", "cat > \"$DIR/job\"; echo 'request id is q-1 (1 file(s))'", ""},
        LpCase{"queued_with_a_warning", "cat > \"$DIR/job\"; echo 'lp: warning' >&2", ""},
        LpCase{"refused_in_its_words",
               "cat > /dev/null; echo 'lp: Error - No default destination.' >&2; exit 1",
               "lp: Error - No default destination."},
        LpCase{"first_line_that_says_something",
               "printf '\\n  \\n  \\033[31mno paper\\007 \\nsecond line\\n' >&2; exit 1",
               "[31mno paper"},
        LpCase{"refused_without_a_word", "exit 3", "lp failed with exit status 3"},
        LpCase{"killed", "kill -9 $$", "lp was ended by signal 9"},
        LpCase{"a_long_message_is_cut",
               "printf '%0300d\\n' 0 >&2; exit 1", std::string(240, '0')}),
    [](const testing::TestParamInfo<LpCase>& param_info) { return param_info.param.name; });

// An lp that never ends, and has started a helper of its own: at the
// deadline both are killed, lp is reaped, and the report is said not taken.
TEST(SpoolerPrinterTest, AnLpThatHangsIsStoppedWithItsWholeGroup) {
  const FakeLp lp("sleep 60 & echo $! > \"$DIR/helper\"; wait");
  {
    ScopedEnv path("PATH", lp.PathValue());
    SpoolerPrinter printer(milliseconds(500));
    const auto start = steady_clock::now();
    EXPECT_EQ(Print(printer), "lp had not finished after 1 s and was stopped");
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10));
  }
  EXPECT_TRUE(NoChildLeft());
  const pid_t helper = std::stoi(Contents(lp.dir().File("helper")));
  EXPECT_TRUE(Ended(helper));
}

// A spooler that takes the connection but never answers: the real lp is
// given up on in the same way.
TEST(SpoolerPrinterTest, SpoolerThatNeverAnswersIsGivenUpOn) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 8), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  {
    ScopedEnv server("CUPS_SERVER", "127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
    SpoolerPrinter printer(milliseconds(300));
    const auto start = steady_clock::now();
    const std::string failure = Print(printer);
    EXPECT_TRUE(failure.starts_with("lp had not finished")) << failure;
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(10));
  }
  close(listener);
  EXPECT_TRUE(NoChildLeft());
}

// Ctrl-C while lp hangs ends the wait at once, with lp's group killed.
TEST(SpoolerPrinterTest, ABreakWhileLpRunsIsAUserBreakAtOnce) {
  const FakeLp lp("sleep 60 & echo $! > \"$DIR/helper\"; wait");
  signal_watch::Install(false);
  {
    ScopedEnv path("PATH", lp.PathValue());
    SpoolerPrinter printer;  // the full 30 seconds of patience
    std::thread breaker([] {
      std::this_thread::sleep_for(milliseconds(300));
      kill(getpid(), SIGINT);
    });
    const auto start = steady_clock::now();
    EXPECT_THROW((void)Print(printer), UserBreak);
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
    breaker.join();
  }
  signal_watch::Uninstall();
  EXPECT_TRUE(NoChildLeft());
  const pid_t helper = std::stoi(Contents(lp.dir().File("helper")));
  EXPECT_TRUE(Ended(helper));
}

}  // namespace
}  // namespace tarnwhistle
