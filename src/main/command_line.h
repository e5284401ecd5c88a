#ifndef TARNWHISTLE_MAIN_COMMAND_LINE_H_
#define TARNWHISTLE_MAIN_COMMAND_LINE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interface/tracer.h"
#include "numbers/real.h"
#include "numbers/result.h"
#include "solver/search.h"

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

enum class ProgramAction : uint8_t { kDialogue, kSolveOnce, kBatch, kShowHelp, kShowVersion };

// Why PI takes no value and is no unknown.
inline constexpr std::string_view kPiHasItsValue = "PI always has the value of pi";

// One -v NAME=VALUE, or one member of a batch problem's "values".
struct GivenValue {
  std::string shown;  // as messages name it: "-v A=2" (the argument as typed)
  std::string name;   // upper-cased, as the compiler stores names
  Real value;
  // Given with -v to every problem of a batch: passed over by a problem
  // whose equation lacks the name.
  bool shared = false;
};

// Everything the command line says, switches and options alike.
struct CommandLineOptions {
  ProgramAction action = ProgramAction::kDialogue;
  TraceMode trace_mode = TraceMode::kOff;    // /t or /n; /n wins over /t
  // /a or -a in the dialogue; with -e or --batch the thorough search
  // unless -d asks for the default one.
  SearchKind search = SearchKind::kDefault;
  bool graph = false;                        // /g
  bool json = false;                         // --json: the one-shot answer as JSON
  // The one-shot mode's equation (-e), values (-v, in order), unknown (-u,
  // upper-cased; empty without it) and range (-r). In batch mode the
  // values are shared by every problem, and the others are what a problem
  // that lacks its own gets.
  std::string equation;
  bool has_equation = false;  // -e was given (its equation may be empty)
  std::vector<GivenValue> values;
  std::string unknown;
  std::string unknown_shown = "-u";  // how messages name where the unknown came from
  SearchRange range = {Real::FromInt(-10), Real::FromInt(10)};
  std::string batch_file;  // --batch: the problems' file, "-" for standard input
  int64_t batch_line = 0;  // a batch problem's line number; 0 outside a batch
};

// What is wrong with a command line, in one line.
struct CommandLineError {
  std::string message;
  bool usage_follows = false;  // a fault of form: the usage is shown after it
  // The options as far as they were read, for the refusal's form: `json`
  // tells whether --json was asked for, anywhere on the line.
  CommandLineOptions read;
};

// The options, or what is wrong with the command line.
using ParsedCommandLine = Result<CommandLineOptions, CommandLineError>;

// Reads every argument after the program's name as getopt_long does:
// short options bundle (-da), the last of a bundle may take the rest of
// the word as its argument (-vA=2); long options take --name=value or the
// next word, and may be cut to a unique prefix; "--" ends the options. The
// switches /t /n /a /g are words that are no options, anywhere. An
// option's argument that begins with "-" is taken from the next word only
// where a value may begin with a minus sign (-e, -r, --batch), and never
// when it begins with "--". --help (or -h) and --version end the reading
// where they stand; anything not listed in the usage is refused. A value
// is a number or a constant expression (ConstantValue).
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// A range's ends, each a value as for -v, or why they are not: the
// range prompt's words and the reason, for the end that failed.
Result<SearchRange> ReadRangeEnds(std::string_view low, std::string_view high);

// The usage, shown after an error of form; the --help text; the --version
// line. Each ends with a line end.
std::string_view UsageText();
std::string HelpText();
std::string VersionText();

// `message` as one line of standard error, with the program's name.
std::string ErrorLine(std::string_view message);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_COMMAND_LINE_H_
