#ifndef TARNWHISTLE_TESTS_SOLVER_SOLVER_HARNESS_H_
#define TARNWHISTLE_TESTS_SOLVER_SOLVER_HARNESS_H_

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/make_expression.h"
#include "compiler/rpn_expression.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "numbers/decimal.h"
#include "solver/sampled/sampled_search.h"
#include "solver/search.h"
#include "support/memory_console.h"
#include "support/rpn_items.h"

namespace tarnwhistle {

// The one way into a context's samples, for tests of FindCritical on
// hand-made samples; sample kSamples + 1 is the top end.
class SolverContextTestPeer {
 public:
  static SamplePoint& Sample(SampledSearch& context, int number) {
    return number == SampledSearch::kSamples + 1 ? context.top_end_ : context.MutablePoint(number);
  }
};

namespace testing {

using test_support::Fn;
using test_support::Num;
using test_support::Op;
using test_support::R;
using test_support::Rpn;
using test_support::Var;

// X^2-2=0 as compiled: X 2 ^ 2 ! + 0 ! +
inline RpnExpression SquareMinusTwo() {
  return Rpn({Var(1), Num("2"), Op(kPower), Num("2"), Op(kNegate), Op(kAdd), Num("0"),
              Op(kNegate), Op(kAdd)});
}

// X - c, as the compiler writes a subtraction: X c ! +
inline RpnExpression XMinus(std::string_view c) {
  return Rpn({Var(1), Num(c), Op(kNegate), Op(kAdd)});
}

// The whole /t transcript of the `kind` search for `equation`, compiled
// without a trace, its first variable the unknown, from `low` to `high`.
inline std::string TraceOfSearch(SearchKind kind, const char* equation, const char* low,
                                 const char* high) {
  NullConsole quiet_console;
  LongString text(equation);
  RpnExpression rpn;
  VariableTable variables;
  if (!MakeExpression(text, rpn, variables, Tracer(quiet_console, TraceMode::kOff))) {
    return "does not compile";
  }
  MemoryConsole console;
  SearchForSolutions(kind, Problem(rpn, variables, 1, {*DecimalValue(low), *DecimalValue(high)}),
                     Tracer(console, TraceMode::kTrace));
  return console.transcript();
}

// A Fine record, from its ends' texts.
inline CriticalRecord Record(const char* low_x, const char* high_x, const char* low_y,
                             const char* high_y, const char* low_slope, const char* high_slope) {
  return {R(low_x), R(high_x), R(low_y), R(high_y), R(low_slope), R(high_slope),
          CriticalStatus::kFine};
}

// One equation in the unknown X, with a console to watch and a context
// whose steps a test can run one by one.
class SolverHarness {
 public:
  explicit SolverHarness(const RpnExpression& rpn, std::string_view low, std::string_view high,
                         std::string_view trace_switch = "")
      : tracer_(console_, TraceModeOf(trace_switch)) {
    variables_.Entry(1).name = "X";
    context_ = std::make_unique<SampledSearch>(
        Problem(rpn, variables_, 1, SearchRange{R(low), R(high)}), solutions_, tracer_);
  }

  SampledSearch& context() { return *context_; }
  const SolutionList& solutions() const { return solutions_; }
  const std::string& transcript() const { return console_.transcript(); }

  std::vector<double> SolutionValues() const {
    std::vector<double> values;
    for (int i = 1; i <= solutions_.count; ++i) values.push_back(solutions_.Solution(i).ToDouble());
    return values;
  }

  // The transcript cut into lines.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string line;
    for (char c : transcript()) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line += c;
      }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

 private:
  MemoryConsole console_;
  Tracer tracer_;
  VariableTable variables_;
  SolutionList solutions_;
  std::unique_ptr<SampledSearch> context_;
};

}  // namespace testing
}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_SOLVER_SOLVER_HARNESS_H_
