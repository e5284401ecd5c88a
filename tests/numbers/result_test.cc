#include "numbers/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace tarnwhistle {
namespace {

Result<int> Halved(int n) {
  if (n % 2 != 0) return Failure("odd");
  return n / 2;
}

TEST(ResultTest, HoldsTheValueOrWhatFailed) {
  const Result<int> half = Halved(8);
  ASSERT_TRUE(half.ok());
  EXPECT_TRUE(static_cast<bool>(half));
  EXPECT_EQ(*half, 4);
  const Result<int> odd = Halved(7);
  ASSERT_FALSE(odd.ok());
  EXPECT_EQ(odd.error(), "odd");
}

// A text value and a text error are kept apart by where they came from,
// not by their type; an error of another type is taken as the Result's.
TEST(ResultTest, AValueAndAnErrorOfOneTypeStayApart) {
  const Result<std::string> value = std::string("odd");
  const Result<std::string> failure = Failure(std::string_view("odd"));
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value.value(), "odd");
  ASSERT_FALSE(failure.ok());
  EXPECT_EQ(failure.error(), "odd");
}

TEST(ResultTest, CarriesAValueThatOnlyMoves) {
  Result<std::unique_ptr<int>> owned = std::make_unique<int>(3);
  const std::unique_ptr<int> taken = std::move(owned).value();
  EXPECT_EQ(*taken, 3);
}

TEST(ResultTest, WithoutAValueSaysDoneOrWhatFailed) {
  const Result<void> done = Ok();
  EXPECT_TRUE(done.ok());
  struct Refusal {
    int code;
  };
  const Result<void, Refusal> refused = Failure(Refusal{7});
  ASSERT_FALSE(refused.ok());
  EXPECT_FALSE(static_cast<bool>(refused));
  EXPECT_EQ(refused.error().code, 7);
}

// The test builds keep the asserts: asking a failure for its value, or a
// success for its error, stops the program rather than reading either.
TEST(ResultDeathTest, AskingForWhatIsNotThereStops) {
  EXPECT_DEATH((void)Halved(7).value(), "");
  EXPECT_DEATH((void)Halved(8).error(), "");
}

}  // namespace
}  // namespace tarnwhistle
