#ifndef TARNWHISTLE_COMPILER_COMPILE_HINT_H_
#define TARNWHISTLE_COMPILER_COMPILE_HINT_H_

#include <optional>
#include <string>
#include <string_view>

namespace tarnwhistle {

// A hint's longest text: it fits 80 columns behind a prefix of up to 13
// characters ("tarnwhistle: " on standard error, the blanks under
// "Error : " on the screen).
inline constexpr size_t kHintWidth = 67;

// One line that says how to mend what the compiler's `message` refuses in
// `equation` (as typed), where the message alone leaves a new user stuck:
// a constant with a signed exponent (4E-18), another language's name for one
// of the sixteen functions (SQRT, LN, ATAN, LOG10, ...), and multiplication
// written without "*" (2X). None for any other message or text. The
// message itself stands as it is; the hint goes under it.
std::optional<std::string> CompileHint(std::string_view message, std::string_view equation);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_COMPILE_HINT_H_
