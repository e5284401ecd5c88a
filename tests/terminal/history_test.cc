/*
 * Checks which lines a History keeps and in what order. Add appends to a bounded list, oldest at
 * index 0, and its result tells whether the line was taken. Two tests add several lines in turn
 * and look at what remains; the parameterized one gives a single line to both IsTypedLine and Add,
 * which must agree.
 */
#include "terminal/history.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace tarnwhistle {
namespace {

// Numbers "0" to kLines + 4 go in, five more than fit, so "0" to "4" fall off the front and "5"
// becomes index 0. Add returns true even when it pushes an old line out.
TEST(HistoryTest, KeepsTheNewestLinesUpToItsCap) {
  History history;
  for (size_t k = 0; k < History::kLines + 5; ++k) EXPECT_TRUE(history.Add(std::to_string(k)));
  ASSERT_EQ(history.size(), History::kLines);
  EXPECT_EQ(history[0], "5");
  EXPECT_EQ(history[History::kLines - 1], std::to_string(History::kLines + 4));
}

TEST(HistoryTest, DropsEmptyLinesAndARepeatOfTheNewest) {
  History history;
  EXPECT_TRUE(history.Add("x=1"));
  EXPECT_FALSE(history.Add(""));
  EXPECT_FALSE(history.Add("x=1"));
  EXPECT_TRUE(history.Add("x=2"));
  EXPECT_TRUE(history.Add("x=1"));  // only the newest counts
  EXPECT_EQ(history.lines(), (std::deque<std::string>{"x=1", "x=2", "x=1"}));
}

struct LineCase {
  const char* name;
  std::string line;
  bool typed;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class TypedLineTest : public testing::TestWithParam<LineCase> {};

// What a file may hold that no keyboard could have typed is kept out.
TEST_P(TypedLineTest, KeepsOnlyWhatCouldBeTyped) {
  EXPECT_EQ(IsTypedLine(GetParam().line), GetParam().typed);
  // A new history is neither full nor holding a line to repeat, so Add can refuse only because of
  // the line's own bytes.
  History history;
  EXPECT_EQ(history.Add(GetParam().line), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TypedLineTest,
    testing::Values(LineCase{"ascii", "A*X+B=0", true},
                    LineCase{"utf8", "\xc3\xa9=\xe2\x82\xac\xf0\x9f\x98\x80", true},
                    LineCase{"at_the_capacity", std::string(126, 'a'), true},
                    LineCase{"past_the_capacity", std::string(127, 'a'), false},
                    LineCase{"tab", "x\t=1", false},
                    LineCase{"carriage_return", "x=1\r", false},
                    LineCase{"delete", "x\x7f", false},
                    LineCase{"broken_character", "\xc3=1", false},
                    LineCase{"cut_at_the_end", "x\xe2\x82", false},
                    LineCase{"stray_continuation", "\x80", false}),
    [](const testing::TestParamInfo<LineCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
