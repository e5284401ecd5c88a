#include "main/one_shot/solve_once.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "evaluator/near_zero.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "main/end_message.h"
#include "main/one_shot/json_text.h"
#include "main/root_kind_text.h"
#include "main/search_ending.h"
#include "main/shown_argument.h"
#include "numbers/real_text.h"
#include "numbers/result.h"
#include "solver/search.h"

namespace tarnwhistle {
namespace {

struct Root {
  Real value;
  Real uncertainty;  // 0 for a root pinned to the precision of the Reals
  // What the thorough search proved of it; none from the default search.
  std::optional<RootKind> kind;
  bool unique = false;
};

// What a search gave, in the terms of both written forms.
struct Answer {
  std::string_view status;  // as --json names it
  int exit_status = kSolutionsFound;
  std::vector<Root> roots;  // in increasing order
  std::optional<SearchRange> holds;  // where the equation holds, if it does
  std::vector<SearchRange> undecided;  // the lowest stretches left undecided
  std::string reason;  // with an incomplete search or `holds`: standard error's line
  // The thorough search's proof of its list: "complete" or "undecided";
  // none from -d, nor where the equation holds on an interval.
  std::string_view proof;
};

// The scientific form without the blank that stands for a plus sign, and
// the uncertainty after it where it has one: the solution stays the line's
// first word, so that a script that reads it still works.
std::string SolutionLine(const Root& root) {
  std::string text = ScientificSolutionText(root.value, root.uncertainty);
  if (root.kind) text += RootKindSuffix(*root.kind);
  return text;
}

std::string JsonRange(const SearchRange& range) {
  return JsonObject().AddNumber("low", range.low).AddNumber("high", range.high).Text();
}

std::string JsonRoots(const std::vector<Root>& roots) {
  std::vector<std::string> items;
  for (const Root& root : roots) {
    JsonObject item;
    item.AddNumber("value", root.value);
    if (root.uncertainty != Real()) item.AddNumber("uncertainty", root.uncertainty);
    if (root.kind) item.AddString("kind", RootKindName(*root.kind));
    if (root.unique) item.Add("unique", "true");
    items.push_back(item.Text());
  }
  return JsonArray(items);
}

// A refusal or a failure: `message` on standard error (with `usage` after
// it), and as JSON's error object when asked for.
OneShotResult Failed(const CommandLineOptions& options, int status, std::string_view message,
                     std::string_view usage = {}) {
  OneShotResult result{status, "", ErrorLine(message) + std::string(usage)};
  if (options.json) {
    JsonObject json = JsonAnswerHead(options);
    json.AddString("status", "error");
    if (options.has_equation) {
      json.AddString("equation", options.equation);
    } else {
      json.Add("equation", "null");
    }
    json.AddString("message", message).Add("exit", std::to_string(status));
    result.output = json.Text() + "\n";
  }
  return result;
}

// The search's own lines (the progress line and its messages) are written
// to a screen that nobody sees; standard output gets the solutions alone.
class OneShot {
 public:
  explicit OneShot(const CommandLineOptions& options)
      : options_(options), tracer_(screen_, TraceMode::kOff) {}

  OneShotResult Solve() {
    Result<void> ready = Compile();
    if (ready) ready = GiveValues();
    if (ready) ready = TakeUnknown();
    if (!ready) return Failed(options_, kUsageError, ready.error(), hint_);
    const Answer answer = Search();
    return options_.json ? JsonForm(answer) : PlainForm(answer);
  }

 private:
  // Each step before the search gives Ok when the run may go on, or why
  // it is refused.
  Result<void> Compile() {
    if (options_.equation.size() > Console::kLineCapacity) {
      return Failure("Equation longer than " + std::to_string(Console::kLineCapacity) +
                     " characters");
    }
    // The keyboard and plain input never pass one on; the compiler's
    // messages would carry it.
    if (HoldsControl(options_.equation)) {
      return Failure("Equation holds a control character");
    }
    LongString equation(options_.equation);
    const auto compiled = MakeExpression(equation, rpn_, variables_, tracer_);
    if (compiled) return Ok();
    const LongString& message = compiled.error().message;
    if (auto hint = CompileHint(message.view(), options_.equation)) hint_ = ErrorLine(*hint);
    return Failure(message.str());
  }

