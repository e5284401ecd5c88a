#ifndef TARNWHISTLE_MAIN_SHOWN_ARGUMENT_H_
#define TARNWHISTLE_MAIN_SHOWN_ARGUMENT_H_

#include <string>
#include <string_view>

namespace tarnwhistle {

// Command-line arguments as messages show them. An argument may come from
// anywhere (a script passing a value it was given), and a message goes to
// a terminal: a control character in it would act there (clear the screen,
// set the title), a format character would hide or turn round the text
// around it, and bytes that are no UTF-8 would be taken with what follows.
// So every byte shown is safe to print: a control is escaped as \e, \t,
// \n and \r, or \xHH with its code, the C1 controls (U+0080 to U+009F)
// too, whether as UTF-8 or as one byte; a byte that begins no valid UTF-8
// sequence as \xHH; an invisible format character (category Cf, and the
// line and paragraph separators) as \u{HHHH}. Other characters stay as
// they are. An argument longer than kMostShown shown characters is cut, at
// a character's start, and ends in "...".
inline constexpr size_t kMostShown = 64;

std::string ShownArgument(std::string_view argument);
// The same in single quotes.
std::string QuotedArgument(std::string_view argument);
// The same escapes, never cut: for a message that quotes an argument's
// text (a constant's refusal), whose length is bounded already.
std::string ShownText(std::string_view text);

// Whether `text` holds a control character: C0, DEL or C1, as UTF-8 or as
// one byte.
bool HoldsControl(std::string_view text);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_SHOWN_ARGUMENT_H_
