#ifndef TARNWHISTLE_MAIN_ERROR_EXIT_H_
#define TARNWHISTLE_MAIN_ERROR_EXIT_H_

#include <string_view>

#include "interface/console.h"
#include "numbers/bounded_string.h"

namespace tarnwhistle {

// How the program ended, as far as the report is concerned. InputEnded is
// the end of a script before its last question: no fault, one plain line.
enum class EndClass { None, Arithmetic, Fatal, InputEnded };

struct EndMessage {
  BoundedString<80> Message;  // empty for EndClass::None
  EndClass Class = EndClass::None;
};

// The message and class of an exit code: 100 is the end of the input, the
// rest of 1 to 199 are input/output errors, 200 to 207 the run-time errors,
// everything else a normal end.
EndMessage EndMessageFor(int exit_code);

// What the exit procedure shows for `exit_code`: the error report with the
// equation, the line that names `input_ended_at`, the question at which the
// input ended, or the closing notice. The screen is cleared first unless
// the trace switch is set, so that a trace stays above the report.
void WriteEndReport(Console& console, int exit_code, std::string_view prev_equation,
                    const TraceSwitch& trace_switch, std::string_view input_ended_at = {});

// The program's exit procedure: writes the end report of the running
// program and hands on to the exit procedure it replaced.
void ErrorExit();

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_ERROR_EXIT_H_
