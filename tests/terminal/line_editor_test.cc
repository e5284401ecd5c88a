/*
 * Drives a LineEditor with decoded keys and checks its text, its cursor and what it says each key
 * did. Begin starts a line on a given history, Apply takes one key at a time, and Enter puts the
 * line into that history for later lines to recall or search. The fixture begins a first line, and
 * a test that enters several calls Begin before each. Tables cover the kill, yank and word keys
 * and the Ctrl-R search, where '|' marks the cursor; the byte tests go through a KeyDecoder first.
 */
#include "terminal/line_editor.h"

#include "terminal/key_decoder.h"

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
  // Gives each test an open line with an empty history and no names to complete, so it can press
  // keys at once.
  void SetUp() override { editor_.Begin(history_); }

  // Types each character of `text`; returns what the last key did.
  Outcome Type(const std::string& text) {
    // Stays the result for an empty text, where no key is pressed at all.
    Outcome outcome = Outcome::kEditing;
    for (const char c : text) outcome = Press({KeyKind::kCharacter, std::string(1, c)});
    return outcome;
  }
  Outcome Press(KeyKind kind) { return Press(Key{kind, ""}); }
  Outcome Press(const Key& key) { return editor_.Apply(key); }
  // The line as text with '|' at the cursor.
  std::string Shown() const {
    std::string text = editor_.Text();
    size_t byte = 0;
    // The cursor counts characters but insert needs a byte offset, so the sizes before it are
    // added up: after a two-byte character, cursor 1 is byte 2.
    for (size_t k = 0; k < editor_.cursor(); ++k) byte += editor_.characters()[k].size();
    return text.insert(byte, "|");
  }
  // Leaves the editor on a line already entered, so the caller has to call Begin before pressing
  // more keys. The ASSERT returns from this helper only; the test itself would run on.
  void Enter(const std::string& line) {
    editor_.Begin(history_);
    Type(line);
    ASSERT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
  }

  // Declared before the editor, which works on it after Begin, so that it is destroyed after the
  // editor.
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

// The backspace on the empty line must leave the cursor at 0 and not step below it.
TEST_F(LineEditorTest, BackspaceDeletesTheLastCharacter) {
  Type("ab");
  Press(KeyKind::kBackspace);
  EXPECT_EQ(editor_.Text(), "a");
  Press(KeyKind::kBackspace);
  Press(KeyKind::kBackspace);  // nothing left: no effect
  EXPECT_EQ(editor_.Text(), "");
  EXPECT_EQ(editor_.cursor(), 0u);
}

// The cursor stands before the 'c' when Escape comes, so text on both sides of it has to go.
TEST_F(LineEditorTest, EscapeDeletesTheWholeLine) {
  Type("abc");
  Press(KeyKind::kLeft);
  Press(KeyKind::kEscape);
  EXPECT_EQ(editor_.Text(), "");
  EXPECT_EQ(editor_.cursor(), 0u);
  Type("d");
  EXPECT_EQ(editor_.Text(), "d");
}

// The line goes from "ac" to "abc", then '>' at the start and Delete on the 'a' make ">bc". After
// the '!', Right and Backspace take the '>' off again and leave the cursor at 0.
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

// The limit is 126 bytes for the whole line. 125 a's and the 'b' reach it, so the 'c' is refused
// and the text stays.
TEST_F(LineEditorTest, RefusesKeysBeyondCapacity) {
  Type(std::string(125, 'a'));
  EXPECT_EQ(Type("b"), Outcome::kEditing);
  EXPECT_EQ(Type("c"), Outcome::kRefused);
  EXPECT_EQ(editor_.Text(), std::string(125, 'a') + "b");
  // A two-byte character would need 127 bytes: refused whole, never cut.
  Press(KeyKind::kBackspace);
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  EXPECT_EQ(editor_.Text(), std::string(125, 'a'));
  // The place of the cursor makes no difference: the first 'z' brings 125 bytes to 126, and the
  // second is refused even at the start of the line.
  Press(KeyKind::kHome);
  Type("z");
  EXPECT_EQ(editor_.Text(), "z" + std::string(125, 'a'));
  Type("z");
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
}

