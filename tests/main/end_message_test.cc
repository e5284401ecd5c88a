#include "main/end_message.h"

#include <gtest/gtest.h>

#include <string>

#include "interface/input_ended.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

// The line a script finds on standard error: the input's end and limit
// named as such, never as a program error; a run-time error by its number
// and message.
TEST(EndReasonTest, NamesEachEndInOneLine) {
  const struct {
    int code;
    const char* question;
    std::string reason;
  } cases[] = {
      {kInputEndedExitCode, "Highest Value :", "the input ended at \"Highest Value :\""},
      {kInputEndedExitCode, "", "the input ended"},
      {kInputLineTooLong, "",
       "a line of the input is longer than 126 characters, the most a line holds"},
      {kConsoleReadFailed, "", "the input could not be read"},
      {kDivisionByZero, "", "Runtime error 200: Division by Zero"},
      {kArithmeticOverflow, "", "Runtime error 205: Arithmetic Overflow"},
      {202, "", "Runtime error 202: Stack Overflow Error"},
  };
  for (const auto& c : cases) {
    const std::string reason = EndReason(c.code, c.question);
    EXPECT_EQ(reason, c.reason) << c.code;
    EXPECT_EQ(reason.find('\n'), std::string::npos) << c.code;
  }
}

}  // namespace
}  // namespace tarnwhistle