  Result<void> GiveValues() {
    for (const GivenValue& given : options_.values) {
      const std::optional<int> entry = EntryNamed(given.name);
      if (!entry && given.shared) continue;
      if (!entry) return Failure(given.shown + ": " + NotInEquation(given.name));
      if (given.name == kPiName) return Failure(given.shown + ": " + std::string(kPiHasItsValue));
      variables_.Entry(*entry).value = given.value;
      has_value_[static_cast<size_t>(*entry - 1)] = true;
    }
    GivePiItsValue(variables_);
    return Ok();
  }

  // The unknown is -u's variable, or the one left without a value.
  Result<void> TakeUnknown() {
    std::vector<int> left;
    for (int entry = 1; entry <= VariableCount(variables_); ++entry) {
      const bool given = has_value_[static_cast<size_t>(entry - 1)];
      if (!given && !IsConstantPi(variables_, entry)) left.push_back(entry);
    }
    int unknown = 0;
    if (!options_.unknown.empty()) {
      const std::string& name = options_.unknown;
      const std::string shown = ShownArgument(name);
      const std::string origin = options_.unknown_shown + " " + shown + ": ";
      const std::optional<int> named = EntryNamed(name);
      if (!named) return Failure(origin + NotInEquation(name));
      unknown = *named;
      if (std::find(left.begin(), left.end(), unknown) == left.end()) {
        return Failure(origin +
                       (name == kPiName ? std::string(kPiHasItsValue) : shown + HasAValue()));
      }
      std::erase(left, unknown);
      if (const auto counted = CheckUnknownCount(static_cast<int>(left.size()) + 1); !counted) {
        return Failure(std::string(counted.error()) + ": give " + JoinedNames(left) + " a value " +
                       ValueWay());
      }
    } else if (const auto counted = CheckUnknownCount(static_cast<int>(left.size())); !counted) {
      const std::string error(counted.error());
      if (left.empty()) return Failure(error + ": every one has a value");
      return Failure(error + ": " + JoinedNames(left) +
                     " have no value; give all but one of them a value " + ValueWay());
    } else {
      unknown = left.front();
    }
    unknown_ = static_cast<int16_t>(unknown);
    variables_.Entry(unknown).value = Real();
    return Ok();
  }

  Answer Search() const {
    const SearchResult result =
        SearchForSolutions(options_.search, Problem(rpn_, variables_, unknown_, options_.range),
                           tracer_);
    const SearchEnding ending = EndingOf(result);
    Answer answer;
    answer.roots = SortedRoots(result.solutions);
    answer.reason = ending.reason;
    if (options_.search != SearchKind::kDefault && result.proof.checked) {
      answer.proof = result.proof.Proven() ? "complete" : "undecided";
    }
    switch (ending.verdict) {
      case SearchEnding::Verdict::kComplete:
        answer.status = answer.roots.empty() ? "none" : "solved";
        answer.exit_status = answer.roots.empty() ? kNoSolutions : kSolutionsFound;
        break;
      case SearchEnding::Verdict::kIncomplete:
        answer.status = "incomplete";
        answer.exit_status = kSearchIncomplete;
        break;
      case SearchEnding::Verdict::kHolds:
        answer.status = "holds";
        answer.exit_status = kEquationHolds;
        answer.holds = result.holds;
        break;
      case SearchEnding::Verdict::kUndecided: {
        answer.status = "undecided";
        answer.exit_status = kUndecided;
        const RangeProof& proof = result.proof;
        answer.undecided.assign(proof.stretches.begin(), proof.stretches.begin() + proof.Shown());
        break;
      }
    }
    return answer;
  }

