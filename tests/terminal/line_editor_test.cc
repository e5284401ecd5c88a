/*
 * Checks line editing by pressing keys on a LineEditor and comparing its text, its cursor and the
 * Outcome of each press. Begin starts a line and ties the editor to a History; Enter adds the line
 * to that History, and Up and Down walk through it. The cursor counts characters while the
 * capacity counts bytes, so several tests use two-byte characters to tell the two apart. A second,
 * table-driven fixture covers the kill and yank keys, writing the cursor into the text as a bar.
 */
#include "terminal/line_editor.h"

#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

using Outcome = LineEditor::Outcome;

class LineEditorTest : public testing::Test {
 protected:
  void SetUp() override { editor_.Begin(history_); }

  // Types each character of `text`; returns what the last key did.
  Outcome Type(const std::string& text) {
    // Stays the result for an empty text, which presses no key; Enter("") relies on that.
    Outcome outcome = Outcome::kEditing;
    // Sends one key per byte, so the text must be ASCII. Longer characters have to be pressed as
    // one Key.
    for (const char c : text) outcome = Press({KeyKind::kCharacter, std::string(1, c)});
    return outcome;
  }
  Outcome Press(KeyKind kind) { return Press(Key{kind, ""}); }
  Outcome Press(const Key& key) { return editor_.Apply(key); }
  void Enter(const std::string& line) {
    editor_.Begin(history_);
    Type(line);
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
  }

  // Declared before editor_ and so destroyed after it: the editor still reaches the History given
  // to Begin when a later Enter adds a line.
  History history_;
  LineEditor editor_;
};

TEST_F(LineEditorTest, TypesAndEndsWithEnter) {
  EXPECT_EQ(Type("x^2-2=0"), Outcome::kEditing);
  EXPECT_EQ(editor_.cursor(), 7u);
  EXPECT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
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
  // Puts the cursor before the c, to show that Escape also removes what stands to its right.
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
  // The line is >|abc here, so Delete takes the a after the cursor and leaves >bc.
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
  // One byte short of the capacity of 126: b just fits, and c is refused without changing the
  // line.
  Type(std::string(125, 'a'));
  EXPECT_EQ(Type("b"), Outcome::kEditing);
  EXPECT_EQ(Type("c"), Outcome::kRefused);
  EXPECT_EQ(editor_.Text(), std::string(125, 'a') + "b");
  // A two-byte character would need 127 bytes: refused whole, never cut.
  Press(KeyKind::kBackspace);
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  EXPECT_EQ(editor_.Text(), std::string(125, 'a'));
  // The limit holds wherever the cursor is: the first z brings the line to 126 bytes, the second
  // is refused.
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
  // Two steps are enough to pass x and the two-byte character, so the cursor reaches 0 and not the
  // middle of a character.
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
  editor_.Begin(history_);
  Type("new");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "second");
  // A recalled line puts the cursor at its end, here after the six letters of "second".
  EXPECT_EQ(editor_.cursor(), 6u);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "first");
  Press(KeyKind::kUp);  // the oldest stays
  EXPECT_EQ(editor_.Text(), "first");
  Press(KeyKind::kDown);
  EXPECT_EQ(editor_.Text(), "second");
  Press(KeyKind::kDown);  // back to the line being typed
  // The unfinished line is kept aside during recall, and a further Down has nowhere to go.
  EXPECT_EQ(editor_.Text(), "new");
  Press(KeyKind::kDown);
  EXPECT_EQ(editor_.Text(), "new");
}

TEST_F(LineEditorTest, RecalledLineCanBeEditedAndEntered) {
  Enter("x^2-2=0");
  editor_.Begin(history_);
  // Recall hands out a copy: the edited line is added as a new entry and the old one stays below
  // it.
  Press(KeyKind::kUp);
  Press(KeyKind::kBackspace);
  Type("1");
  EXPECT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
  EXPECT_EQ(editor_.Text(), "x^2-2=1");
  editor_.Begin(history_);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=1");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");  // the history itself is unchanged
}

TEST_F(LineEditorTest, EachPromptRecallsItsOwnHistory) {
  Enter("x^2-2=0");
  History range;
  editor_.Begin(range);
  Type("0");
  ASSERT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
  // Turns the editor away from range, which is destroyed before editor_. With one line in
  // history_, both presses of Up show that line, and the "0" entered at the other prompt doesn't
  // appear.
  editor_.Begin(history_);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
  EXPECT_EQ(range.lines(), std::deque<std::string>{"0"});
}

TEST_F(LineEditorTest, RecallsMultiByteCharactersWhole) {
  editor_.Begin(history_);
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Type("=1");
  Press(KeyKind::kEnter);
  editor_.Begin(history_);
  Press(KeyKind::kUp);
  // History keeps plain strings, so recall has to split the bytes into characters again: four
  // bytes, three characters. The outer parentheses keep the macro from splitting its arguments at
  // the commas in the braces.
  EXPECT_EQ(editor_.characters(), (std::vector<std::string>{"\xc3\xa9", "=", "1"}));
  EXPECT_EQ(editor_.cursor(), 3u);
}

