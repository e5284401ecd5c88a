/*
 * Turns the words after the program's name into one set of options or one error, and holds the
 * texts for usage, help, version and faults. Reading is driven by tables: a word is matched
 * against the options or the dialogue's switches, and a match ends in one routine that changes the
 * options. The first error, or a request for help or the version, stops the reading, because the
 * loop tests both marks before it takes a word. Rules that span several options, such as which
 * mode is meant, are checked after the last word, so options may come in any order.
 */
#include "main/command_line.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "compiler/compiler.h"
#include "main/constant_value.h"
#include "main/shown_argument.h"
#include "main/upper_string.h"
#include "main/version.h"

namespace tarnwhistle {
namespace {

// Also the middle part of the help text, which is why it carries no title and ends with a line
// end.
constexpr std::string_view kUsage =
    "Usage: tarnwhistle [/t | /n] [/a] [/g]\n"
    "       tarnwhistle -e EQUATION [-v NAME=VALUE]... [-u NAME] [-r LOW:HIGH]\n"
    "                   [-d | -a] [--json]\n"
    "       tarnwhistle --batch FILE [-v NAME=VALUE]... [-u NAME] [-r LOW:HIGH]\n"
    "                   [-d | -a]\n"
    "       tarnwhistle --help | -h | --version\n";

// Begins with an empty line because HelpText puts it directly after the usage.
constexpr std::string_view kHelpBody =
    "\n"
    "Without -e or --batch, the dialogue on the terminal, with these switches:\n"
    "  /t, --trace        trace the compiler's and the root finder's steps\n"
    "  /n, --single-step  as /t, and stop after every step of the evaluator\n"
    "  /a, --thorough     the thorough search\n"
    "  /g, --graph        the graph of the equation at the menu\n"
    "\n"
    "With -e, one equation solved without the dialogue by the thorough search:\n"
    "the solutions go to standard output, one per line, lowest first, with 11\n"
    "significant digits.\n"
    "  -e, --equation EQUATION  the equation, as typed at \"Enter Equation : \"\n"
    "  -v, --value NAME=VALUE   a variable's value (repeatable): a number as\n"
    "                           typed at its prompt, or a constant expression\n"
    "                           such as 2*PI, 1/3 or 6.674E-11*5.97E24\n"
    "  -u, --unknown NAME       the unknown; without -u, the one variable left\n"
    "                           without a value (PI always has the value of pi)\n"
    "  -r, --range LOW:HIGH     the range of the unknown, each end a value as\n"
    "                           for -v; without -r, -10:10\n"
    "  -d, --default-search     the dialogue's default search instead\n"
    "  -a, --thorough           the thorough search, as without -d\n"
    "  --json                   the answer as one JSON object on standard output\n"
    "\n"
    "With --batch FILE (- for standard input), one problem per line of FILE,\n"
    "as a JSON object: {\"equation\": \"A*X=1\", \"values\": {\"A\": 2},\n"
    "\"unknown\": \"X\", \"range\": [-10, 10], \"search\": \"thorough\"}, all but the\n"
    "equation optional; one JSON object per problem on standard output, in\n"
    "order, with its \"line\". Values given with -v go to every problem that\n"
    "has the variable; -u, -r and -d serve a problem that gives no unknown,\n"
    "range or search of its own.\n"
    "\n"
    "  --help, -h     show this help\n"
    "  --version      show the program's name, version and licence\n"
    "\n"
    "Options may be bundled (-da), their arguments attached (-vA=2,\n"
    "--range=-5:5), long names cut to a unique start (--equ); -- ends them.\n"
    "\n"
    "Exit status with -e: 0 solutions found, 1 none found, 2 a usage error, an\n"
    "equation that does not compile or a bad value, 3 the search was incomplete\n"
    "(too many possible solutions, more than 20, candidates dropped, or one\n"
    "that may have been missed) after the solutions it found, 4 the equation\n"
    "holds everywhere on an interval (the thorough search; no solution is\n"
    "listed), 5 the thorough search could not decide whether some stretch of\n"
    "the range holds a root, after the solutions it found (0 and 1 from it\n"
    "mean that the rest of the range holds no root, checked by interval\n"
    "arithmetic); any other, a run-time error of that number. The proof is\n"
    "about the real function typed, constants as the Reals stored, at every\n"
    "real of the range, each end known to its Real's rounding.\n"
    "With --batch: 0 every problem was answered (whatever its status), 2 a\n"
    "line could not be read as a problem or FILE could not be read.\n"
    "A usage error ends with 2 without -e too.\n";

// The spellings of one option share one id, so -e and --equation count as the same option when
// duplicates are looked for.
enum class OptionId : uint8_t {
  kEquation,
  kValue,
  kUnknown,
  kRange,
  kDefaultSearch,
  kThorough,
  kJson,
  kGraph,
  kTrace,
  kSingleStep,
  kBatch,
  kHelp,
  kVersion,
};

// What an option takes after it.
enum class Takes : uint8_t {
  kNothing,
  kName,        // a word that cannot begin with a minus sign
  kSignedWord,  // a word that may: an equation, a range, "-" for standard input
};

// One row of the option table, from which the reader learns whether the rest of a word, or the
// next word, belongs to the option.
struct OptionEntry {
  OptionId id;
  char short_name;  // '\0' for none
  std::string_view long_name;
  Takes takes;
  std::string_view argument;  // the argument's name in messages
};

// A new row can make a shortened name ambiguous that was accepted before: --equ finds only
// equation, while --t begins both thorough and trace and is refused.
constexpr OptionEntry kOptions[] = {
    {OptionId::kEquation, 'e', "equation", Takes::kSignedWord, "EQUATION"},
    {OptionId::kValue, 'v', "value", Takes::kName, "NAME=VALUE"},
    {OptionId::kUnknown, 'u', "unknown", Takes::kName, "NAME"},
    {OptionId::kRange, 'r', "range", Takes::kSignedWord, "LOW:HIGH"},
    {OptionId::kDefaultSearch, 'd', "default-search", Takes::kNothing, ""},
    {OptionId::kThorough, 'a', "thorough", Takes::kNothing, ""},
    {OptionId::kJson, '\0', "json", Takes::kNothing, ""},
    {OptionId::kGraph, '\0', "graph", Takes::kNothing, ""},
    {OptionId::kTrace, '\0', "trace", Takes::kNothing, ""},
    {OptionId::kSingleStep, '\0', "single-step", Takes::kNothing, ""},
    {OptionId::kBatch, '\0', "batch", Takes::kSignedWord, "FILE"},
    {OptionId::kHelp, 'h', "help", Takes::kNothing, ""},
    {OptionId::kVersion, '\0', "version", Takes::kNothing, ""},
};

// The dialogue's switches, each the word of an option.
struct SwitchEntry {
  std::string_view word;
  OptionId id;
};
// Compared as whole words, so switches do not bundle: /ta is an unknown switch. Since /a has the
// id of -a, it is accepted together with -e as well.
constexpr SwitchEntry kSwitches[] = {
    {"/t", OptionId::kTrace},
    {"/n", OptionId::kSingleStep},
    {"/a", OptionId::kThorough},
    {"/g", OptionId::kGraph},
};

// Where the colon between the ends stands: the only one outside
// parentheses (a number holds none). Nothing when there is not exactly one.
std::optional<size_t> RangeColon(std::string_view argument) {
  // For "-5:5" the result is 2. For "(1:2):3" it is 5, since the colon at 2 stands at depth 1, and
  // "1:2:3" gives nothing because of its second colon.
  std::optional<size_t> colon;
  int depth = 0;
  for (size_t at = 0; at < argument.size(); ++at) {
    // A closing parenthesis too many makes the depth negative, and a colon after it is then passed
    // over: "1):2" gives nothing.
    if (argument[at] == '(') ++depth;
    if (argument[at] == ')') --depth;
    if (argument[at] != ':' || depth != 0) continue;
    if (colon) return std::nullopt;
    colon = at;
  }
  return colon;
}

// One option as read: which, the name it was given by (for messages),
// and its argument.
struct ReadOption {
  // The argument is a view into the words of argv, while the name is a copy, since it is often put
  // together from the table.
  OptionId id;
  std::string name;  // "-e", "--equation" (a prefix given in full) or "/t"
  std::string_view argument;
};

// Reads one command line, once. The methods report a fault by setting error_ and returning, so a
// caller that goes on after such a call must test error_ first.
class CommandLineReader {
 public:
  // With argc 0 the end is raised to argv + 1, which makes the range empty instead of reversed.
  CommandLineReader(int argc, const char* const* argv)
      : argv_(argv + 1, argv + std::max(argc, 1)) {}

