/*
 * Feeds InputLines with chunks of bytes, as reads would deliver them, and checks the lines it cuts
 * from them. Next gives a line, asks for more bytes, reports a line that is too long, or reports
 * the end once SetEnded was called and the rest was handed out.
 */
#include "platform/input_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

using Status = InputLines::Status;

TEST(InputLinesTest, CutsAtLfAndCrLf) {
  InputLines lines;
  lines.Add("x^2-2=0\r\n0\n\nlast");
  std::string line;
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "x^2-2=0");
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "0");
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "");
  // A line without its end waits for more, or for the end of input.
  EXPECT_EQ(lines.Next(line), Status::kNeedMore);
  lines.SetEnded();
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(lines.Next(line), Status::kEnded);
  EXPECT_EQ(lines.Next(line), Status::kEnded);
}

TEST(InputLinesTest, JoinsALineSplitOverReads) {
  InputLines lines;
  std::string line;
  lines.Add("x^2");
  EXPECT_EQ(lines.Next(line), Status::kNeedMore);
  // A CR at the end of a chunk may be the first half of CR LF, so no line can be given until the
  // next byte is known.
  lines.Add("-2=0\r");
  EXPECT_EQ(lines.Next(line), Status::kNeedMore);
  lines.Add("\n");
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "x^2-2=0");
}

TEST(InputLinesTest, DropsControlCharactersAsTheKeyboardDoes) {
  InputLines lines;
  // The tab, the CR inside the line, ESC and DEL go; the space and the two bytes of the UTF-8
  // character stay.
  lines.Add("a\tb\rc\x1b\x7f \xc3\xa9\n");
  std::string line;
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "abc \xc3\xa9");
}

struct LengthCase {
  std::string input;
  bool ended;
  Status status;
};

class InputLineLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(InputLineLengthTest, HoldsAt126) {
  InputLines lines;
  lines.Add(GetParam().input);
  if (GetParam().ended) lines.SetEnded();
  std::string line;
  EXPECT_EQ(lines.Next(line), GetParam().status);
}

// Only the CR right before LF belongs to the line end. With 126 characters and two CRs the first
// CR counts as the 127th, so the line is too long, although control characters are dropped from
// lines that fit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, InputLineLengthTest,
    testing::Values(LengthCase{std::string(126, 'a') + "\n", false, Status::kLine},
                    LengthCase{std::string(126, 'a') + "\r\n", false, Status::kLine},
                    LengthCase{std::string(126, 'a') + "\r", false, Status::kNeedMore},
                    LengthCase{std::string(127, 'a') + "\n", false, Status::kTooLong},
                    LengthCase{std::string(126, 'a') + "\r\r\n", false, Status::kTooLong},
                    LengthCase{std::string(127, 'a'), true, Status::kTooLong},
                    LengthCase{std::string(126, 'a'), true, Status::kLine},
                    // Said before the line ends, so no line fills the memory.
                    LengthCase{std::string(128, 'a'), false, Status::kTooLong}));

}  // namespace
}  // namespace tarnwhistle
