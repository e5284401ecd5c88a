#include "main/one_shot/json_text.h"

#include <gtest/gtest.h>

#include <string>

#include "numbers/decimal.h"
#include "numbers/real.h"

namespace tarnwhistle {
namespace {

TEST(JsonStringTest, EscapesWhatJsonMustAndKeepsValidUtf8) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"A*X=1", R"("A*X=1")"},
      {"a\"b\\c/", R"("a\"b\\c/")"},
      {"\n\t\r", R"("\n\t\r")"},
      {std::string("\x00\x01\x1b\x1f", 4), R"("\u0000\u0001\u001b\u001f")"},
      {"\x7f", R"("\u007f")"},
      // Valid UTF-8 as it is, but for the C1 controls (U+0080 to U+009F).
      {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\""},
      {"\xc2\x9b\xc2\x80\xc2\xa0", "\"\\u009b\\u0080\xc2\xa0\""},
      // What is not UTF-8, byte by byte: a stray continuation, a cut
      // sequence, an overlong form, a surrogate, a code beyond U+10FFFF.
      {"\x80", R"("\ufffd")"},
      {"X\xff=2", R"("X\ufffd=2")"},
      {"\xe2\x82", R"("\ufffd\ufffd")"},
      {"\xc0\xaf", R"("\ufffd\ufffd")"},
      {"\xe0\x80\xaf", R"("\ufffd\ufffd\ufffd")"},
      {"\xed\xa0\x80", R"("\ufffd\ufffd\ufffd")"},
      {"\xf4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
      {"\xe2\x82" "A", R"("\ufffd\ufffdA")"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

// The shortest decimal that reads back as the same Real, in JSON's number
// form.
TEST(JsonNumberTest, WritesTheDigitsThatTheRealHolds) {
  const struct {
    Real value;
    std::string json;
  } cases[] = {
      {Real(), "0"},
      {Real::FromInt(10), "10"},
      {Real::FromInt(-1000000), "-1000000"},
      {Real::Nearest(-1.5), "-1.5"},
      {Real::FromInt(1) / Real::FromInt(3), "0.3333333333335"},
      {kPi, "3.14159265359"},
      {*DecimalValue("1E20"), "100000000000000000000"},
      {*DecimalValue("1.234E21"), "1.234e+21"},
      {*DecimalValue("-1E-7"), "-0.0000001"},
      {*DecimalValue("1.5E-8"), "1.5e-08"},
      {*DecimalValue("1.7E38"), "1.7e+38"},
      {*DecimalValue("3E-39"), "3e-39"},
  };
  for (const auto& c : cases) {
    const std::string json = JsonNumber(c.value);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(DecimalValue(json), c.value) << json;
  }
}

TEST(JsonObjectTest, ListsTheMembersInOrder) {
  EXPECT_EQ(JsonObject().Text(), "{}");
  EXPECT_EQ(JsonArray({}), "[]");
  JsonObject object;
  object.AddString("status", "solved").AddNumber("low", Real::FromInt(-2));
  object.Add("roots", JsonArray({"1", "2"}));
  EXPECT_EQ(object.Text(), R"({"status":"solved","low":-2,"roots":[1,2]})");
}

}  // namespace
}  // namespace tarnwhistle
