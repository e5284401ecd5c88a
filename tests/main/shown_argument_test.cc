#include "main/shown_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

TEST(ShownArgumentTest, EscapesEveryControlAndKeepsTheRest) {
  const struct {
    std::string argument;
    std::string shown;
  } cases[] = {
      {"A=2*PI", "A=2*PI"},
      {"", ""},
      {"\x1b[2J", "\\e[2J"},
      {"\x1b]0;t\a=1", "\\e]0;t\\x07=1"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      {std::string("\0\x1f\x7f", 3), "\\x00\\x1f\\x7f"},
      // C1 as UTF-8 and as lone bytes; other characters, and bytes that
      // begin no character, as they are.
      {"\xc2\x9b" "2J", "\\x9b2J"},
      {"\xc2\x80\xc2\x9f", "\\x80\\x9f"},
      {"\x9b" "2J\x85", "\\x9b2J\\x85"},
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
      {"\xc2" "A\xff", "\xc2" "A\xff"},
      {"\\e", "\\e"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownArgument(c.argument), c.shown) << c.shown;
    EXPECT_EQ(HoldsControl(c.argument), c.shown != c.argument) << c.shown;
  }
}

TEST(ShownArgumentTest, CutsALongArgumentAtACharacterWithAnEllipsis) {
  const std::string fits(kMostShown, 'x');
  EXPECT_EQ(ShownArgument(fits), fits);
  const std::string cut = std::string(kMostShown - 3, 'x') + "...";
  EXPECT_EQ(ShownArgument(fits + "y"), cut);
  EXPECT_EQ(ShownArgument(std::string(100'000, 'x')), cut);
  // Escapes count as what they show; none is split, nor is a character.
  EXPECT_EQ(ShownArgument(std::string(kMostShown - 4, 'x') + "\x1b" + fits),
            std::string(kMostShown - 4, 'x') + "...");
  std::string euros;
  for (size_t k = 0; k <= kMostShown; ++k) euros += "\xe2\x82\xac";
  std::string shown_euros;
  for (size_t k = 0; k < kMostShown - 3; ++k) shown_euros += "\xe2\x82\xac";
  EXPECT_EQ(ShownArgument(euros), shown_euros + "...");
  EXPECT_EQ(QuotedArgument("\x1b"), "'\\e'");
}

}  // namespace
}  // namespace tarnwhistle
