// One whole search per iteration, against the same number of evaluations
// of the equation alone: the difference is the root finder's own work.
// Replayed independently, the evaluations overlap in the processor, which
// the search's own cannot all do: Newton and BinSearch wait for each value
// before they choose the next. The dependency-shaped replay keeps that
// order (the 50 samples of a pass independent, every other evaluation
// waiting on the one before) and is the baseline for the search's overhead.
// The thorough search (/a) runs on the same equations, beside two textbook
// drivers from other libraries as its peers: the equation at every sample
// of the thorough search's own table, then each bracket between neighbouring
// samples of opposite signs closed by GSL's Brent solver or Boost's TOMS 748,
// through the same evaluator and to the same width, two neighbouring Reals.
// They do none of the thorough search's other work (touching roots, edges,
// bands, refining the table): they show what plain bracketing costs.
//
// Every row reports the time per solve and the evaluations it made; each
// equation's rows are compared in the same run. An equation is a line of
// kEquations, written as a user would type it.
#include <unistd.h>

#include <benchmark/benchmark.h>

#ifdef TARNWHISTLE_HAVE_GSL
#include <gsl/gsl_errno.h>
#include <gsl/gsl_roots.h>
#endif
#ifdef TARNWHISTLE_HAVE_BOOST
#include <boost/math/tools/toms748_solve.hpp>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/make_expression.h"
#include "evaluator/compiled_expression.h"
#include "evaluator/point_value.h"
#include "interface/console.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "missing_peers.h"
#include "numbers/decimal.h"
#include "solver/sampled/sampled_search.h"
#include "solver/search.h"
#include "solver/thorough/sample_table.h"
#include "solver/thorough/thorough_function.h"
#include "solver/thorough/thorough_search.h"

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

// The equations, as a user types them, with the range of X searched and
// the value given to A where one is used (a constant in an equation has no
// negative exponent).
struct EquationText {
  const char* name;
  std::string text;
  const char* low;
  const char* high;
  const char* a = nullptr;
};

// (...((X*0.5+X)*0.5+X)...)=1, as long as the compiler takes (98 items):
// about 2X-1, one root near 0.5.
std::string LongExpression() {
  std::string text = "X";
  for (int k = 0; k < 16; ++k) text = "(" + text + ")*0.5+X";
  return text + "=1";
}

const EquationText kEquations[] = {
    {"SquareMinusTwo", "X^2-2=0", "-10", "10"},          // three candidates, two roots
    {"ManyTrigRoots", "SIN(2*X)=0", "-10", "10"},        // thirteen roots
    {"LongExpression", LongExpression(), "-10", "10"},
    // Turns at nearly every fine sample: the default search's candidate
    // list fills up and every slot is searched by halving.
    {"FullCandidateList", "2+SIN(100*X)=0", "-10", "10"},
    {"Exponential", "EXP(X)=5", "-10", "10"},
    {"Cubic", "X^3-X=0", "-10", "10"},
    {"TangentPoles", "TAN(X)=X", "-10", "10"},            // roots between poles
    {"LogDecades", "LNE(X)=1", "0.01", "100"},            // spans four decades
    {"CosineFixedPoint", "COS(X)=X", "-10", "10"},
    {"ThreeFactors", "(X-3)*(X+2.5)*(X-7.25)=0", "-10", "10"},
    {"TinyScale", "X^2=A", "0", "1E-8", "4E-18"},  // one root at 2E-9, below the near-zero band
    // Roots at -31622.8, 1E-9 and 31622.8.
    {"MixedScale", "X^3-1E9*X+1=0", "-1E5", "1E5"},
};

struct Equation {
  RpnExpression rpn;
  VariableTable variables;  // entry 1 the unknown X
  SearchRange range;
};

