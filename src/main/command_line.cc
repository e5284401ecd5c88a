#include "main/command_line.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "main/constant_value.h"
#include "main/shown_argument.h"
#include "main/upper_string.h"
#include "main/version.h"

namespace tarnwhistle {
namespace {

constexpr std::string_view kUsage =
    "Usage: tarnwhistle [/t | /n] [/a] [/g]\n"
    "       tarnwhistle -e EQUATION [-v NAME=VALUE]... [-u NAME] [-r LOW:HIGH]\n"
    "                   [-d | -a] [--json]\n"
    "       tarnwhistle --help | -h | --version\n";

constexpr std::string_view kHelpBody =
    "\n"
    "Without -e, the dialogue on the terminal, with these switches:\n"
    "  /t             trace the compiler's and the root finder's steps\n"
    "  /n             as /t, and stop after every step of the evaluator\n"
    "  /a             the thorough search\n"
    "  /g             the graph of the equation at the menu\n"
    "\n"
    "With -e, one equation solved without the dialogue by the thorough search:\n"
    "the solutions go to standard output, one per line, lowest first, with 11\n"
    "significant digits.\n"
    "  -e EQUATION    the equation, as typed at \"Enter Equation : \"\n"
    "  -v NAME=VALUE  a variable's value (repeatable): a number as typed at its\n"
    "                 prompt, or a constant expression such as 2*PI, 1/3 or\n"
    "                 6.674E-11*5.97E24\n"
    "  -u NAME        the unknown; without -u, the one variable left without\n"
    "                 a value (PI always has the value of pi)\n"
    "  -r LOW:HIGH    the range of the unknown, each end a value as for -v;\n"
    "                 without -r, -10:10\n"
    "  -d             the dialogue's default search instead, with its answers\n"
    "  -a             the thorough search, as without -d\n"
    "  --json         the answer as one JSON object on standard output\n"
    "\n"
    "  --help, -h     show this help\n"
    "  --version      show the program's name and version\n"
    "\n"
    "Exit status with -e: 0 solutions found, 1 none found, 2 a usage error, an\n"
    "equation that does not compile or a bad value, 3 the search was incomplete\n"
    "(too many possible solutions, more than 20, candidates dropped, or one\n"
    "that may have been missed) after the solutions it found, 4 the equation\n"
    "holds everywhere on an interval (the thorough search; no solution is\n"
    "listed), 5 the thorough search could not decide whether some stretch of\n"
    "the range holds a root, after the solutions it found (0 and 1 from it\n"
    "mean that the rest of the range holds no root, checked by interval\n"
    "arithmetic); any other, a run-time error of that number.\n"
    "A usage error ends with 2 without -e too.\n";

// The options that take an argument, attached (-vA=2) or as the next one.
constexpr std::string_view kWithArgument[] = {"-e", "-v", "-u", "-r"};

// The one-shot options without an argument; each may be given once.
constexpr std::string_view kDefaultSearchOption = "-d";
constexpr std::string_view kJsonOption = "--json";

// Where the colon between the ends stands: the only one outside
// parentheses (a number holds none). Nothing when there is not exactly one.
std::optional<size_t> RangeColon(std::string_view argument) {
  std::optional<size_t> colon;
  int depth = 0;
  for (size_t at = 0; at < argument.size(); ++at) {
    if (argument[at] == '(') ++depth;
    if (argument[at] == ')') --depth;
    if (argument[at] != ':' || depth != 0) continue;
    if (colon) return std::nullopt;
    colon = at;
  }
  return colon;
}

class CommandLineReader {
 public:
  CommandLineReader(int argc, const char* const* argv)
      : argv_(argv + 1, argv + std::max(argc, 1)) {}

  ParsedCommandLine Read() {
    for (next_ = 0; next_ < argv_.size() && !parsed_.error;) {
      const std::string_view argument = argv_[next_++];
      if (argument == "--help" || argument == "-h" || argument == "--version") {
        parsed_.options.action =
            argument == "--version" ? ProgramAction::kShowVersion : ProgramAction::kShowHelp;
        return parsed_;
      }
      ReadOne(argument);
    }
    if (!parsed_.error) CheckMode();
    // A refused line is still answered in JSON when it asks for it; what
    // was not read is taken word by word.
    if (parsed_.error && std::find(argv_.begin() + static_cast<ptrdiff_t>(next_), argv_.end(),
                                   kJsonOption) != argv_.end()) {
      parsed_.options.json = true;
    }
    return parsed_;
  }

 private:
  void ReadOne(std::string_view argument) {
    CommandLineOptions& options = parsed_.options;
    if (const TraceMode mode = TraceModeOf(argument); mode != TraceMode::kOff) {
      if (options.trace_switch != TraceMode::kSingleStep) options.trace_switch = mode;
      NoteDialogueSwitch(argument);
    } else if (argument == "/g") {
      options.graph = true;
      NoteDialogueSwitch(argument);
    } else if (argument == "/a" || argument == "-a") {
      options.search = SearchKind::kThorough;
      if (thorough_switch_.empty()) thorough_switch_ = argument;
    } else if (argument == kDefaultSearchOption || argument == kJsonOption) {
      if (!NoteOnce(argument)) return;
      if (argument == kJsonOption) options.json = true;
      NoteOneShotOption(argument);
    } else if (const auto option = OptionWithArgument(argument)) {
      ReadOption(*option, argument.substr(2));
    } else {
      RefuseUnknown(argument);
    }
  }

