// One whole search per iteration, against the same number of evaluations
// of the equation alone: the difference is the root finder's own work.
// Replayed independently, the evaluations overlap in the processor, which
// the search's own cannot all do: Newton and BinSearch wait for each value
// before they choose the next. The dependency-shaped replay keeps that
// order (the 50 samples of a pass independent, every other evaluation
// waiting on the one before) and is the baseline for the search's overhead.
// The thorough search (/a) runs on the same equations.
#include <benchmark/benchmark.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <vector>

#include "evaluator/calc_point.h"
#include "evaluator/compiled_expression.h"
#include "interface/console.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "missing_peers.h"
#include "solver/solve_rpn_expression.h"
#include "solver/solver_context.h"
#include "solver/thorough_search.h"
#include "support/rpn_items.h"

namespace {

// Every allocation of the program is counted, so that a benchmark can show
// that a search makes none.
std::atomic<long> allocations{0};

}  // namespace

// Out of line, so that the compiler does not pair the malloc inside with
// the delete expressions it inlines.
[[gnu::noinline]] void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace tarnwhistle {
namespace {

using namespace test_support;  // NOLINT: the item builders read as items

struct Equation {
  RpnExpression rpn;
  SearchRange range;
};

// X^2-2=0 on -10 to 10: three candidates, two roots.
Equation SquareMinusTwo() {
  return {Rpn({Var(), Num("2"), Op(kPower), Num("2"), Op(kNegate), Op(kAdd), Num("0"),
               Op(kNegate), Op(kAdd)}),
          {R("-10"), R("10")}};
}

// SIN(2*X)=0 on -10 to 10: thirteen roots.
Equation ManyTrigonometricRoots() {
  return {Rpn({Num("2"), Var(), Op(kMultiply), Fn(kSin)}), {R("-10"), R("10")}};
}

// (...((X*0.5+X)*0.5+X)...)-1, 99 items: about 2X-1, one root at 0.5.
Equation NinetyNineItems() {
  std::vector<RpnItem> items = {Var()};
  for (int k = 0; k < 24; ++k) {
    for (const RpnItem& item : {Num("0.5"), Op(kMultiply), Var(), Op(kAdd)}) items.push_back(item);
  }
  items.push_back(Num("-1"));
  items.push_back(Op(kAdd));
  return {Rpn(items), {R("-10"), R("10")}};
}

// 2+SIN(100*X)=0 on -10 to 10: turns at nearly every fine sample, so the
// candidate list fills up and every slot is searched by halving.
Equation FullCandidateList() {
  return {Rpn({Num("2"), Num("100"), Var(), Op(kMultiply), Fn(kSin), Op(kAdd)}),
          {R("-10"), R("10")}};
}

// X^2-4E-18=0 on 0 to 1E-8: one root at 2E-9, below the near-zero band.
Equation TinyScale() {
  return {Rpn({Var(), Num("2"), Op(kPower), Num("4E-18"), Op(kNegate), Op(kAdd)}),
          {R("0"), R("1E-8")}};
}

// X^3-1E9*X+1=0 on -1E5 to 1E5: roots at -31622.8, 1E-9 and 31622.8.
Equation MixedScale() {
  return {Rpn({Var(), Num("3"), Op(kPower), Num("1E9"), Var(), Op(kMultiply), Op(kNegate),
               Op(kAdd), Num("1"), Op(kAdd)}),
          {R("-1E5"), R("1E5")}};
}

Equation ByIndex(int64_t index) {
  switch (index) {
    case 0: return SquareMinusTwo();
    case 1: return ManyTrigonometricRoots();
    case 2: return NinetyNineItems();
    case 3: return FullCandidateList();
    case 4: return TinyScale();
    default: return MixedScale();
  }
}

VariableTable Unknown() {
  VariableTable variables;
  variables.Entry(1).name = "X";
  return variables;
}

// The values of the unknown that one search evaluates the equation at,
// each marked whether it is one of a pass's samples, which do not wait on
// each other. A pass begins where its trace line is written.
struct TriedValue {
  Real x;
  bool sample;
};

// Keeps every value of the unknown that a search evaluates at.
class TriedValueList final : public TriedValueRecorder {
 public:
  void Tried(Real x) override { values.push_back(x); }
  std::vector<Real> values;
};

class PassMarkingConsole : public NullConsole {
 public:
  explicit PassMarkingConsole(const std::vector<Real>& tried) : tried_(tried) {}
  void Write(std::string_view text) override {
    if (text.starts_with("LoadPoints")) pass_starts.push_back(static_cast<int32_t>(tried_.size()));
  }
  std::vector<int32_t> pass_starts;

 private:
  const std::vector<Real>& tried_;
};

std::vector<TriedValue> TriedValues(const Equation& equation) {
  TriedValueList tried;
  PassMarkingConsole console(tried.values);
  const Tracer tracer(console, TraceSwitch("/t"));
  SolutionList solutions;
  SolverContext context(equation.rpn, Unknown(), 1, equation.range, solutions, tracer);
  context.RecordEvaluationsForBenchmark(tried);
  context.Run();
  std::vector<TriedValue> values;
  for (const Real x : tried.values) values.push_back({x, false});
  for (int32_t start : console.pass_starts) {
    for (int32_t i = start; i < start + SolverContext::kSamples; ++i) {
      values[static_cast<size_t>(i)].sample = true;
    }
  }
  return values;
}

void BM_Solve(benchmark::State& state) {
  NullConsole console;
  const Tracer tracer(console, TraceSwitch());
  const Equation equation = ByIndex(state.range(0));
  const VariableTable variables = Unknown();
  SolutionList solutions;
  for (auto _ : state) {
    solutions = SolveRpnExpression(equation.rpn, variables, 1, equation.range, tracer).solutions;
    benchmark::DoNotOptimize(solutions);
  }
  state.counters["evaluations"] = static_cast<double>(TriedValues(equation).size());
  state.counters["solutions"] = solutions.count;
}

// The same evaluations as one search, at the same values, through the
// expression compiled as a search compiles it, and nothing else.
void BM_CalcPointsAlone(benchmark::State& state) {
  const Equation equation = ByIndex(state.range(0));
  const std::vector<TriedValue> tried = TriedValues(equation);
  CompiledExpression compiled(equation.rpn, Unknown(), 1);
  for (auto _ : state) {
    for (const TriedValue& value : tried) {
      benchmark::DoNotOptimize(CalcPoint(compiled, value.x));
    }
  }
  state.counters["evaluations"] = static_cast<double>(tried.size());
}

// The same again, but an evaluation outside the sampling passes starts only
// when the one before has given its value: the value's bits, masked by a
// zero the compiler cannot see, are merged into the next x.
void BM_CalcPointsChained(benchmark::State& state) {
  const Equation equation = ByIndex(state.range(0));
  const std::vector<TriedValue> tried = TriedValues(equation);
  CompiledExpression compiled(equation.rpn, Unknown(), 1);
  uint64_t mask = 0;
  benchmark::DoNotOptimize(mask);
  for (auto _ : state) {
    Real last;
    for (const TriedValue& value : tried) {
      uint64_t bits = std::bit_cast<uint64_t>(value.x.ToDouble());
      if (!value.sample) bits |= std::bit_cast<uint64_t>(last.ToDouble()) & mask;
      last = CalcPoint(compiled, Real::FromExact(std::bit_cast<double>(bits))).value;
      benchmark::DoNotOptimize(last);
    }
  }
  state.counters["evaluations"] = static_cast<double>(tried.size());
}

// The thorough search on the same equations: its time, its evaluations and
// the allocations it makes per solve.
void BM_SolveThoroughly(benchmark::State& state) {
  NullConsole console;
  const Tracer tracer(console, TraceSwitch());
  const Equation equation = ByIndex(state.range(0));
  const VariableTable variables = Unknown();
  SolutionList solutions;
  int32_t evaluations = 0;
  const long allocations_before = allocations.load();
  for (auto _ : state) {
    ThoroughSearch search(equation.rpn, variables, 1, equation.range, tracer);
    solutions = search.Run().solutions;
    evaluations = search.evaluations();
    benchmark::DoNotOptimize(solutions);
  }
  const double solves = static_cast<double>(state.iterations());
  state.counters["allocations"] = static_cast<double>(allocations.load() - allocations_before) / solves;
  state.counters["evaluations"] = evaluations;
  state.counters["solutions"] = solutions.count;
}

void Equations(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgName("equation");
  for (int i = 0; i < 6; ++i) benchmark->Arg(i);
}

BENCHMARK(BM_Solve)->Apply(Equations);
BENCHMARK(BM_CalcPointsAlone)->Apply(Equations);
BENCHMARK(BM_CalcPointsChained)->Apply(Equations);
BENCHMARK(BM_SolveThoroughly)->Apply(Equations);

}  // namespace
}  // namespace tarnwhistle

int main(int argc, char** argv) {
  tarnwhistle::SayMissingPeers(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