  // The default search evaluates an unknown within 1E-6 of 0 as 0, so a
  // root it finds there is 0.
  std::vector<Root> SortedRoots(const SolutionList& solutions) const {
    std::vector<Root> roots;
    for (int number = 1; number <= solutions.count; ++number) {
      Root root{solutions.Solution(number), solutions.Uncertainty(number), std::nullopt, false};
      if (options_.search == SearchKind::kDefault) {
        root.value = EvaluatedUnknown(root.value);
      } else {
        root.kind = solutions.Kind(number);
        root.unique = solutions.Unique(number);
      }
      roots.push_back(root);
    }
    std::sort(roots.begin(), roots.end(),
              [](const Root& a, const Root& b) { return a.value < b.value; });
    return roots;
  }

  static OneShotResult PlainForm(const Answer& answer) {
    OneShotResult result{answer.exit_status, "", ""};
    for (const Root& root : answer.roots) result.output += SolutionLine(root) + "\n";
    if (!answer.reason.empty()) result.errors = ErrorLine(answer.reason);
    return result;
  }

  OneShotResult JsonForm(const Answer& answer) const {
    JsonObject json = JsonAnswerHead(options_);
    json.AddString("equation", options_.equation)
        .AddString("unknown", variables_.Entry(unknown_).name.view())
        .Add("range", JsonRange(options_.range))
        .AddString("status", answer.status)
        .Add("roots", JsonRoots(answer.roots));
    if (!answer.proof.empty()) json.AddString("proof", answer.proof);
    if (answer.holds) {
      json.Add("holds", JsonRange(*answer.holds));
    } else if (!answer.undecided.empty()) {
      std::vector<std::string> stretches;
      for (const SearchRange& stretch : answer.undecided) stretches.push_back(JsonRange(stretch));
      json.Add("undecided", JsonArray(stretches)).AddString("reason", answer.reason);
    } else if (!answer.reason.empty()) {
      json.AddString("reason", answer.reason);
    }
    return {answer.exit_status, json.Text() + "\n", ""};
  }

  // The entry holding `name`, if one does.
  std::optional<int> EntryNamed(std::string_view name) const {
    for (int entry = 1; entry <= VariableCount(variables_); ++entry) {
      if (variables_.Entry(entry).name == name) return entry;
    }
    return std::nullopt;
  }

  // "A", "A and B", "A, B and C".
  std::string JoinedNames(const std::vector<int>& entries) const {
    std::string names;
    for (const int entry : entries) {
      if (!names.empty()) names += entry == entries.back() ? " and " : ", ";
      names += variables_.Entry(entry).name.view();
    }
    return names;
  }

  // Why a variable with a value cannot be the unknown.
  std::string HasAValue() const {
    return options_.batch_line > 0 ? " has a value" : " has a value from -v";
  }

  // Where a value may come from.
  std::string ValueWay() const {
    return options_.batch_line > 0 ? "in \"values\" or with -v" : "with -v";
  }

  static std::string NotInEquation(std::string_view name) {
    return "no variable " + ShownArgument(name) + " in the equation";
  }

  const CommandLineOptions& options_;
  NullConsole screen_;
  const Tracer tracer_;
  RpnExpression rpn_;
  VariableTable variables_;
  std::string hint_;  // standard error's line under a compile error, if any
  std::array<bool, VariableTable::kEntries> has_value_ = {};
  int16_t unknown_ = 0;
};

}  // namespace

JsonObject JsonAnswerHead(const CommandLineOptions& options) {
  JsonObject json;
  json.Add("version", std::to_string(kJsonVersion));
  if (options.batch_line > 0) json.Add("line", std::to_string(options.batch_line));
  return json;
}

OneShotResult SolveOnce(const CommandLineOptions& options) { return OneShot(options).Solve(); }

OneShotResult RefusedCommandLine(const CommandLineError& error) {
  return Failed(error.read, kUsageError, error.message, error.usage_follows ? UsageText() : "");
}

OneShotResult RefusedProblem(const CommandLineOptions& options, std::string_view message) {
  return Failed(options, kUsageError, message);
}

OneShotResult RunTimeFailure(const CommandLineOptions& options, int error_number) {
  return Failed(options, error_number, EndReason(error_number));
}

}  // namespace tarnwhistle
