#include "numbers/one_based.h"

#include <gtest/gtest.h>

#include <array>

namespace tarnwhistle {
namespace {

TEST(OneBasedTest, NumbersTheTableFromOne) {
  std::array<int, 3> table = {10, 20, 30};
  EXPECT_EQ(OneBased(table, 1), 10);
  EXPECT_EQ(OneBased(table, 3), 30);
  OneBased(table, 2) = 25;
  EXPECT_EQ(table[1], 25);
}

// The test builds keep the asserts: a number outside the table stops the
// program rather than reading or writing beside it.
TEST(OneBasedDeathTest, ANumberOutsideTheTableStops) {
#ifdef NDEBUG
  GTEST_SKIP() << "a build without asserts";
#endif
  std::array<int, 3> table = {};
  EXPECT_DEATH((void)OneBased(table, 0), "number >= 1");
  EXPECT_DEATH((void)OneBased(table, 4), "number >= 1");
}

}  // namespace
}  // namespace tarnwhistle