Equation Compiled(const EquationText& text) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  LongString line(text.text);
  Equation equation;
  if (const auto compiled = MakeExpression(line, equation.rpn, equation.variables, tracer);
      !compiled) {
    std::fprintf(stderr, "%s: %s\n", text.name, compiled.error().message.str().c_str());
    std::abort();
  }
  for (VariableEntry& entry : equation.variables.entries) {
    if (text.a != nullptr && entry.name == "A") entry.value = *DecimalValue(text.a);
  }
  equation.range = {*DecimalValue(text.low), *DecimalValue(text.high)};
  return equation;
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
  const Tracer tracer(console, TraceMode::kTrace);
  SolutionList solutions;
  SampledSearch context(Problem(equation.rpn, equation.variables, 1, equation.range), solutions,
                        tracer);
  context.RecordEvaluationsForBenchmark(tried);
  context.Run();
  std::vector<TriedValue> values;
  for (const Real x : tried.values) values.push_back({x, false});
  for (int32_t start : console.pass_starts) {
    for (int32_t i = start; i < start + SampledSearch::kSamples; ++i) {
      values[static_cast<size_t>(i)].sample = true;
    }
  }
  return values;
}

void BM_Solve(benchmark::State& state, const EquationText* text) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const Equation equation = Compiled(*text);
  SolutionList solutions;
  for (auto _ : state) {
    solutions = SolveRpnExpression(Problem(equation.rpn, equation.variables, 1, equation.range),
                                   tracer)
                    .solutions;
    benchmark::DoNotOptimize(solutions);
  }
  state.counters["evaluations"] = static_cast<double>(TriedValues(equation).size());
  state.counters["solutions"] = solutions.count;
}

// The same evaluations as one search, at the same values, through the
// expression compiled as a search compiles it, and nothing else.
void BM_CalcPointsAlone(benchmark::State& state, const EquationText* text) {
  const Equation equation = Compiled(*text);
  const std::vector<TriedValue> tried = TriedValues(equation);
  CompiledExpression compiled(equation.rpn, equation.variables, 1);
  for (auto _ : state) {
    for (const TriedValue& value : tried) {
      benchmark::DoNotOptimize(ValueByCompiledForm(compiled, value.x));
    }
  }
  state.counters["evaluations"] = static_cast<double>(tried.size());
}

// The same again, but an evaluation outside the sampling passes starts only
// when the one before has given its value: the value's bits, masked by a
// zero the compiler cannot see, are merged into the next x.
void BM_CalcPointsChained(benchmark::State& state, const EquationText* text) {
  const Equation equation = Compiled(*text);
  const std::vector<TriedValue> tried = TriedValues(equation);
  CompiledExpression compiled(equation.rpn, equation.variables, 1);
  uint64_t mask = 0;
  benchmark::DoNotOptimize(mask);
  for (auto _ : state) {
    Real last;
    for (const TriedValue& value : tried) {
      uint64_t bits = std::bit_cast<uint64_t>(value.x.ToDouble());
      if (!value.sample) bits |= std::bit_cast<uint64_t>(last.ToDouble()) & mask;
      last = ValueByCompiledForm(compiled, Real::FromExact(std::bit_cast<double>(bits))).value;
      benchmark::DoNotOptimize(last);
    }
  }
  state.counters["evaluations"] = static_cast<double>(tried.size());
}

// The thorough search on the same equations: its time, its evaluations and
// the allocations it makes per solve.
void BM_SolveThoroughly(benchmark::State& state, const EquationText* text) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const Equation equation = Compiled(*text);
  SolutionList solutions;
  int32_t evaluations = 0;
  const long allocations_before = allocations.load();
  for (auto _ : state) {
    ThoroughSearch search(Problem(equation.rpn, equation.variables, 1, equation.range), tracer);
    solutions = search.Run().solutions;
    evaluations = search.evaluations();
    benchmark::DoNotOptimize(solutions);
  }
  const double solves = static_cast<double>(state.iterations());
  state.counters["allocations"] = static_cast<double>(allocations.load() - allocations_before) / solves;
  state.counters["evaluations"] = evaluations;
  state.counters["solutions"] = solutions.count;
}