  ParsedCommandLine Read() {
    // The index moves on before the word is read, so an option that needs an argument finds it at
    // argv_[next_].
    for (next_ = 0; next_ < argv_.size() && !error_ && !ended_;) {
      ReadWord(argv_[next_++]);
    }
    // Skipped after --help or --version, so these are answered even when the options before them
    // do not go together.
    if (!error_ && !ended_) CheckMode();
    if (!error_) return options_;
    // A refused line is still answered in JSON when it asks for it; what
    // was not read is taken word by word.
    if (std::find(argv_.begin() + static_cast<ptrdiff_t>(next_), argv_.end(), "--json") !=
        argv_.end()) {
      options_.json = true;
    }
    // Copied after the search for --json above, so that the error carries the final `json`
    // setting.
    error_->read = options_;
    return Failure(*std::move(error_));
  }

 private:
  void ReadWord(std::string_view word) {
    // After "--" every word comes here, so "-- /t" still turns the trace on, while "-- -d" is
    // refused as an unexpected argument.
    if (options_ended_ || word == "-" || !word.starts_with('-')) return ReadOperand(word);
    if (word == "--") {
      options_ended_ = true;
    } else if (word.starts_with("--")) {
      ReadLong(word.substr(2));
    } else {
      ReadShortBundle(word);
    }
  }