  static std::optional<std::string_view> OptionWithArgument(std::string_view argument) {
    for (const std::string_view option : kWithArgument) {
      if (argument.starts_with(option)) return option;
    }
    return std::nullopt;
  }

  // False, with the error, when `option` was given before.
  bool NoteOnce(std::string_view option) {
    if (Seen(option)) {
      FailOfForm(std::string(option) + " given twice");
      return false;
    }
    seen_.push_back(option);
    return true;
  }

  bool Seen(std::string_view option) const {
    return std::find(seen_.begin(), seen_.end(), option) != seen_.end();
  }

  // `attached` is what follows the option in its own argument.
  void ReadOption(std::string_view option, std::string_view attached) {
    std::string_view value = attached;
    if (value.empty()) {
      if (next_ == argv_.size()) {
        return FailOfForm("option " + std::string(option) + " needs an argument");
      }
      value = argv_[next_++];
    }
    if (option != "-v" && !NoteOnce(option)) return;
    if (option == "-e") {
      parsed_.options.equation = value;
    } else if (option == "-v") {
      ReadValue(value);
    } else if (option == "-u") {
      ReadUnknown(value);
    } else {
      ReadRange(value);
    }
    if (option != "-e") NoteOneShotOption(option);
  }

  void ReadValue(std::string_view argument) {
    const size_t equals = argument.find('=');
    if (equals == 0 || equals == std::string_view::npos) {
      return FailOfForm("-v needs NAME=VALUE, not " + QuotedArgument(argument));
    }
    GivenValue given;
    given.argument = ShownArgument(argument);
    given.name = UpperString(argument.substr(0, equals));
    for (const GivenValue& earlier : parsed_.options.values) {
      if (earlier.name == given.name) {
        return FailOfForm("-v " + ShownArgument(given.name) + " given twice");
      }
    }
    const ConstantReading value = ConstantValue(argument.substr(equals + 1));
    if (!value.value) {
      return FailOfValue("-v " + given.argument + ": Number in Error: " + ShownText(value.reason));
    }
    given.value = *value.value;
    parsed_.options.values.push_back(std::move(given));
  }

  void ReadUnknown(std::string_view name) { parsed_.options.unknown = UpperString(name); }

  void ReadRange(std::string_view argument) {
    const std::optional<size_t> colon = RangeColon(argument);
    if (!colon) return FailOfForm("-r needs LOW:HIGH, not " + QuotedArgument(argument));
    const ConstantReading low = ConstantValue(argument.substr(0, *colon));
    const ConstantReading high = ConstantValue(argument.substr(*colon + 1));
    if (!low.value || !high.value) {
      return FailOfValue("-r " + ShownArgument(argument) +
                         ": Amount is not a valid Number: " + (low.value ? "HIGH: " : "LOW: ") +
                         ShownText(low.value ? high.reason : low.reason));
    }
    parsed_.options.range = {*low.value, *high.value};
  }

  void RefuseUnknown(std::string_view argument) {
    if (argument.starts_with('-')) return FailOfForm("unknown option " + QuotedArgument(argument));
    if (argument.starts_with('/')) return FailOfForm("unknown switch " + QuotedArgument(argument));
    FailOfForm("unexpected argument " + QuotedArgument(argument));
  }

  void NoteDialogueSwitch(std::string_view argument) {
    if (first_dialogue_switch_.empty()) first_dialogue_switch_ = argument;
  }
  void NoteOneShotOption(std::string_view option) {
    if (first_one_shot_option_.empty()) first_one_shot_option_ = option;
  }

  // The dialogue's switches and the one-shot mode's options do not mix.
  // With -e the search is the thorough one unless -d asks for the default.
  void CheckMode() {
    CommandLineOptions& options = parsed_.options;
    if (!Seen("-e")) {
      if (!first_one_shot_option_.empty()) {
        FailOfForm(std::string(first_one_shot_option_) + " needs -e");
      }
      return;
    }
    options.action = ProgramAction::kSolveOnce;
    if (!first_dialogue_switch_.empty()) {
      return FailOfForm(first_dialogue_switch_ + " works in the dialogue only, not with -e");
    }
    const bool default_search = Seen(kDefaultSearchOption);
    if (default_search && !thorough_switch_.empty()) {
      return FailOfForm("-d and " + thorough_switch_ + " ask for different searches");
    }
    options.search = default_search ? SearchKind::kDefault : SearchKind::kThorough;
  }

  void FailOfForm(std::string message) {
    parsed_.error = CommandLineError{std::move(message), true};
  }
  void FailOfValue(std::string message) {
    parsed_.error = CommandLineError{std::move(message), false};
  }

  std::vector<std::string_view> argv_;
  size_t next_ = 0;
  ParsedCommandLine parsed_;
  std::vector<std::string_view> seen_;  // the options that may be given once
  std::string first_dialogue_switch_;
  std::string_view first_one_shot_option_;  // a constant or a view of argv, as in seen_
  std::string thorough_switch_;  // /a or -a, whichever came first
};

}  // namespace

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  return CommandLineReader(argc, argv).Read();
}

std::string_view UsageText() { return kUsage; }

std::string HelpText() {
  return "tarnwhistle - General Purpose Equation Solver\n\n" + std::string(kUsage) +
         std::string(kHelpBody);
}

std::string VersionText() { return "tarnwhistle " + std::string(kVersion) + "\n"; }

std::string ErrorLine(std::string_view message) {
  return "tarnwhistle: " + std::string(message) + "\n";
}

}  // namespace tarnwhistle
