#include "platform/spooler_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>

#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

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

// The run-time error number that printing one short report raises, or 0.
int PrintRaises(SpoolerPrinter& printer) {
  try {
    printer.WriteLine("");
    printer.WriteLine("Equation : X^2-2=0");
    printer.EndReport();
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

// Every lp started has been reaped: no child is left, running or zombie.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

TEST(SpoolerPrinterTest, NoLpOnThePathIsAMissingPrinter) {
  char empty_dir[] = "/tmp/tarnwhistle-no-lp-XXXXXX";
  ASSERT_NE(mkdtemp(empty_dir), nullptr);
  {
    ScopedEnv path("PATH", empty_dir);
    SpoolerPrinter printer;
    EXPECT_EQ(PrintRaises(printer), kPrinterMissing);
  }
  rmdir(empty_dir);
  EXPECT_TRUE(NoChildLeft());
}

// The real lp, pointed at a spooler that is not there, refuses the job.
TEST(SpoolerPrinterTest, NoSpoolerRunningIsAWriteFault) {
  ScopedEnv server("CUPS_SERVER", "/nonexistent/tarnwhistle/cups.sock");
  SpoolerPrinter printer;
  EXPECT_EQ(PrintRaises(printer), kPrinterWriteFault);
  EXPECT_TRUE(NoChildLeft());
}

// A spooler that takes the connection but never answers: lp is given up
// on, killed and reaped, and the report is a write fault.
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
    SpoolerPrinter printer(std::chrono::milliseconds(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintRaises(printer), kPrinterWriteFault);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
  close(listener);
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
}  // namespace tarnwhistle
