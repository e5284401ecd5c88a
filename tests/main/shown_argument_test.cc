#include "main/shown_argument.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

TEST(ShownArgumentTest, EscapesEveryUnsafeByteAndKeepsTheRest) {
  const struct {
    std::string argument;
    std::string shown;
    bool control;  // what HoldsControl says
  } cases[] = {
      {"A=2*PI", "A=2*PI", false},
      {"", "", false},
      {"\x1b[2J", "\\e[2J", true},
      {"\x1b]0;t\a=1", "\\e]0;t\\x07=1", true},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd", true},
      {std::string("\0\x1f\x7f", 3), "\\x00\\x1f\\x7f", true},
      // C1 as UTF-8 and as lone bytes.
      {"\xc2\x9b" "2J", "\\x9b2J", true},
      {"\xc2\x80\xc2\x9f", "\\x80\\x9f", true},
      {"\x9b" "2J\x85", "\\x9b2J\\x85", true},
      // Other characters as they are, the last and first of each length.
      {"\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\xc2\xa0\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80",
       false},
      {"\xe0\xa0\x80\xef\xbf\xbd\xf4\x8f\xbf\xbf", "\xe0\xa0\x80\xef\xbf\xbd\xf4\x8f\xbf\xbf",
       false},
      // Bytes that begin no UTF-8 character: a lead cut short or followed
      // by no continuation, a lone continuation, bytes no UTF-8 holds, an
      // overlong form, a surrogate, beyond U+10FFFF. A lone byte from 0x80
      // to 0x9F is a C1 control.
      {"\xc2" "A\xff", "\\xc2A\\xff", false},
      {"A\xe2\x82", "A\\xe2\\x82", true},
      {"\xa9=1", "\\xa9=1", false},
      {"\xc0\xaf\xfe", "\\xc0\\xaf\\xfe", false},
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf", true},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80", true},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", true},
      // Format characters, which would hide or turn round what is shown.
      {"A\xe2\x80\xae=1", "A\\u{202e}=1", false},
      {"\xe2\x80\x8b" "Y", "\\u{200b}Y", false},
      {"\xe2\x81\xa6\xe2\x81\xa9", "\\u{2066}\\u{2069}", false},
      {"\xef\xbb\xbf" "X", "\\u{feff}X", false},
      {"\xc2\xad\xe2\x80\xa8", "\\u{00ad}\\u{2028}", false},
      {"\xf3\xa0\x80\x81", "\\u{e0001}", false},
      {"\\e", "\\e", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownArgument(c.argument), c.shown) << c.shown;
    EXPECT_EQ(ShownText(c.argument), c.shown) << c.shown;
    EXPECT_EQ(HoldsControl(c.argument), c.control) << c.shown;
  }
}

TEST(ShownArgumentTest, CutsALongArgumentAtACharacterWithAnEllipsis) {
  const std::string fits(kMostShown, 'x');
  EXPECT_EQ(ShownArgument(fits), fits);
  EXPECT_EQ(ShownText(fits + fits), fits + fits);  // never cut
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
  // A format character's escape counts as what it shows too.
  EXPECT_EQ(ShownArgument(std::string(kMostShown - 8, 'x') + "\xe2\x80\xae" + fits),
            std::string(kMostShown - 8, 'x') + "...");
}

}  // namespace
}  // namespace tarnwhistle