  // A word that is no option: one of the dialogue's switches, or refused.
  void ReadOperand(std::string_view word) {
    // A switch takes the same way through Apply as an option, with an empty argument and itself as
    // the name for messages.
    for (const SwitchEntry& entry : kSwitches) {
      if (word == entry.word) return Apply({entry.id, std::string(word), {}});
    }
    if (word.starts_with('/')) return FailOfForm("unknown switch " + QuotedArgument(word));
    FailOfForm("unexpected argument " + QuotedArgument(word));
  }

  // `text` is the word without its "--".
  void ReadLong(std::string_view text) {
    // The first equals sign ends the name: "value=A=2" gives the name "value" and the argument
    // "A=2". Without one, `equals` is npos and substr takes the whole text.
    const size_t equals = text.find('=');
    const std::string_view typed = text.substr(0, equals);
    const OptionEntry* entry = LongOption(typed);
    if (entry == nullptr) return;
    // The full name from the table, so messages about --equ speak of --equation.
    const std::string name = "--" + std::string(entry->long_name);
    if (equals != std::string_view::npos) {
      if (entry->takes == Takes::kNothing) return FailOfForm("option " + name + " takes no argument");
      // An attached argument is not tested for a leading minus sign, so --unknown=-X gets past
      // this point where "--unknown -X" does not.
      return Apply({entry->id, name, text.substr(equals + 1)});
    }
    ReadWithArgument(*entry, name);
  }

  // The option that `typed` names in full, or else the one it begins;
  // nothing, with the error, when it names none or begins several.
  const OptionEntry* LongOption(std::string_view typed) {
    std::vector<const OptionEntry*> begun;
    for (const OptionEntry& entry : kOptions) {
      // A full match returns at once, so a name that is also the start of a longer one could still
      // be given.
      if (entry.long_name == typed) return &entry;
      // Every name starts with the empty string, so without the first test "--=5" would be called
      // ambiguous instead of unknown.
      if (!typed.empty() && entry.long_name.starts_with(typed)) begun.push_back(&entry);
    }
    if (begun.size() == 1) return begun.front();
    const std::string shown = QuotedArgument("--" + std::string(typed));
    if (begun.empty()) {
      FailOfForm("unknown option " + shown);
      return nullptr;
    }
    std::string names;
    for (const OptionEntry* entry : begun) {
      names += (names.empty() ? "--" : ", --") + std::string(entry->long_name);
    }
    FailOfForm("option " + shown + " is ambiguous: " + names);
    return nullptr;
  }

