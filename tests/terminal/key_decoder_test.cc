/*
 * Feeds bytes one by one to a KeyDecoder and compares the keys that come out with those expected.
 * Decode runs one input string through a decoder of its own, pauses included, and the table of
 * cases goes through it. A separate test drives the decoder by hand to see when it reports that it
 * is waiting for more. Keys are added to a list the caller holds, so a byte inside a sequence can
 * leave the list as it was.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

// '|' in a case's input stands for a pause long enough to time out.
std::vector<Key> Decode(const std::string& input) {
  // A new decoder for each input keeps a sequence left open by one case from reaching the next.
  KeyDecoder decoder;
  std::vector<Key> keys;
  for (const char c : input) {
    if (c == '|') {
      decoder.TimeOut(keys);
    } else {
      // Plain char may be signed, and a byte such as 0xc3 would then be negative; the cast keeps
      // it at 195.
      decoder.Feed(static_cast<unsigned char>(c), keys);
    }
  }
  // The end of the input counts as a pause too, which is why a case of a single "\x1b" expects
  // kEscape without a '|'.
  decoder.TimeOut(keys);
  return keys;
}

// Keys other than characters are expected with empty text; C below carries the bytes of its
// character.
Key K(KeyKind kind) { return {kind, ""}; }
Key C(const char* text) { return {KeyKind::kCharacter, text}; }

struct DecodeCase {
  const char* name;
  // Since '|' is turned into a pause, no case can type that character itself.
  std::string input;
  std::vector<Key> keys;
};

class KeyDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoderTest, Decodes) { EXPECT_EQ(Decode(GetParam().input), GetParam().keys); }

// A literal is split where a hex escape meets a letter that is also a hex digit: "\x03" "a" is two
// bytes, while "\x03a" would be read as one escape. Many inputs end in a plain 'x' to show that
// the decoder is back to ordinary typing right after what it dropped. A pause changes the reading
// of the same bytes: "\x1b[A" is one kUp, but "\x1b|[A" is kEscape, '[' and 'A'. GoogleTest needs
// the names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyDecoderTest,
    testing::Values(
        DecodeCase{"printable", "x=1", {C("x"), C("="), C("1")}},
        DecodeCase{"return", "\r", {K(KeyKind::kEnter)}},
        DecodeCase{"linefeed", "\n", {K(KeyKind::kEnter)}},
        DecodeCase{"crlf_is_one_enter", "\r\n", {K(KeyKind::kEnter)}},
        DecodeCase{"two_returns", "\r\r", {K(KeyKind::kEnter), K(KeyKind::kEnter)}},
        DecodeCase{"backspace", "\x7f\x08", {K(KeyKind::kBackspace), K(KeyKind::kBackspace)}},
        DecodeCase{"controls_ignored", "\x1a\x1f\x0e\x03" "a", {C("a")}},
        DecodeCase{"tab_ctrl_r_ctrl_g", "\t\x12\x07",
                   {K(KeyKind::kComplete), K(KeyKind::kSearchBack), K(KeyKind::kCancel)}},
        DecodeCase{"meta_word_keys", "\x1b" "b\x1b" "f\x1b" "d\x1b\x7f\x1b\x08",
                   {K(KeyKind::kWordBack), K(KeyKind::kWordForward), K(KeyKind::kKillWordForward),
                    K(KeyKind::kKillWordBack), K(KeyKind::kKillWordBack)}},
        DecodeCase{"meta_with_shift", "\x1b" "B\x1b" "F\x1b" "D",
                   {K(KeyKind::kWordBack), K(KeyKind::kWordForward), K(KeyKind::kKillWordForward)}},
        DecodeCase{"escape_pause_then_b", "\x1b|b", {K(KeyKind::kEscape), C("b")}},
        DecodeCase{"escape_then_backspace_after_a_pause", "\x1b|\x7f",
                   {K(KeyKind::kEscape), K(KeyKind::kBackspace)}},
        DecodeCase{"ctrl_motions", "\x01\x05\x02\x06",
                   {K(KeyKind::kHome), K(KeyKind::kEnd), K(KeyKind::kLeft), K(KeyKind::kRight)}},
        DecodeCase{"ctrl_kills_and_yank", "\x0b\x15\x17\x19",
                   {K(KeyKind::kKillToEnd), K(KeyKind::kKillToStart), K(KeyKind::kKillWord),
                    K(KeyKind::kYank)}},
        DecodeCase{"ctrl_d_and_ctrl_l", "\x04\x0c",
                   {K(KeyKind::kDeleteOrEnd), K(KeyKind::kRedraw)}},
        DecodeCase{"f1_as_xterm_and_tmux_send_it", "\x1bOPx", {K(KeyKind::kHelp), C("x")}},
        DecodeCase{"f1_other_terminals", "\x1b[11~\x1b[[A\x1b[1;2P",
                   {K(KeyKind::kHelp), K(KeyKind::kHelp), K(KeyKind::kHelp)}},
        DecodeCase{"linux_f2_dropped", "\x1b[[Bx", {C("x")}},
        DecodeCase{"lone_escape", "\x1b", {K(KeyKind::kEscape)}},
        DecodeCase{"escape_then_key", "\x1b" "a", {K(KeyKind::kEscape), C("a")}},
        DecodeCase{"two_escapes", "\x1b\x1b", {K(KeyKind::kEscape), K(KeyKind::kEscape)}},
        DecodeCase{"escape_pause_bracket", "\x1b|[A", {K(KeyKind::kEscape), C("["), C("A")}},
        DecodeCase{"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D",
                   {K(KeyKind::kUp), K(KeyKind::kDown), K(KeyKind::kRight), K(KeyKind::kLeft)}},
        DecodeCase{"keypad_arrows", "\x1bOA\x1bOD", {K(KeyKind::kUp), K(KeyKind::kLeft)}},
        DecodeCase{"home_end_letters", "\x1b[H\x1b[F\x1bOH\x1bOF",
                   {K(KeyKind::kHome), K(KeyKind::kEnd), K(KeyKind::kHome), K(KeyKind::kEnd)}},
        DecodeCase{"home_end_tilde", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
                   {K(KeyKind::kHome), K(KeyKind::kEnd), K(KeyKind::kHome), K(KeyKind::kEnd)}},
        DecodeCase{"delete", "\x1b[3~", {K(KeyKind::kDelete)}},
        DecodeCase{"modified_arrow", "\x1b[1;5C", {K(KeyKind::kRight)}},
        DecodeCase{"unknown_sequences_dropped", "\x1b[15~\x1b[2~\x1b[Zx\x1bOQy", {C("x"), C("y")}},
        DecodeCase{"unfinished_sequence_dropped", "\x1b[1;|x", {C("x")}},
        DecodeCase{"long_sequence_dropped", "\x1b[11111111111111111111;3~x", {C("x")}},
        DecodeCase{"control_breaks_sequence", "\x1b[1\r", {K(KeyKind::kEnter)}},
        // What a terminal reports is swallowed whole, whatever it holds.
        DecodeCase{"cursor_position_report", "a\x1b[12;40Rb", {C("a"), C("b")}},
        DecodeCase{"device_attributes", "\x1b[?64;1;2;6;22c\x1b[>41;320;0cx", {C("x")}},
        DecodeCase{"private_report_ending_like_a_key", "\x1b[?1;2A\x1b[<0;10;5Mx", {C("x")}},
        DecodeCase{"mode_report_with_intermediate", "\x1b[?2004;1$yx", {C("x")}},
        DecodeCase{"long_report_ending_like_a_key", "\x1b[1;2;3;4;5;6;7;8;9;10;11A" "x", {C("x")}},
        DecodeCase{"mouse_report", "\x1b[M !!x", {C("x")}},
        DecodeCase{"osc_ended_by_bell", "\x1b]11;rgb:0000/0000/0000\x07x", {C("x")}},
        DecodeCase{"osc_ended_by_st", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {C("x")}},
        DecodeCase{"dcs_with_controls_inside", "\x1bP1+r636f=\r\n3234\x1b\\x", {C("x")}},
        DecodeCase{"sos_pm_apc", "\x1bXa\x1b\\\x1b^b\x1b\\\x1b_c\x1b\\x", {C("x")}},
        DecodeCase{"unfinished_string_given_up_at_a_pause", "\x1b]11;rgb:00|x", {C("x")}},
        DecodeCase{"string_cancelled", "\x1bPabc\x18x", {C("x")}},
        DecodeCase{"escape_ends_a_string_and_begins_a_key", "\x1b]0;t\x1b[Ax", {K(KeyKind::kUp), C("x")}},
        DecodeCase{"two_byte", "\xc3\xa9", {C("\xc3\xa9")}},
        DecodeCase{"four_byte", "\xf0\x9f\x98\x80", {C("\xf0\x9f\x98\x80")}},
        DecodeCase{"broken_then_key", "\xe2\x82" "a", {C("a")}},
        DecodeCase{"stray_continuation", "\x80\xbf" "a", {C("a")}},
        DecodeCase{"invalid_lead", "\xc0\xff" "a", {C("a")}},
        DecodeCase{"truncated_at_pause", "\xc3|a", {C("a")}}),
    [](const testing::TestParamInfo<DecodeCase>& param_info) { return param_info.param.name; });

// Waiting is how a caller can tell whether a pause means something: it is expected to be true from
// the first byte of a sequence until its last, and false before and after.
TEST(KeyDecoderWaitTest, WaitsOnlyInsideASequence) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  EXPECT_FALSE(decoder.Waiting());
  decoder.Feed(0x1b, keys);
  EXPECT_TRUE(decoder.Waiting());
  // The rest of an arrow key arriving in a later read is still the arrow.
  decoder.Feed('[', keys);
  EXPECT_TRUE(decoder.Waiting());
  decoder.Feed('D', keys);
  EXPECT_FALSE(decoder.Waiting());
  // Exactly one key in the list also shows that neither the ESC nor the '[' gave a key of its own
  // on the way.
  EXPECT_EQ(keys, std::vector<Key>{K(KeyKind::kLeft)});
  // 0xe2 begins a three-byte UTF-8 character, so two more bytes are due and the decoder has to
  // wait here as it does after an ESC.
  decoder.Feed(0xe2, keys);
  EXPECT_TRUE(decoder.Waiting());
}

}  // namespace
}  // namespace tarnwhistle
