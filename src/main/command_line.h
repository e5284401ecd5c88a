#ifndef TARNWHISTLE_MAIN_COMMAND_LINE_H_
#define TARNWHISTLE_MAIN_COMMAND_LINE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/tracer.h"
#include "main/search_choice.h"
#include "numbers/real.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// The exit statuses of the command line's own outcomes. The dialogue ends
// with 0, or with the number of a run-time error.
enum CommandLineStatus : int {
  kSolutionsFound = 0,
  kNoSolutions = 1,
  kUsageError = 2,
  kSearchIncomplete = 3,
  kEquationHolds = 4,  // the thorough search: on an interval, no separate solutions
  kUndecided = 5,      // the thorough search: stretches it could not prove free of roots
};

enum class ProgramAction : uint8_t { kDialogue, kSolveOnce, kShowHelp, kShowVersion };

// One -v NAME=VALUE.
struct GivenValue {
  std::string argument;  // NAME=VALUE as typed, as messages show it
  std::string name;      // upper-cased, as the compiler stores names
  Real value;
};

// Everything the command line says, switches and options alike.
struct CommandLineOptions {
  ProgramAction action = ProgramAction::kDialogue;
  TraceMode trace_switch = TraceMode::kOff;  // /t or /n; /n wins over /t
  // /a or -a in the dialogue; with -e the thorough search unless -d asks
  // for the default one.
  SearchKind search = SearchKind::kDefault;
  bool graph = false;                        // /g
  bool json = false;                         // --json: the one-shot answer as JSON
  // The one-shot mode's equation (-e), values (-v, in order), unknown (-u,
  // upper-cased; empty without it) and range (-r).
  std::string equation;
  std::vector<GivenValue> values;
  std::string unknown;
  SearchRange range = {Real::FromInt(-10), Real::FromInt(10)};
};

// What is wrong with a command line, in one line.
struct CommandLineError {
  std::string message;
  bool usage_follows = false;  // a fault of form: the usage is shown after it
};

// The options, or what is wrong with the command line.
struct ParsedCommandLine {
  CommandLineOptions options;
  std::optional<CommandLineError> error;  // nothing when the command line is valid
};

// Reads every argument after the program's name. --help (or -h) and
// --version end the reading where they stand; anything not listed in the
// usage is refused. A value is a number or a constant expression
// (ConstantValue). With an error, `json` still tells whether --json was
// asked for, anywhere on the line.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage, shown after an error of form; the --help text; the --version
// line. Each ends with a line end.
std::string_view UsageText();
std::string HelpText();
std::string VersionText();

// `message` as one line of standard error, with the program's name.
std::string ErrorLine(std::string_view message);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_COMMAND_LINE_H_
