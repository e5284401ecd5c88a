/*
 * Answers batch input line by line: BatchRun joins the pieces it is fed into lines, and a
 * ProblemReader made for each nonblank line turns its JSON into the options that SolveOnce takes.
 * Two kinds of trouble stay apart all the way: a fault means the line is no problem and changes
 * the run's status, while a refusal means a value in it cannot be used and leaves the status
 * alone. Pieces must come in input order, with End after the last, because the unfinished line and
 * the line count carry over between calls.
 */
#include "main/one_shot/batch_mode.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "main/constant_value.h"
#include "main/one_shot/json_reader.h"
#include "main/one_shot/solve_once.h"
#include "main/shown_argument.h"
#include "main/upper_string.h"
#include "numbers/result.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

using Kind = JsonValue::Kind;

// ReadMember checks a key against this list first, and its last branch takes whatever is left for
// "search"; a name added here needs a branch of its own there.
constexpr std::string_view kMembers[] = {"equation", "values", "unknown", "range", "search"};

// Why a line's problem is not searched: the line is no problem (a fault
// of the batch), or a problem that was read has a value that has none.
// The options, as far as they were read, give the answer its equation and
// line.
struct ProblemRefusal {
  std::string message;
  bool no_problem = false;
  CommandLineOptions read;
};

bool IsNumberOrText(const JsonValue& value) {
  return value.kind == Kind::kNumber || value.kind == Kind::kString;
}

// Good for one Read, which moves the options out with its result. The shared options are held by
// reference and must outlive the reader.
class ProblemReader {
 public:
  // The shared search, unknown and range are copied as defaults for the members to overwrite. The
  // shared values wait for AddShared, which must first know what the problem gives itself.
  ProblemReader(const CommandLineOptions& shared, int64_t line) : shared_(shared) {
    CommandLineOptions& options = options_;
    options.action = ProgramAction::kSolveOnce;
    options.json = true;
    options.search = shared.search;
    options.unknown = shared.unknown;
    options.range = shared.range;
    options.batch_line = line;
  }

  // The line's problem as options for SolveOnce, or why it is not searched.
  Result<CommandLineOptions, ProblemRefusal> Read(std::string_view line) {
    const Result<JsonValue> json = ReadJson(line);
    if (!json) return Faulty("not JSON: " + json.error());
    if (json->kind != Kind::kObject) return Faulty("a problem is a JSON object");
    const JsonValue& problem = *json;
    // The equation first, so that every later fault names it.
    for (size_t k = 0; k < problem.keys.size(); ++k) {
      if (problem.keys[k] == "equation" && problem.items[k].kind == Kind::kString) {
        options_.equation = problem.items[k].text;
        options_.has_equation = true;
      }
    }
    for (size_t k = 0; k < problem.keys.size() && !fault_; ++k) {
      ReadMember(problem.keys, k, problem.items[k]);
    }
    if (!fault_ && !options_.has_equation) return Faulty("no \"equation\"");
    AddShared(shared_.values);
    // The fault is looked at first: reading goes on after a refusal, so a line can have both, and
    // then it counts as no problem.
    if (fault_) return Refused(std::move(*fault_), true);
    if (refusal_) return Refused(std::move(*refusal_), false);
    return std::move(options_);
  }

 private:
  void ReadMember(const std::vector<std::string>& keys, size_t k, const JsonValue& value) {
    const std::string& key = keys[k];
    const std::string shown = JsonString(key);
    if (std::find(std::begin(kMembers), std::end(kMembers), key) == std::end(kMembers)) {
      return Fault("unknown member " + shown);
    }
    // Only the keys before k are searched, so the second of two equal keys raises the fault.
    if (std::find(keys.begin(), keys.begin() + static_cast<ptrdiff_t>(k), key) !=
        keys.begin() + static_cast<ptrdiff_t>(k)) {
      return Fault(shown + " given twice");
    }
    if (key == "equation") {
      if (value.kind != Kind::kString) Fault("\"equation\" is a string");
    } else if (key == "values") {
      ReadValues(value);
    } else if (key == "unknown") {
      if (value.kind != Kind::kString) return Fault("\"unknown\" is a string");
      options_.unknown = UpperString(value.text);
      // Besides naming the source in messages, this marks the unknown as the problem's own:
      // AddShared takes any text but "-u" that way.
      options_.unknown_shown = "unknown";
    } else if (key == "range") {
      ReadRange(value);
    } else {
      ReadSearch(value);
    }
  }