// The unknown's values at the samples of the thorough search's table over
// the whole range, in increasing order.
std::vector<double> SampleXs(const Equation& equation, const Tracer& tracer) {
  ThoroughFunction function(Problem(equation.rpn, equation.variables, 1, equation.range), tracer);
  const auto table = std::make_unique<SampleTable>();
  const double low = equation.range.low.ToDouble();
  const double high = equation.range.high.ToDouble();
  table->Fill(function, std::min(low, high), std::max(low, high));
  std::vector<double> xs;
  for (int i = 0; i < table->size(); ++i) xs.push_back((*table)[i].x);
  return xs;
}

// Both peers stop when the bracket is at most this wide against its
// smaller end: two neighbouring Reals (40 significant bits) or closer.
constexpr double kRelativeWidth = 0x1p-39;
constexpr int kPeerIterations = 200;

// The equation as a peer sees it: a function of a double, evaluated at the
// nearest Real, as the thorough search evaluates it. Unused when both
// peers are missing.
[[maybe_unused]] double ValueNear(ThoroughFunction& function, double x) {
  return function.At(Real::Nearest(x).ToDouble()).y;
}

// The textbook driver: the equation at every sample, an exact zero taken as
// a root, and every bracket between neighbouring samples of opposite signs
// closed by `close(function, low, high)`. Returns the roots found.
template <typename Close>
int SolveBrackets(ThoroughFunction& function, const std::vector<double>& xs, Close close) {
  int roots = 0;
  Point before;
  for (double x : xs) {
    const Point p = function.At(x);
    if (p.defined && p.y == 0) {
      ++roots;
    } else if (p.defined && before.defined && before.y != 0 && (p.y < 0) != (before.y < 0)) {
      close(function, before, p);
      ++roots;
    }
    before = p;
  }
  return roots;
}

// A peer over the same samples: its time per solve and its evaluations.
template <typename Close>
void RunPeer(benchmark::State& state, const EquationText* text, Close close) {
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  const Equation equation = Compiled(*text);
  const std::vector<double> xs = SampleXs(equation, tracer);
  int roots = 0;
  int32_t evaluations = 0;
  for (auto _ : state) {
    ThoroughFunction function(Problem(equation.rpn, equation.variables, 1, equation.range), tracer);
    roots = SolveBrackets(function, xs, close);
    evaluations = function.evaluations();
    benchmark::DoNotOptimize(roots);
  }
  state.counters["evaluations"] = evaluations;
  state.counters["solutions"] = roots;
}

#ifdef TARNWHISTLE_HAVE_GSL
double GslValue(double x, void* function) {
  return ValueNear(*static_cast<ThoroughFunction*>(function), x);
}

void BM_GslBrent(benchmark::State& state, const EquationText* text) {
  gsl_set_error_handler_off();
  gsl_root_fsolver* solver = gsl_root_fsolver_alloc(gsl_root_fsolver_brent);
  RunPeer(state, text, [solver](ThoroughFunction& function, const Point& low, const Point& high) {
    gsl_function f{&GslValue, &function};
    if (gsl_root_fsolver_set(solver, &f, low.x, high.x) != GSL_SUCCESS) return;
    for (int k = 0; k < kPeerIterations; ++k) {
      if (gsl_root_fsolver_iterate(solver) != GSL_SUCCESS) return;
      if (gsl_root_test_interval(gsl_root_fsolver_x_lower(solver),
                                 gsl_root_fsolver_x_upper(solver), 0,
                                 kRelativeWidth) != GSL_CONTINUE) {
        return;
      }
    }
  });
  gsl_root_fsolver_free(solver);
}
#endif