// The readline keys. In `before`, '|' is the cursor; each case types
// `before`, moves the cursor there and presses `keys`.
struct EditCase {
  const char* name;
  std::string before;
  std::vector<KeyKind> keys;
  std::string after;  // '|' is the cursor
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because LineEditorTest already brings in testing::Test; TestWithParam
// would add a second copy of that base.
class LineEditorKeysTest : public LineEditorTest, public testing::WithParamInterface<EditCase> {
 protected:
  // The line as text with '|' at the cursor.
  std::string Shown() const {
    std::string text = editor_.Text();
    size_t byte = 0;
    // Turns the cursor, a count of characters, into the byte offset that insert needs: past one
    // two-byte character, cursor 1 is byte 2.
    for (size_t k = 0; k < editor_.cursor(); ++k) byte += editor_.characters()[k].size();
    return text.insert(byte, "|");
  }
};

TEST_P(LineEditorKeysTest, Edits) {
  const std::string& before = GetParam().before;
  // `before` must hold a bar: without one, find gives npos and the erase below throws.
  const size_t cursor = before.find('|');
  std::string text = before;
  text.erase(cursor, 1);
  Type(text);
  // Typing leaves the cursor at the end, so it is walked back. For ab|cd, k runs from 2 to 3,
  // which is two steps left. This counts bytes, so the cases must be ASCII.
  for (size_t k = cursor; k < text.size(); ++k) Press(KeyKind::kLeft);
  for (const KeyKind kind : GetParam().keys) Press(kind);
  EXPECT_EQ(Shown(), GetParam().after);
}

// Ctrl-W first takes the blanks before the cursor and then the word: in "A B  |C" it removes the
// two blanks and the B. A kill that removes nothing leaves the last kill in place, so the second
// Ctrl-K at ab| doesn't cost the cd that the yank puts back.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKeysTest,
    testing::Values(
        EditCase{"ctrl_k_kills_to_the_end", "ab|cd", {KeyKind::kKillToEnd}, "ab|"},
        EditCase{"ctrl_u_kills_to_the_start", "ab|cd", {KeyKind::kKillToStart}, "|cd"},
        EditCase{"ctrl_w_kills_the_word_before", "A*X + B1|=0", {KeyKind::kKillWord}, "A*X + |=0"},
        EditCase{"ctrl_w_takes_the_blanks_before_the_cursor", "A B  |C", {KeyKind::kKillWord},
                 "A |C"},
        EditCase{"ctrl_w_at_the_start", "|ab", {KeyKind::kKillWord}, "|ab"},
        EditCase{"yank_puts_back_the_kill", "ab|cd",
                 {KeyKind::kKillToEnd, KeyKind::kHome, KeyKind::kYank}, "cd|ab"},
        EditCase{"yank_twice", "x|=1", {KeyKind::kKillToStart, KeyKind::kYank, KeyKind::kYank},
                 "xx|=1"},
        EditCase{"killing_nothing_keeps_the_last_kill", "ab|cd",
                 {KeyKind::kKillToEnd, KeyKind::kKillToEnd, KeyKind::kYank}, "abcd|"},
        EditCase{"yank_with_nothing_killed", "ab|", {KeyKind::kYank}, "ab|"},
        EditCase{"ctrl_d_deletes_under_the_cursor", "a|bc", {KeyKind::kDeleteOrEnd}, "a|c"},
        EditCase{"ctrl_d_at_the_end", "abc|", {KeyKind::kDeleteOrEnd}, "abc|"},
        EditCase{"redraw_and_help_change_nothing", "a|b", {KeyKind::kRedraw, KeyKind::kHelp},
                 "a|b"}),
    [](const testing::TestParamInfo<EditCase>& param_info) { return param_info.param.name; });

TEST_F(LineEditorTest, CtrlDOnAnEmptyLineEndsTheInput) {
  EXPECT_EQ(Press(KeyKind::kDeleteOrEnd), Outcome::kEnded);
  Type("a");
  Press(KeyKind::kBackspace);
  // A line emptied by Backspace counts as empty just like a fresh one. Ending the input adds
  // nothing to the history.
  EXPECT_EQ(Press(KeyKind::kDeleteOrEnd), Outcome::kEnded);
  EXPECT_TRUE(history_.empty());
}

TEST_F(LineEditorTest, TheKillOutlivesTheLine) {
  Type("x^2-2=0");
  Press(KeyKind::kKillToStart);
  Press(KeyKind::kEnter);
  // The killed text belongs to the editor and not to the line, so Begin must not clear it.
  editor_.Begin(history_);
  Press(KeyKind::kYank);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
}

TEST_F(LineEditorTest, YankPastTheCapacityIsRefusedWhole) {
  Type(std::string(100, 'a'));
  Press(KeyKind::kKillToStart);
  Type("bb");
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kEditing);  // 102 bytes
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kRefused);  // 202 would pass 126
  EXPECT_EQ(editor_.Text(), "bb" + std::string(100, 'a'));
  EXPECT_EQ(editor_.cursor(), 102u);
  Press(KeyKind::kHome);
  // Fills 102 bytes up to 126. Ctrl-W then takes just these 24 letters, which stand before the
  // cursor, and yanking them lands on the limit again.
  Type(std::string(24, 'c'));
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
  Press(KeyKind::kKillWord);
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kEditing);  // exactly 126 again
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
}

}  // namespace
}  // namespace tarnwhistle