// Two Lefts cross three bytes, since the cursor moves by characters, and one Delete removes both
// bytes of the first.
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

// Of four entered lines the history keeps "first" and "second". The unfinished "new" is set aside
// at the first Up and comes back once Down passes the latest line.
TEST_F(LineEditorTest, UpAndDownRecallEarlierLines) {
  Enter("first");
  Enter("");  // empty lines are not remembered
  Enter("second");
  Enter("second");  // nor a repeat of the last one
  editor_.Begin(history_);
  Type("new");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "second");
  // A recalled line is shown with the cursor at its end, here after the 6 characters of "second".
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

// Up gives a copy to edit. Entering it adds "x^2-2=1" as the latest line, so the next line finds
// that at the first Up and the older "x^2-2=0" at the second.
TEST_F(LineEditorTest, RecalledLineCanBeEditedAndEntered) {
  Enter("x^2-2=0");
  editor_.Begin(history_);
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

// The editor goes from one history to another and back. The "0" is kept in `range` only, so the
// first Up on history_ finds the equation, and the second stays there as nothing is older.
TEST_F(LineEditorTest, EachPromptRecallsItsOwnHistory) {
  Enter("x^2-2=0");
  History range;
  editor_.Begin(range);
  Type("0");
  ASSERT_EQ(Press(KeyKind::kEnter), Outcome::kEntered);
  editor_.Begin(history_);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
  EXPECT_EQ(range.lines(), std::deque<std::string>{"0"});
}

// A history holds lines as plain strings, so recall has to cut the bytes into characters again: 4
// bytes become 3 characters, with the cursor at 3.
TEST_F(LineEditorTest, RecallsMultiByteCharactersWhole) {
  editor_.Begin(history_);
  Press(Key{KeyKind::kCharacter, "\xc3\xa9"});
  Type("=1");
  Press(KeyKind::kEnter);
  editor_.Begin(history_);
  Press(KeyKind::kUp);
  EXPECT_EQ(editor_.characters(), (std::vector<std::string>{"\xc3\xa9", "=", "1"}));
  EXPECT_EQ(editor_.cursor(), 3u);
}

// The readline keys. In `before`, '|' is the cursor; each case types
// `before`, moves the cursor there and presses `keys`.
struct EditCase {
  const char* name;
  std::string before;
  // Kinds alone, so a case cannot type further characters after `before`.
  std::vector<KeyKind> keys;
  std::string after;  // '|' is the cursor
};

// GoogleTest finds this by the type's namespace and prints the case by name in its messages;
// otherwise it would fall back on printing the raw bytes of the struct.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }

class LineEditorKeysTest : public LineEditorTest, public testing::WithParamInterface<EditCase> {};

// The mark is taken out, the rest typed, and Left pressed once for each byte after it: "ab|cd"
// types "abcd" and goes back 2. `before` therefore needs a '|' and one-byte characters.
TEST_P(LineEditorKeysTest, Edits) {
  const std::string& before = GetParam().before;
  const size_t cursor = before.find('|');
  std::string text = before;
  text.erase(cursor, 1);
  Type(text);
  for (size_t k = cursor; k < text.size(); ++k) Press(KeyKind::kLeft);
  for (const KeyKind kind : GetParam().keys) Press(kind);
  EXPECT_EQ(Shown(), GetParam().after);
}

// Ctrl-W goes back to a blank, so "B1" goes whole and "A B  |C" loses the two blanks and the 'B'.
// Alt-Backspace stops at punctuation instead: in "X*(A1-B2)|" it passes the ')' and takes "B2",
// but leaves the '-'. Yank puts the text in at the cursor and leaves the cursor after it, so "cd"
// put back at the start gives "cd|ab". A kill that removes nothing must not replace the text kept
// from the last one.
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
                 "a|b"},
        // Alt-b, Alt-f, Alt-d and Alt-Backspace: words of letters and digits.
        EditCase{"alt_b_to_the_word_start", "A*ALPHA+B|ETA", {KeyKind::kWordBack}, "A*ALPHA+|BETA"},
        EditCase{"alt_b_over_what_is_no_word", "SIN(X1)  |", {KeyKind::kWordBack}, "SIN(|X1)  "},
        EditCase{"alt_b_twice", "SIN(X1)|", {KeyKind::kWordBack, KeyKind::kWordBack}, "|SIN(X1)"},
        EditCase{"alt_b_at_the_start", "|AB", {KeyKind::kWordBack}, "|AB"},
        EditCase{"alt_f_to_the_word_end", "|  SIN(X1)", {KeyKind::kWordForward}, "  SIN|(X1)"},
        EditCase{"alt_f_inside_a_word", "AL|PHA+1", {KeyKind::kWordForward}, "ALPHA|+1"},
        EditCase{"alt_f_at_the_end", "AB|", {KeyKind::kWordForward}, "AB|"},
        EditCase{"alt_d_kills_to_the_word_end", "A*|ALPHA+1", {KeyKind::kKillWordForward}, "A*|+1"},
        EditCase{"alt_d_over_what_is_no_word", "A|*(BETA)", {KeyKind::kKillWordForward}, "A|)"},
        EditCase{"alt_backspace_kills_to_the_word_start", "X+ALPHA|",
                 {KeyKind::kKillWordBack}, "X+|"},
        EditCase{"alt_backspace_stops_at_punctuation", "X*(A1-B2)|",
                 {KeyKind::kKillWordBack}, "X*(A1-|"},
        EditCase{"alt_backspace_then_yank", "X+AL|PHA",
                 {KeyKind::kKillWordBack, KeyKind::kEnd, KeyKind::kYank}, "X+PHAAL|"},
        EditCase{"alt_d_then_yank", "|ALPHA+1",
                 {KeyKind::kKillWordForward, KeyKind::kEnd, KeyKind::kYank}, "+1ALPHA|"}),
    [](const testing::TestParamInfo<EditCase>& param_info) { return param_info.param.name; });