#ifdef TARNWHISTLE_HAVE_BOOST
void BM_Toms748(benchmark::State& state, const EquationText* text) {
  RunPeer(state, text, [](ThoroughFunction& function, const Point& low, const Point& high) {
    // The same stopping rule as GSL's interval test with no absolute part.
    const auto narrow = [](double a, double b) {
      return std::abs(a - b) <= kRelativeWidth * std::min(std::abs(a), std::abs(b));
    };
    std::uintmax_t iterations = kPeerIterations;
    boost::math::tools::toms748_solve([&function](double x) { return ValueNear(function, x); },
                                      low.x, high.x, low.y, high.y, narrow, iterations);
  });
}
#endif

// The ordinary rows, then the thorough search's time against the faster
// peer's on each equation and over all of them (the geometric mean), from
// the rows of this run: a run's median where it was repeated. The ratios
// are of CPU time, which a shared machine disturbs far less than wall time;
// the wall time's ratio stands beside each for comparison. It takes the
// console's place, so --benchmark_format does not apply; --benchmark_out
// still writes JSON.
class PeerComparison : public benchmark::ConsoleReporter {
 public:
  PeerComparison() : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      Time& time = times_[run.run_name.str()];
      if (median || !time.median) {
        time = {run.GetAdjustedCPUTime(), run.GetAdjustedRealTime(), median};
      }
    }
  }

  void Finalize() override {
    double cpu_log_sum = 0;
    double wall_log_sum = 0;
    int equations = 0;
    for (const EquationText& equation : kEquations) {
      const std::string name = equation.name;
      const Time thorough = TimeOf("SolveThoroughly/" + name);
      const Time peer = Faster(TimeOf("GslBrent/" + name), TimeOf("Toms748/" + name));
      if (!(thorough.cpu > 0 && peer.cpu > 0 && std::isfinite(peer.cpu))) continue;
      const double cpu = thorough.cpu / peer.cpu;
      const double wall = thorough.wall / peer.wall;
      std::printf("SolveThoroughly/%s: %.2fx the faster peer in CPU time (wall time %.2fx)\n",
                  name.c_str(), cpu, wall);
      cpu_log_sum += std::log(cpu);
      wall_log_sum += std::log(wall);
      ++equations;
    }
    if (equations > 0) {
      std::printf(
          "SolveThoroughly: %.2fx the faster peer in CPU time (wall time %.2fx), geometric mean "
          "of %d equations\n",
          std::exp(cpu_log_sum / equations), std::exp(wall_log_sum / equations), equations);
    }
    ConsoleReporter::Finalize();
  }

 private:
  struct Time {
    double cpu = HUGE_VAL;
    double wall = HUGE_VAL;
    bool median = false;
  };

  // A row missing from the run (its peer not built) is never the faster.
  Time TimeOf(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? Time() : found->second;
  }
  // The faster by CPU time, the measure that the ratios take.
  static Time Faster(Time a, Time b) { return a.cpu <= b.cpu ? a : b; }

  std::map<std::string, Time> times_;
};

}  // namespace
}  // namespace tarnwhistle

int main(int argc, char** argv) {
  using namespace tarnwhistle;
  SayMissingPeers(argv[0]);
  for (const EquationText& equation : kEquations) {
    const std::string name = equation.name;
    benchmark::RegisterBenchmark(("Solve/" + name).c_str(), BM_Solve, &equation);
    benchmark::RegisterBenchmark(("CalcPointsAlone/" + name).c_str(), BM_CalcPointsAlone,
                                 &equation);
    benchmark::RegisterBenchmark(("CalcPointsChained/" + name).c_str(), BM_CalcPointsChained,
                                 &equation);
    benchmark::RegisterBenchmark(("SolveThoroughly/" + name).c_str(), BM_SolveThoroughly,
                                 &equation);
#ifdef TARNWHISTLE_HAVE_GSL
    benchmark::RegisterBenchmark(("GslBrent/" + name).c_str(), BM_GslBrent, &equation);
#endif
#ifdef TARNWHISTLE_HAVE_BOOST
    benchmark::RegisterBenchmark(("Toms748/" + name).c_str(), BM_Toms748, &equation);
#endif
  }
  benchmark::Initialize(&argc, argv);
  PeerComparison reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
