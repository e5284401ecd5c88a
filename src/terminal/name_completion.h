#ifndef TARNWHISTLE_TERMINAL_NAME_COMPLETION_H_
#define TARNWHISTLE_TERMINAL_NAME_COMPLETION_H_

#include <optional>
#include <string>
#include <vector>

namespace tarnwhistle {

// What Tab adds at `cursor` of `line` (one UTF-8 character a string): the
// name before the cursor (a run of ASCII letters and digits that begins
// with a letter) completed from `names` (each as typed in full, a
// function's with its "(") and from the names the line itself holds, in
// either case. In full where one name matches, else as far as all that
// match agree; in lower case where what was typed of it is. Empty where the
// name is already whole; none where nothing matches or the matches agree
// on nothing more, or the cursor follows a number: then the bell rings.
std::optional<std::string> CompletionAt(const std::vector<std::string>& line, size_t cursor,
                                        const std::vector<std::string>& names);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TERMINAL_NAME_COMPLETION_H_
