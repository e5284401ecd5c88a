#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

class LineEditorTest : public testing::Test {
 protected:
  void SetUp() override { editor_.Begin(); }

  // Types each character of `text`; returns whether a key ended the line.
  bool Type(const std::string& text) {
    bool ended = false;
    for (const char c : text) ended = Press({KeyKind::kCharacter, std::string(1, c)});
    return ended;
  }
  bool Press(KeyKind kind) { return Press(Key{kind, ""}); }
  bool Press(const Key& key) { return editor_.Apply(key); }
  void Enter(const std::string& line) {
    editor_.Begin();
    Type(line);
    ASSERT_TRUE(Press(KeyKind::kEnter));
  }

  LineEditor editor_;
};

TEST_F(LineEditorTest, TypesAndEndsWithEnter) {
  EXPECT_FALSE(Type("x^2-2=0"));
  EXPECT_EQ(editor_.cursor(), 7u);
  EXPECT_TRUE(Press(KeyKind::kEnter));
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
}

TEST_F(LineEditorTest, KeepsBlanksAsTyped) {
  Type("  same ");
  EXPECT_EQ(editor_.Text(), "  same ");
}

TEST_F(LineEditorTest, BackspaceDeletesTheLastCharacter) {
  Type("ab");
  Press(KeyKind::kBackspace);
  EXPECT_EQ(editor_.Text(), "a");
  Press(KeyKind::kBackspace);
  Press(KeyKind::kBackspace);  // nothing left: no effect
  EXPECT_EQ(editor_.Text(), "");
  EXPECT_EQ(editor_.cursor(), 0u);
}

TEST_F(LineEditorTest, EscapeDeletesTheWholeLine) {
  Type("abc");
  Press(KeyKind::kLeft);
  Press(KeyKind::kEscape);
  EXPECT_EQ(editor_.Text(), "");
  EXPECT_EQ(editor_.cursor(), 0u);
  Type("d");
  EXPECT_EQ(editor_.Text(), "d");
}

TEST_F(LineEditorTest, EditsWithinTheLine) {
  Type("ac");
  Press(KeyKind::kLeft);
  Type("b");
  EXPECT_EQ(editor_.Text(), "abc");
  Press(KeyKind::kHome);
  Type(">");
  Press(KeyKind::kDelete);
  EXPECT_EQ(editor_.Text(), ">bc");
  Press(KeyKind::kEnd);
  Press(KeyKind::kDelete);  // at the end: no effect
  Press(KeyKind::kRight);   // at the end: no effect
  Type("!");
  EXPECT_EQ(editor_.Text(), ">bc!");
  Press(KeyKind::kHome);
  Press(KeyKind::kLeft);  // at the start: no effect
  Press(KeyKind::kBackspace);
  EXPECT_EQ(editor_.Text(), ">bc!");
  Press(KeyKind::kRight);
  Press(KeyKind::kBackspace);
  EXPECT_EQ(editor_.Text(), "bc!");
  EXPECT_EQ(editor_.cursor(), 0u);
}

TEST_F(LineEditorTest, RefusesKeysBeyondCapacity) {
  Type(std::string(125, 'a'));
  Type("bc");
  EXPECT_EQ(editor_.Text(), std::string(125, 'a') + "b");
  // A two-byte character would need 127 bytes: refused whole, never cut.
  Press(KeyKind::kBackspace);
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  EXPECT_EQ(editor_.Text(), std::string(125, 'a'));
  Press(KeyKind::kHome);
  Type("z");
  EXPECT_EQ(editor_.Text(), "z" + std::string(125, 'a'));
  Type("z");
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
}

TEST_F(LineEditorTest, KeepsMultiByteCharactersWhole) {
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Type("x");
  Press(KeyKind::kLeft);
  Press(KeyKind::kLeft);
  EXPECT_EQ(editor_.cursor(), 0u);
  Press(KeyKind::kDelete);
  EXPECT_EQ(editor_.Text(), "x");
  EXPECT_EQ(editor_.characters(), std::vector<std::string>{"x"});
}

TEST_F(LineEditorTest, UpAndDownRecallEarlierLines) {
  Enter("first");
  Enter("");  // empty lines are not remembered
  Enter("second");
  Enter("second");  // nor a repeat of the last one
  editor_.Begin();
  Type("new");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "second");
  EXPECT_EQ(editor_.cursor(), 6u);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "first");
  Press(KeyKind::kUp);  // the oldest stays
  EXPECT_EQ(editor_.Text(), "first");
  Press(KeyKind::kDown);
  EXPECT_EQ(editor_.Text(), "second");
  Press(KeyKind::kDown);  // back to the line being typed
  EXPECT_EQ(editor_.Text(), "new");
  Press(KeyKind::kDown);
  EXPECT_EQ(editor_.Text(), "new");
}

TEST_F(LineEditorTest, RecalledLineCanBeEditedAndEntered) {
  Enter("x^2-2=0");
  editor_.Begin();
  Press(KeyKind::kUp);
  Press(KeyKind::kBackspace);
  Type("1");
  EXPECT_TRUE(Press(KeyKind::kEnter));
  EXPECT_EQ(editor_.Text(), "x^2-2=1");
  editor_.Begin();
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=1");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");  // the history itself is unchanged
}

TEST_F(LineEditorTest, HistoryKeepsTheLatestLines) {
  for (size_t k = 0; k < LineEditor::kHistoryLines + 5; ++k) Enter(std::to_string(k));
  editor_.Begin();
  for (size_t k = 0; k < LineEditor::kHistoryLines + 5; ++k) Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "5");
}

}  // namespace
}  // namespace tarnwhistle
