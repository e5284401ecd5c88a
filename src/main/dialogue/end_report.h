#ifndef TARNWHISTLE_MAIN_DIALOGUE_END_REPORT_H_
#define TARNWHISTLE_MAIN_DIALOGUE_END_REPORT_H_

#include <optional>
#include <string>
#include <string_view>

#include "interface/console.h"
#include "interface/tracer.h"
#include "main/end_message.h"
#include "main/program_state.h"
#include "numbers/bounded_string.h"
#include "numbers/run_error.h"

namespace tarnwhistle {

// What the exit procedure shows for `exit_code`: the error report with the
// equation, the line that names `input_ended_at`, the question at which the
// input ended, or the closing notice. The screen is cleared first unless
// the trace switch is set, so that a trace stays above the report.
void WriteEndReport(Console& console, int exit_code, std::string_view typed_equation,
                    TraceMode trace_mode, std::string_view input_ended_at = {});

// How the dialogue ended, as the top-level handler caught it.
struct DialogueEnd {
  int exit_code = 0;  // 0, the run-time error's number, 100 or 255
  std::optional<RunError> error;  // the run-time error that ended it, if one did
  std::string input_ended_at;     // the question at which the input ended
};

// The program's exit procedure, called once at every end of the dialogue:
// the end report for `end` with the equation and the trace switch of
// `state`, then, after a run-time error, the run-time support's closing
// line "Runtime error N at FILE:LINE.". The exit code is `end.exit_code`.
void ReportDialogueEnd(Console& console, const ProgramState& state, const DialogueEnd& end);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_END_REPORT_H_