// Keys given as the bytes a terminal sends, decoded as the console decodes
// them; the line and its cursor shown with '|'.
class LineEditorBytesTest : public LineEditorTest {
 protected:
  // Decodes the whole string before the first key is pressed. TimeOut at the end turns a last
  // "\x1b" into Escape, which several search cases end with. The result is that of the last key
  // only.
  Outcome PressBytes(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (const char c : bytes) decoder.Feed(static_cast<unsigned char>(c), keys);
    decoder.TimeOut(keys);
    Outcome outcome = Outcome::kEditing;
    for (const Key& key : keys) outcome = Press(key);
    return outcome;
  }
};

// Ctrl-R over the history below, oldest first; "\x12" is Ctrl-R.
struct SearchCase {
  const char* name;
  std::string keys;
  std::string after;  // '|' is the cursor
  // Whether the search is still open after the last key; `failed` tells whether that search found
  // nothing for its query.
  bool searching;
  bool failed;
  Outcome outcome;
};

void PrintTo(const SearchCase& c, std::ostream* out) { *out << c.name; }

class LineEditorSearchTest : public LineEditorBytesTest,
                             public testing::WithParamInterface<SearchCase> {};

// The lines are entered oldest first, so "sin(x)=cos(x)" is the first that a search meets. Begin
// is needed again because the last Enter ended its line.
TEST_P(LineEditorSearchTest, Searches) {
  for (const char* line : {"X^2-2=0", "SIN(X)=0.5", "A*X+B=0", "sin(x)=cos(x)"}) Enter(line);
  editor_.Begin(history_);
  EXPECT_EQ(PressBytes(GetParam().keys), GetParam().outcome);
  EXPECT_EQ(Shown(), GetParam().after);
  EXPECT_EQ(editor_.searching(), GetParam().searching);
  EXPECT_EQ(editor_.search_failed(), GetParam().failed);
}