  // -dav, -vA=2, -e X=1: letters without an argument, and the last may
  // take the rest of the word or the next one.
  void ReadShortBundle(std::string_view word) {
    // Starts behind the minus sign. The tests of error_ and ended_ stop within the word too: in
    // -hx the h ends the reading, and x is not looked at.
    for (size_t at = 1; at < word.size() && !error_ && !ended_; ++at) {
      const OptionEntry* entry = ShortOption(word[at]);
      if (entry == nullptr) {
        const std::string option = "-" + std::string(1, word[at]);
        const std::string in_word = word.size() > 2 ? " in " + QuotedArgument(word) : "";
        return FailOfForm("unknown option " + QuotedArgument(option) + in_word);
      }
      const std::string name = "-" + std::string(1, entry->short_name);
      // The rest of the word is the argument even if it consists of option letters: -ud gives the
      // unknown "d" and does not ask for the default search.
      if (entry->takes != Takes::kNothing && at + 1 < word.size()) {
        return Apply({entry->id, name, word.substr(at + 1)});
      }
      // An option that takes an argument gets here only as the last letter, so it may use the next
      // word; one that takes none lets the loop go on.
      ReadWithArgument(*entry, name);
    }
  }

  static const OptionEntry* ShortOption(char letter) {
    for (const OptionEntry& entry : kOptions) {
      // Rows without a short name hold '\0', which must not count as a letter that can be matched.
      if (entry.short_name != '\0' && entry.short_name == letter) return &entry;
    }
    return nullptr;
  }

  // The option given without an attached argument: its argument, if it
  // takes one, is the next word.
  void ReadWithArgument(const OptionEntry& entry, const std::string& name) {
    if (entry.takes == Takes::kNothing) return Apply({entry.id, name, {}});
    // The caller has already moved next_ past the option itself, so equality means that no word is
    // left.
    if (next_ == argv_.size()) return FailOfForm("option " + name + " needs an argument");
    const std::string_view argument = argv_[next_];
    // "-u --json" is an option forgotten, not a name; no equation, range
    // or file name is taken that looks like a long option.
    const bool taken = !argument.starts_with('-') || argument == "-" ||
                       (entry.takes == Takes::kSignedWord && !argument.starts_with("--"));
    // "-r -5:5" is taken because a range may begin with a minus sign; "-u -d" is refused because a
    // name may not.
    if (!taken) {
      return FailOfForm("option " + name + " needs " + std::string(entry.argument) + ", not " +
                        QuotedArgument(argument));
    }
    // Moved on only once the argument is accepted. With "-u --json" the refused word therefore
    // stays unread, and the search in Read still finds it and sets `json`.
    ++next_;
    Apply({entry.id, name, argument});
  }

  // The cases that return leave out the note at the end, which marks an option as one that needs
  // -e or --batch.
  void Apply(const ReadOption& option) {
    CommandLineOptions& options = options_;
    switch (option.id) {
      case OptionId::kHelp:
      case OptionId::kVersion:
        options.action =
            option.id == OptionId::kVersion ? ProgramAction::kShowVersion : ProgramAction::kShowHelp;
        ended_ = true;
        return;
      case OptionId::kTrace:
      case OptionId::kSingleStep:
        // Once single-step is set it stays, so "/n /t" and "/t /n" give the same mode.
        if (options.trace_mode != TraceMode::kSingleStep) {
          options.trace_mode =
              option.id == OptionId::kTrace ? TraceMode::kTrace : TraceMode::kSingleStep;
        }
        return NoteFirst(first_dialogue_switch_, option.name);
      case OptionId::kGraph:
        options.graph = true;
        return NoteFirst(first_dialogue_switch_, option.name);
      case OptionId::kThorough:
        // Final for the dialogue only; with -e or --batch, CheckMode sets the search again. The
        // option belongs to both modes, so it is noted under neither.
        options.search = SearchKind::kThorough;
        return NoteFirst(thorough_switch_, option.name);
      case OptionId::kValue:
        // May be repeated, so it goes round NoteOnce; ReadValue itself refuses a second value for
        // the same name.
        ReadValue(option.argument);
        break;
      default:
        if (!NoteOnce(option)) return;
        ApplyOnce(option);
        break;
    }
    // These two choose the mode themselves. The others that get here, such as -v or --json, mean
    // nothing without one of them.
    if (option.id != OptionId::kEquation && option.id != OptionId::kBatch) {
      NoteFirst(first_one_shot_option_, option.name);
    }
  }

