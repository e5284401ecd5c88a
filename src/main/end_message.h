#ifndef TARNWHISTLE_MAIN_END_MESSAGE_H_
#define TARNWHISTLE_MAIN_END_MESSAGE_H_

#include <string>
#include <string_view>

#include "numbers/bounded_string.h"

namespace tarnwhistle {

// How the program ended, as far as the report is concerned. InputEnded is
// the end of a script before its last question: no fault, one plain line.
enum class EndClass { None, Arithmetic, Fatal, InputEnded };

struct EndMessage {
  BoundedString<80> message;  // empty for EndClass::None
  EndClass end_class = EndClass::None;
};

// The message and class of an exit code: 100 is the end of the input, the
// rest of 1 to 199 are input/output errors, 200 to 207 the run-time errors,
// everything else a normal end.
EndMessage EndMessageFor(int exit_code);

// The reason for exit code `exit_code` (neither 0 nor a break's) in one
// line, for standard error, where a script reads why a run failed: the end
// of the input at `input_ended_at`, a line of the input longer than a line
// holds (a limit of the input, not a fault), or the run-time error's number
// and message.
std::string EndReason(int exit_code, std::string_view input_ended_at = {});

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_END_MESSAGE_H_
