/*
 * Checks that ReadJson turns one complete JSON text into a tree of JsonValue nodes, or fails with
 * a message that names the byte where reading stopped. The first test walks one parsed object down
 * through its nested items, and the second runs a table of malformed texts and then probes the
 * nesting limit from both sides.
 */
#include "main/one_shot/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwhistle {
namespace {

using Kind = JsonValue::Kind;

TEST(ReadJsonTest, ReadsEveryKindOfValue) {
  const Result<JsonValue> object = ReadJson(
      R"( {"a": [1, -0.5e+3, true, false, null], "b": {}, "": "x\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00"} )");
  // Stops the test here on a failed reading, since the next line dereferences the result.
  ASSERT_TRUE(object) << object.error();
  const JsonValue& value = *object;
  ASSERT_EQ(value.kind, Kind::kObject);
  // Keys keep the order of the text, and keys[i] names items[i], so items[0] below is the value of
  // "a". An empty key is legal.
  ASSERT_EQ(value.keys, (std::vector<std::string>{"a", "b", ""}));
  const JsonValue& array = value.items[0];
  ASSERT_EQ(array.kind, Kind::kArray);
  ASSERT_EQ(array.items.size(), 5U);
  EXPECT_EQ(array.items[0].kind, Kind::kNumber);
  EXPECT_EQ(array.items[0].text, "1");
  // A number keeps its text, for the program's own numbers to read.
  EXPECT_EQ(array.items[1].text, "-0.5e+3");
  EXPECT_EQ(array.items[2].kind, Kind::kBoolean);
  EXPECT_TRUE(array.items[2].boolean);
  EXPECT_FALSE(array.items[3].boolean);
  EXPECT_EQ(array.items[4].kind, Kind::kNull);
  EXPECT_EQ(value.items[1].kind, Kind::kObject);
  EXPECT_TRUE(value.items[1].items.empty());
  EXPECT_EQ(value.items[2].text, "x\"\\/\b\f\n\r\t\xc3\xa9\xf0\x9f\x98\x80");
  // Raw UTF-8 passes as it is.
  EXPECT_EQ(ReadJson("\"\xc3\xa9\"")->text, "\xc3\xa9");
}

TEST(ReadJsonTest, RefusesWhatIsNotOneJsonText) {
  const struct {
    std::string text;
    // Bytes count from 1, and a text that ends early is reported one past its end: three spaces
    // give byte 4.
    std::string error;
  } cases[] = {
      {"", "a value expected at byte 1"},
      {"   ", "a value expected at byte 4"},
      {"nul", "a value expected at byte 1"},
      {"{} {}", "more after the value at byte 4"},
      {"{\"a\" 1}", "':' expected at byte 6"},
      {"{a:1}", "a key in quotes expected at byte 2"},
      {"{\"a\":1,}", "a key in quotes expected at byte 8"},
      {"[1 2]", "',' or ']' expected at byte 4"},
      {"{\"a\":1", "',' or '}' expected at byte 7"},
      {"\"abc", "a string without its closing quote at byte 5"},
      {"\"a\tb\"", "a control character in a string at byte 4"},
      {R"("\x")", "an unknown escape at byte 4"},
      {R"("\u12")", "four hexadecimal digits expected at byte 7"},
      {R"("\udc00")", "a lone surrogate at byte 8"},
      {R"("\ud800x")", "a lone surrogate at byte 8"},
      {"01", "more after the value at byte 2"},
      {"-", "a value expected at byte 2"},
      {"1.", "digits expected after the point at byte 3"},
      {".5", "a value expected at byte 1"},
      {"1e", "digits expected in the exponent at byte 3"},
      {"+1", "a value expected at byte 1"},
      {std::string(kJsonDepth + 1, '['), "nested too deep at byte 33"},
  };
  for (const auto& c : cases) {
    const Result<JsonValue> reading = ReadJson(c.text);
    ASSERT_FALSE(reading) << c.text;
    EXPECT_EQ(reading.error(), c.error) << c.text;
  }
  // As deep as allowed, and no deeper.
  const std::string deepest = std::string(kJsonDepth, '[') + std::string(kJsonDepth, ']');
  // The closing brackets matter: opening ones alone would be refused as unfinished, whatever their
  // depth.
  EXPECT_TRUE(ReadJson(deepest).ok());
}

}  // namespace
}  // namespace tarnwhistle