  // The options that may be given once.
  void ApplyOnce(const ReadOption& option) {
    CommandLineOptions& options = options_;
    switch (option.id) {
      case OptionId::kEquation:
        options.equation = option.argument;
        // Needed beside the text because -e "" is an equation given, though an empty one.
        options.has_equation = true;
        return NoteFirst(mode_option_, option.name);
      case OptionId::kBatch:
        options.batch_file = option.argument;
        return NoteFirst(mode_option_, option.name);
      case OptionId::kUnknown:
        return ReadUnknown(option.argument);
      case OptionId::kRange:
        return ReadRange(option.argument);
      case OptionId::kJson:
        options.json = true;
        return;
      case OptionId::kDefaultSearch:
        // Only the name is kept here. CheckMode compares it with the thorough switch, so -d and -a
        // conflict in either order.
        default_search_ = option.name;
        return;
      default:
        // Apply handles the other ids itself, so an id that gets here was added to the table
        // without a case.
        assert(false);
    }
  }

  // False, with the error, when the option was given before (by either
  // of its names).
  bool NoteOnce(const ReadOption& option) {
    // The message uses the later spelling: "-e X=1 --equation X=2" reports --equation. CheckMode
    // reads the same list to learn the mode.
    if (Seen(option.id)) {
      FailOfForm(option.name + " given twice");
      return false;
    }
    seen_.push_back(option.id);
    return true;
  }

  bool Seen(OptionId id) const { return std::find(seen_.begin(), seen_.end(), id) != seen_.end(); }

  void ReadValue(std::string_view argument) {
    const size_t equals = argument.find('=');
    // Refuses "=2", which has no name, and "A", which has no equals sign. Only the first sign
    // splits, so later ones stay in the value.
    if (equals == 0 || equals == std::string_view::npos) {
      return FailOfForm("-v needs NAME=VALUE, not " + QuotedArgument(argument));
    }
    GivenValue given;
    given.shown = "-v " + ShownArgument(argument);
    // Upper-cased before the comparison below, so that "-v a=1 -v A=2" is refused as a repeated
    // name.
    given.name = UpperString(argument.substr(0, equals));
    for (const GivenValue& earlier : options_.values) {
      if (earlier.name == given.name) {
        return FailOfForm("-v " + ShownArgument(given.name) + " given twice");
      }
    }
    const Result<Real> value = ConstantValue(argument.substr(equals + 1));
    // The form was right and only the value is bad, so the usage is not asked for.
    if (!value) return FailOfValue(given.shown + ": Number in Error: " + value.error());
    given.value = *value;
    options_.values.push_back(std::move(given));
  }

  void ReadUnknown(std::string_view name) { options_.unknown = UpperString(name); }

  void ReadRange(std::string_view argument) {
    const std::optional<SearchRange> range = RangeOf(argument, "-r " + ShownArgument(argument));
    // After a fault the range keeps its default, and error_ tells Read to stop.
    if (range) options_.range = *range;
  }

  // LOW:HIGH, or nothing with the error; `shown` names it in messages.
  std::optional<SearchRange> RangeOf(std::string_view argument, const std::string& shown) {
    // For "-5:5" the colon is at 2, so the ends are "-5" and "5". A missing or second colon is a
    // fault of form; an end without a value is a fault of value.
    const std::optional<size_t> colon = RangeColon(argument);
    if (!colon) {
      FailOfForm("-r needs LOW:HIGH, not " + QuotedArgument(argument));
      return std::nullopt;
    }
    const Result<SearchRange> range =
        ReadRangeEnds(argument.substr(0, *colon), argument.substr(*colon + 1));
    if (!range) {
      FailOfValue(shown + ": " + range.error());
      return std::nullopt;
    }
    return *range;
  }