// In "sin(x)=cos(x)" the query "(X" fits at 3 and at 10, and the cursor goes to 10, the last
// place. "sin(x)=0" fits the latest line until the '0', then moves on to the older "SIN(X)=0.5".
// Deleting from the query looks from the latest line again, so "sin", Ctrl-R and backspace end on
// "sin(x)=cos(x)". Up and Down walk on from the line the match was in: after "a*x", one Down
// reaches the latest line and a second the typed "new".
INSTANTIATE_TEST_SUITE_P(
    CtrlR, LineEditorSearchTest,
    testing::Values(
        SearchCase{"empty_query_keeps_the_line", "typed\x12", "typed|", true, false,
                   Outcome::kEditing},
        SearchCase{"latest_match_in_either_case", "\x12SIN", "|sin(x)=cos(x)", true, false,
                   Outcome::kEditing},
        SearchCase{"cursor_on_the_last_place_it_matches", "\x12(X", "sin(x)=cos|(x)", true, false,
                   Outcome::kEditing},
        SearchCase{"ctrl_r_again_goes_older", "\x12sin\x12", "|SIN(X)=0.5", true, false,
                   Outcome::kEditing},
        SearchCase{"query_grows_past_a_line", "\x12sin(x)=0", "|SIN(X)=0.5", true, false,
                   Outcome::kEditing},
        SearchCase{"no_match_keeps_the_last_and_rings", "\x12" "a*xq", "|A*X+B=0", true, true,
                   Outcome::kRefused},
        SearchCase{"nothing_older_rings", "\x12" "2=\x12", "X^2-|2=0", true, true,
                   Outcome::kRefused},
        SearchCase{"backspace_shortens_the_query", "\x12sin\x12\x7f", "|sin(x)=cos(x)", true,
                   false, Outcome::kEditing},
        SearchCase{"backspace_to_nothing_gives_the_line_back", "ab\x12s\x7f", "ab|", true, false,
                   Outcome::kEditing},
        SearchCase{"ctrl_g_gives_the_line_back", "typed\x12sin\x07", "typed|", false, false,
                   Outcome::kEditing},
        SearchCase{"escape_keeps_the_match", "\x12sin\x12\x1b", "|SIN(X)=0.5", false, false,
                   Outcome::kEditing},
        SearchCase{"another_key_keeps_the_match_and_acts", "\x12" "b=\x05", "A*X+B=0|", false,
                   false, Outcome::kEditing},
        SearchCase{"up_goes_on_from_the_match", "\x12sin\x12\x1b[A", "X^2-2=0|", false, false,
                   Outcome::kEditing},
        SearchCase{"down_comes_back_to_the_typed_line", "new\x12" "a*x\x1b[B\x1b[B",
                   "new|", false, false, Outcome::kEditing}),
    [](const testing::TestParamInfo<SearchCase>& param_info) { return param_info.param.name; });

// Alt-b crosses the '1' and the two-byte letter as one word and stops at the '+'; Alt-d then kills
// both from there.
TEST_F(LineEditorBytesTest, WordKeysTakeOtherScriptsAsLetters) {
  PressBytes("x+\xc3\xa9" "1\x1b" "b");
  EXPECT_EQ(Shown(), "x+|\xc3\xa9" "1");
  PressBytes("\x1b" "d");
  EXPECT_EQ(Shown(), "x+|");
}

// "2-" passes over the newer line and finds "X^2-2=0", which one Enter both takes and enters. It
// becomes the last history line although it was there before, since only a repeat of the latest
// line is left out.
TEST_F(LineEditorBytesTest, EnterInASearchEntersTheMatch) {
  Enter("X^2-2=0");
  Enter("A*X+B=0");
  editor_.Begin(history_);
  EXPECT_EQ(PressBytes("\x12" "2-\r"), Outcome::kEntered);
  EXPECT_EQ(editor_.Text(), "X^2-2=0");
  EXPECT_EQ(history_.lines().back(), "X^2-2=0");
}

