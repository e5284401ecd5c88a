#include "terminal/input_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  // An empty line is a result like any other, so a caller must go by the status and not by whether
  // the string is empty.
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "");
  // A line without its end waits for more, or for the end of input.
  EXPECT_EQ(lines.Next(line), Status::kNeedMore);
  lines.SetEnded();
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "last");
  // The end stays: asking again gives kEnded once more, not an extra empty line.
  EXPECT_EQ(lines.Next(line), Status::kEnded);
  EXPECT_EQ(lines.Next(line), Status::kEnded);
}

// Each case's input gives these lines, then needs more.
struct EndingCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::string> lines;
};

class InputLineEndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(InputLineEndingTest, EndsLinesAsTyped) {
  InputLines lines;
  std::vector<std::string> got;
  std::string line;
  for (const std::string& read : GetParam().reads) {
    // Next is drained before the following read is added, so a line end split over two reads is
    // met in halves. In cr_lf_split the third read is just "\n" and must add nothing to the lines.
    lines.Add(read);
    while (lines.Next(line) == Status::kLine) got.push_back(line);
  }
  EXPECT_EQ(got, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, InputLineEndingTest,
    testing::Values(
        EndingCase{"lf", {"a\nb\n"}, {"a", "b"}},
        EndingCase{"cr_lf", {"a\r\nb\r\n"}, {"a", "b"}},
        EndingCase{"cr_alone", {"a\rb\r\r"}, {"a", "b", ""}},
        EndingCase{"mixed", {"a\rb\nc\r\nd\n\re\r"}, {"a", "b", "c", "d", "", "e"}},
        EndingCase{"lf_cr_is_two_ends", {"a\n\rb\n"}, {"a", "", "b"}},
        // A CR gives its line at once; the LF that follows later is the
        // same line end, not an empty line.
        EndingCase{"cr_lf_split", {"x^2", "-2=0\r", "\n", "0\r"}, {"x^2-2=0", "0"}},
        EndingCase{"cr_then_line_in_next_read", {"a\r", "b\n"}, {"a", "b"}},
        // Lines given from a read, then the rest of the last one with more.
        EndingCase{"rest_joins_the_next_read", {"a\nb\nc", "d\ne\n", "f"}, {"a", "b", "cd", "e"}}),
    [](const testing::TestParamInfo<EndingCase>& param_info) { return param_info.param.name; });

// Tab, escape and delete vanish while the space and the two-byte character stay. The line itself
// is still delivered, whereas History refuses a whole line for one such byte.
TEST(InputLinesTest, DropsControlCharactersAsTheKeyboardDoes) {
  InputLines lines;
  lines.Add("a\tb\x1b\x7f \xc3\xa9\n");
  std::string line;
  ASSERT_EQ(lines.Next(line), Status::kLine);
  EXPECT_EQ(line, "ab \xc3\xa9");
}

struct LengthCase {
  const char* name;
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

// The limit counts the text without its end: 126 bytes and a CR LF make 128 bytes of input and
// still one line.
INSTANTIATE_TEST_SUITE_P(
    Lengths, InputLineLengthTest,
    testing::Values(
        LengthCase{"lf_at_126", std::string(126, 'a') + "\n", false, Status::kLine},
        LengthCase{"cr_lf_at_126", std::string(126, 'a') + "\r\n", false, Status::kLine},
        LengthCase{"cr_at_126", std::string(126, 'a') + "\r", false, Status::kLine},
        LengthCase{"lf_at_127", std::string(127, 'a') + "\n", false, Status::kTooLong},
        LengthCase{"cr_at_127", std::string(127, 'a') + "\r", false, Status::kTooLong},
        LengthCase{"end_at_127", std::string(127, 'a'), true, Status::kTooLong},
        LengthCase{"end_at_126", std::string(126, 'a'), true, Status::kLine},
        LengthCase{"unended_126_waits", std::string(126, 'a'), false, Status::kNeedMore},
        // Said before the line ends, so no line fills the memory.
        LengthCase{"unended_127_is_too_long_at_once", std::string(127, 'a'), false,
                   Status::kTooLong}),
    [](const testing::TestParamInfo<LengthCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