  // An empty string means that none was given yet. Keeping the first name lets an error quote the
  // option as it was typed or, if it was shortened, in full.
  static void NoteFirst(std::string& first, const std::string& name) {
    if (first.empty()) first = name;
  }

  // The dialogue's switches and the one-shot modes' options do not mix.
  // With -e or --batch the search is the thorough one unless -d asks for
  // the default.
  void CheckMode() {
    CommandLineOptions& options = options_;
    const bool equation = Seen(OptionId::kEquation);
    const bool batch = Seen(OptionId::kBatch);
    // The action stays at its default, the dialogue. A line with only "-d" is refused here as "-d
    // needs -e or --batch".
    if (!equation && !batch) {
      if (!first_one_shot_option_.empty()) {
        FailOfForm(first_one_shot_option_ + " needs -e or --batch");
      }
      return;
    }
    if (equation && batch) return FailOfForm("-e and --batch do not go together");
    // Set before the checks that follow, so the options sent along with their errors already name
    // the mode.
    options.action = equation ? ProgramAction::kSolveOnce : ProgramAction::kBatch;
    // With -e the equation says it, where it has PI; a batch says it once.
    for (const GivenValue& value : options.values) {
      if (batch && value.name == kPiName) {
        return FailOfValue(value.shown + ": " + std::string(kPiHasItsValue));
      }
    }
    if (!first_dialogue_switch_.empty()) {
      return FailOfForm(first_dialogue_switch_ + " works in the dialogue only, not with " +
                        mode_option_);
    }
    if (!default_search_.empty() && !thorough_switch_.empty()) {
      return FailOfForm(default_search_ + " and " + thorough_switch_ +
                        " ask for different searches");
    }
    // Overwrites what Apply set. Without -d or -a this gives the thorough search, although the
    // field's default is the other one.
    options.search = default_search_.empty() ? SearchKind::kThorough : SearchKind::kDefault;
  }

  // Leaves the options in the error empty, since Read fills them in just before it returns.
  void FailOfForm(std::string message) {
    error_ = CommandLineError{std::move(message), true, {}};
  }
  void FailOfValue(std::string message) {
    error_ = CommandLineError{std::move(message), false, {}};
  }

  // Views into the caller's strings, which must therefore outlive the reader.
  std::vector<std::string_view> argv_;
  // The first word not yet used, as an option or as an argument.
  size_t next_ = 0;
  bool options_ended_ = false;  // after "--"
  bool ended_ = false;          // --help or --version was read
  CommandLineOptions options_;
  std::optional<CommandLineError> error_;  // the fault that ended the reading, if one did
  std::vector<OptionId> seen_;  // the options that may be given once
  std::string first_dialogue_switch_;
  std::string first_one_shot_option_;
  std::string mode_option_;      // -e, --equation or --batch, as given
  std::string thorough_switch_;  // /a, -a or --thorough, whichever came first
  std::string default_search_;   // -d or --default-search
};

}  // namespace

// Both ends are evaluated before either is checked; if both fail, the error tells of LOW.
Result<SearchRange> ReadRangeEnds(std::string_view low, std::string_view high) {
  const Result<Real> low_end = ConstantValue(low);
  const Result<Real> high_end = ConstantValue(high);
  if (!low_end) return Failure("Amount is not a valid Number: LOW: " + low_end.error());
  if (!high_end) return Failure("Amount is not a valid Number: HIGH: " + high_end.error());
  return SearchRange{*low_end, *high_end};
}

// A new reader for each call, so nothing carries over from one command line to another.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  return CommandLineReader(argc, argv).Read();
}

std::string_view UsageText() { return kUsage; }

std::string HelpText() {
  return "tarnwhistle - General Purpose Equation Solver\n\n" + std::string(kUsage) +
         std::string(kHelpBody);
}

std::string VersionText() {
  return "tarnwhistle " + std::string(kVersion) + "\n" +
         "Copyright (c) The Tarnwhistle developers\n"
         "Licence: MIT (see the LICENSE file). This is free software: you may use,\n"
         "change and pass it on; it comes with no warranty.\n";
}

// Adds the line end itself, so the message should come without one.
std::string ErrorLine(std::string_view message) {
  return "tarnwhistle: " + std::string(message) + "\n";
}

}  // namespace tarnwhistle