  void ReadValues(const JsonValue& values) {
    if (values.kind != Kind::kObject) return Fault("\"values\" is an object");
    std::vector<GivenValue>& given = options_.values;
    for (size_t k = 0; k < values.keys.size(); ++k) {
      const JsonValue& value = values.items[k];
      const std::string name = UpperString(values.keys[k]);
      const std::string shown = "values." + ShownArgument(values.keys[k]);
      if (!IsNumberOrText(value)) return Fault(shown + " is a number or a string");
      if (name.empty()) return Fault("a value without a name");
      for (const GivenValue& earlier : given) {
        if (earlier.name == name) return Fault("values." + ShownArgument(name) + " given twice");
      }
      // The text is the number as written or the string's characters, so 2 and "2*PI" take the
      // same path.
      const Result<Real> reading = ConstantValue(value.text);
      if (!reading) {
        Refuse(shown + ": Number in Error: " + reading.error());
        // The later values are still read, since one of them may hold a fault, which outranks this
        // refusal.
        continue;
      }
      given.push_back({shown, name, *reading, false});
    }
  }

  void ReadRange(const JsonValue& range) {
    // The kind and the size are tested before the items are indexed; an array of one item would
    // otherwise be read past its end.
    if (range.kind != Kind::kArray || range.items.size() != 2 ||
        !IsNumberOrText(range.items[0]) || !IsNumberOrText(range.items[1])) {
      return Fault("\"range\" is [LOW, HIGH], each a number or a string");
    }
    const Result<SearchRange> reading = ReadRangeEnds(range.items[0].text, range.items[1].text);
    if (!reading) return Refuse("range: " + reading.error());
    options_.range = *reading;
  }

  void ReadSearch(const JsonValue& search) {
    if (search.kind == Kind::kString && search.text == "thorough") {
      options_.search = SearchKind::kThorough;
    } else if (search.kind == Kind::kString && search.text == "default") {
      options_.search = SearchKind::kDefault;
    } else {
      Fault("\"search\" is \"thorough\" or \"default\"");
    }
  }

  // The shared values that the problem neither gives nor solves for.
  void AddShared(const std::vector<GivenValue>& shared) {
    CommandLineOptions& options = options_;
    // Values appended below lie beyond this count, so a shared value is compared with the
    // problem's own alone.
    const size_t own = options.values.size();
    for (const GivenValue& value : shared) {
      // Taken anew on each turn, because push_back may move the vector's storage.
      const auto first = options.values.begin();
      const auto given_here = std::find_if(first, first + static_cast<ptrdiff_t>(own),
                                           [&](const GivenValue& v) { return v.name == value.name; });
      // With A shared, a problem whose own unknown is A drops the shared value; an unknown that
      // came from -u does not drop it.
      const bool own_unknown = options.unknown_shown != "-u" && options.unknown == value.name;
      if (given_here != first + static_cast<ptrdiff_t>(own) || own_unknown) continue;
      options.values.push_back(value);
      // The mark lets the solver pass over a value whose name the equation lacks; without it the
      // problem would be refused.
      options.values.back().shared = true;
    }
  }

  Failure<ProblemRefusal> Faulty(std::string fault) { return Refused(std::move(fault), true); }
  Failure<ProblemRefusal> Refused(std::string message, bool no_problem) {
    // Moves options_ away, so this has to be the last step of a Read.
    return Failure(ProblemRefusal{std::move(message), no_problem, std::move(options_)});
  }
  // The first of each is kept.
  void Fault(std::string fault) {
    if (!fault_) fault_ = std::move(fault);
  }
  void Refuse(std::string refusal) {
    if (!refusal_) refusal_ = std::move(refusal);
  }

  const CommandLineOptions& shared_;
  CommandLineOptions options_;
  std::optional<std::string> fault_;    // why the line is no problem, if it is none
  std::optional<std::string> refusal_;  // why the problem is not searched, if it is not
};

}  // namespace

std::string BatchRun::Add(std::string_view bytes) {
  pending_ += bytes;
  std::string answers;
  size_t start = 0;
  // "ab\ncd" answers "ab", moves start to 3 and leaves "cd" pending for the next call.
  for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
    answers += AnswerLine(std::string_view(pending_).substr(start, end - start));
  }
  // Erased only after the loop, since the views handed to AnswerLine point into pending_.
  pending_.erase(0, start);
  return answers;
}

std::string BatchRun::End() {
  if (pending_.empty()) return "";
  const std::string last = std::exchange(pending_, "");
  return AnswerLine(last);
}

std::string BatchRun::AnswerLine(std::string_view line) {
  ++line_;
  // Otherwise an empty line ended by CR LF would fail the blank test and be answered as faulty
  // JSON.
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find_first_not_of(" \t") == std::string_view::npos) return "";
  const auto problem = ProblemReader(shared_, line_).Read(line);
  if (!problem) {
    const ProblemRefusal& refusal = problem.error();
    if (refusal.no_problem) status_ = kUsageError;
    return RefusedProblem(refusal.read, refusal.message).output;
  }
  // A RunError is turned into this line's answer, so the next lines still get theirs; a UserBreak
  // is not caught here.
  try {
    return SolveOnce(*problem).output;
  } catch (const RunError& raised) {
    return RunTimeFailure(*problem, raised.number).output;
  }
}

}  // namespace tarnwhistle