// Escape ends the first search and Begin starts a new line, yet the query "2-" is kept. The second
// Ctrl-R finds the new query empty and puts the old one in its place, with the cursor where "2-"
// fits, at 2.
TEST_F(LineEditorBytesTest, CtrlRTwiceSearchesForTheLastQueryAgain) {
  Enter("X^2-2=0");
  Enter("A*X+B=0");
  editor_.Begin(history_);
  PressBytes("\x12" "2-\x1b");
  editor_.Begin(history_);
  PressBytes("\x12\x12");
  EXPECT_EQ(Shown(), "X^|2-2=0");
  EXPECT_TRUE(editor_.searching());
}

// The word is what follows the '+'. "sq" fits one name and is completed in small letters, while a
// lone 's' fits both, so the key is refused and the text stays.
TEST_F(LineEditorTest, TabCompletesTheNamesGivenAtBegin) {
  editor_.Begin(history_, {"SQR(", "SIN("});
  Type("x+sq");
  EXPECT_EQ(Press(KeyKind::kComplete), Outcome::kEditing);
  EXPECT_EQ(Shown(), "x+sqr(|");
  Type("s");
  EXPECT_EQ(Press(KeyKind::kComplete), Outcome::kRefused);  // SIN or SQR
  EXPECT_EQ(Shown(), "x+sqr(s|");
}

// The key counts as handled and not as refused, so no bell is due where a prompt has no names.
TEST_F(LineEditorTest, WithoutNamesTabDoesNothing) {
  Type("SQ");
  EXPECT_EQ(Press(KeyKind::kComplete), Outcome::kEditing);
  EXPECT_EQ(Shown(), "SQ|");
}

// 124 digits and "+A" already fill the 126 bytes, so the four letters missing from "ALPHA" have no
// room, and none of them may be added.
TEST_F(LineEditorTest, CompletionPastTheCapacityIsRefused) {
  editor_.Begin(history_, {"ALPHA"});
  Type(std::string(124, '1') + "+A");
  EXPECT_EQ(Press(KeyKind::kComplete), Outcome::kRefused);
  EXPECT_EQ(editor_.Text(), std::string(124, '1') + "+A");
}

// What counts is that the line is empty now, not that nothing was typed: after 'a' and a backspace
// Ctrl-D ends the input again. Neither end leaves a line in the history.
TEST_F(LineEditorTest, CtrlDOnAnEmptyLineEndsTheInput) {
  EXPECT_EQ(Press(KeyKind::kDeleteOrEnd), Outcome::kEnded);
  Type("a");
  Press(KeyKind::kBackspace);
  EXPECT_EQ(Press(KeyKind::kDeleteOrEnd), Outcome::kEnded);
  EXPECT_TRUE(history_.empty());
}

// The killed text belongs to the editor and not to the line, so Enter and Begin leave it in place
// for a yank in the next line.
TEST_F(LineEditorTest, TheKillOutlivesTheLine) {
  Type("x^2-2=0");
  Press(KeyKind::kKillToStart);
  Press(KeyKind::kEnter);
  editor_.Begin(history_);
  Press(KeyKind::kYank);
  EXPECT_EQ(editor_.Text(), "x^2-2=0");
}

// The killed 100 bytes fit once after "bb", but not a second time, and no part of them may be
// added then.
TEST_F(LineEditorTest, YankPastTheCapacityIsRefusedWhole) {
  Type(std::string(100, 'a'));
  Press(KeyKind::kKillToStart);
  Type("bb");
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kEditing);  // 102 bytes
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kRefused);  // 202 would pass 126
  EXPECT_EQ(editor_.Text(), "bb" + std::string(100, 'a'));
  EXPECT_EQ(editor_.cursor(), 102u);
  Press(KeyKind::kHome);
  // 24 more bytes at the start fill the 102 up to 126.
  Type(std::string(24, 'c'));
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
  // The cursor is after the c's, so this kill takes those 24 and replaces the 100 a's as the text
  // to yank; putting them back fills the line exactly.
  Press(KeyKind::kKillWord);
  EXPECT_EQ(Press(KeyKind::kYank), Outcome::kEditing);  // exactly 126 again
  EXPECT_EQ(editor_.Text().size(), LineEditor::kCapacity);
}

}  // namespace
}  // namespace tarnwhistle
