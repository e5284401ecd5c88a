// CalcPoint on a fixed set of equations, beside the same equations in
// muparser and fparser (plain double arithmetic, each with its own bytecode;
// fparser also simplifies the algebra) and written out as C++ with the same
// Real arithmetic. The native function is the floor: the
// difference is what the item loop costs.
//
// CalcPoint/ is an evaluation as a search makes it, through the expression
// compiled once for the search; ItemLoop/ is CalcPoint's own item loop,
// which single stepping and the tests use. Each evaluation of the item loop
// stores the next value of the unknown in the table first, as the root
// finder does. CalcPointChained/ waits for each value before the next
// evaluation, as a root finder does; on AddChain, a chain of sums, it gives
// CalcPoint's cost per chained operation, to set against SumChain/Floor
// (muparser folds that chain's constants into one, so its row says little).

#include <benchmark/benchmark.h>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#ifdef TARNWHISTLE_HAVE_MUPARSER
#include <muParser.h>
#endif
#ifdef TARNWHISTLE_HAVE_FPARSER
#include <fparser.hh>
#endif

#include "../tests/evaluator/postfix.h"
#include "missing_peers.h"
#include "evaluator/compiled_expression.h"
#include "evaluator/point_value.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "numbers/real.h"
#include "numbers/run_error.h"

namespace tarnwhistle {
namespace {

// Values of the unknown, all inside every equation's domain.
constexpr int kValueCount = 64;
std::array<Real, kValueCount> Values() {
  std::array<Real, kValueCount> values;
  for (int i = 0; i < kValueCount; ++i) values[i] = Real::Nearest(0.5 + 0.1 * i);
  return values;
}
const std::array<Real, kValueCount> kValues = Values();

Real R(int n) { return Real::FromInt(n); }

Real NativePolynomial(Real x) {
  return R(3) * x * x * x + -(R(2) * x * x) + R(5) * x + -R(7);
}

Real NativeFunctions(Real x) {
  return Sin(x) * Cos(x) + Ln(x * x + R(1)) + Sqrt(Abs(x)) + ArcTan(x) + -Exp(x / R(10));
}

Real Power(Real base, Real exponent) { return Exp(exponent * Ln(base)); }  // base > 0 here

Real NativeAllOperators(Real x) {
  return R(2) * Power(x, R(3)) / (x + R(1)) - x * R(4) + -R(7) / (x * x + R(3));
}

Real NativeLong(Real x) {
  Real sum = R(1) * x * x + x / R(1);
  for (int k = 2; k <= 10; ++k) sum = sum + (R(k) * x * x + x / R(k));
  return sum;
}

std::string LongPostfix() {
  std::string text = "1 X * X * X 1 / +";
  for (int k = 2; k <= 10; ++k) {
    const std::string n = std::to_string(k);
    text += " " + n + " X * X * X " + n + " / + +";
  }
  return text;
}

std::string LongInfix() {
  std::string text;
  for (int k = 1; k <= 10; ++k) {
    const std::string n = std::to_string(k);
    text += (k > 1 ? "+" : "") + n + "*X*X+X/" + n;
  }
  return text;
}

// A sum's cost, in a dependency chain (each waits for the one before, as
// the item loop's accumulator does) and independent (each on its own
// operands, as the processor overlaps them), for Real's + and - and for
// the compiled form's NearSum and NearDifference. Both give the same bits;
// NearSum rounds operands of a size without a test for a tie, which such
// sums meet often. The floor is a rounded add written out in assembly: the
// double add, half a unit added to its bits and the dropped bits cleared,
// with no test for a tie or the range.
//
// The chain's operands come in pairs, a value and its negation, so that
// the sum stays of the size of its operands, where ties are common, however
// many times the chain runs: kAddChainLength of them. (Unpaired, the sum
// would drift with every pass, and the timing with the number of passes.)
constexpr int kAddChainLength = 48;
std::array<Real, kAddChainLength> ChainOperands() {
  std::array<Real, kAddChainLength> operands;
  for (int i = 0; i < kAddChainLength; ++i) {
    const Real value = kValues[static_cast<size_t>(i / 2) % kValueCount];
    operands[i] = i % 2 == 0 ? value : -value;
  }
  return operands;
}
const std::array<Real, kAddChainLength> kChainOperands = ChainOperands();

struct PlainSum {
  static Real Add(Real a, Real b) { return a + b; }
};
struct NearSumOf {
  static Real Add(Real a, Real b) { return NearSum(a, b); }
};

// Rows that failed: the program then ends with status 1, so that a test
// that runs every row once fails with it.
int failed_rows = 0;

void FailRow(benchmark::State& state, const char* message) {
  state.SkipWithError(message);
  ++failed_rows;
}

// Runs `body`, which times the row; a run-time error from Real's own
// operations, which nothing on the way stops, fails the row instead of
// ending the program.
template <typename Body>
void Guarded(benchmark::State& state, Body body) {
  try {
    body();
  } catch (const RunError& error) {
    FailRow(state, error.number == kArithmeticOverflow ? "arithmetic overflow"
                                                       : "run-time error");
  }
}

template <typename Sum>
void BM_SumChain(benchmark::State& state) {
  Guarded(state, [&] {
    Real acc = kValues[1];
    for (auto _ : state) {
      for (const Real operand : kChainOperands) acc = Sum::Add(acc, operand);
      benchmark::DoNotOptimize(acc);
    }
  });
  state.counters["per_sum"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAddChainLength,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <typename Sum>
void BM_SumIndependent(benchmark::State& state) {
  Guarded(state, [&] {
    for (auto _ : state) {
      for (int i = 0; i < kAddChainLength; ++i) {
        Real a = kChainOperands[static_cast<size_t>(i)];
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(Sum::Add(a, kValues[static_cast<size_t>(i) % kValueCount]));
      }
    }
  });
  state.counters["per_sum"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAddChainLength,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

#if defined(__x86_64__)
void BM_FloorChain(benchmark::State& state) {
  const __m128i half = _mm_set_epi64x(0, 0x1000);
  const __m128i kept = _mm_set_epi64x(0, ~int64_t{0x1FFF});
  // A vector variable, so that the sum stays in its register between sums.
  __m128d acc = _mm_set_sd(kValues[1].ToDouble());
  for (auto _ : state) {
    for (const Real operand : kChainOperands) {
      asm("addsd %[b], %[acc]\n\tpaddq %[half], %[acc]\n\tpand %[kept], %[acc]"
          : [acc] "+x"(acc)
          : [b] "x"(_mm_set_sd(operand.ToDouble())), [half] "x"(half), [kept] "x"(kept));
    }
    benchmark::DoNotOptimize(acc);
  }
  state.counters["per_sum"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kAddChainLength,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
#endif

// The same chain as an equation: X followed by kAddChainLength additions
// and subtractions of constants, for CalcPoint's cost per chained
// operation against the floor's.
std::string AddChainPostfix() {
  std::string text = "X";
  for (int i = 0; i < kAddChainLength; ++i) {
    text += " " + std::to_string(i % 7 + 1) + (i % 2 == 0 ? " +" : " -");
  }
  return text;
}

std::string AddChainInfix() {
  std::string text = "X";
  for (int i = 0; i < kAddChainLength; ++i) {
    text += (i % 2 == 0 ? "+" : "-") + std::to_string(i % 7 + 1);
  }
  return text;
}

Real NativeAddChain(Real x) {
  for (int i = 0; i < kAddChainLength; ++i) x = i % 2 == 0 ? x + R(i % 7 + 1) : x - R(i % 7 + 1);
  return x;
}

struct Equation {
  const char* name;
  std::string postfix;  // as the compiler orders it
  std::string infix;    // for muparser; fparser reads ln as log
  Real (*native)(Real);
};

const Equation kEquations[] = {
    {"Polynomial", "3 X * X * X * 2 X * X * ! + 5 X * + 7 ! +", "3*X*X*X-2*X*X+5*X-7",
     NativePolynomial},
    {"Functions", "X SIN X COS * X X * 1 + LNE + X ABS SQR + X ATN + X 10 / EXP ! +",
     "sin(X)*cos(X)+ln(X*X+1)+sqrt(abs(X))+atan(X)-exp(X/10)", NativeFunctions},
    {"AllOperators", "2 X 3 ^ * X 1 + / X 4 * - 7 ! X X * 3 + / +",
     "2*X^3/(X+1)-X*4+(-7)/(X*X+3)", NativeAllOperators},
    // The same with the power written out, as the power rule computes it.
    {"ExpLne", "2 3 X LNE * EXP * X 1 + / X 4 * - 7 ! X X * 3 + / +",
     "2*exp(3*ln(X))/(X+1)-X*4+(-7)/(X*X+3)", NativeAllOperators},
    {"Long", LongPostfix(), LongInfix(), NativeLong},
    {"AddChain", AddChainPostfix(), AddChainInfix(), NativeAddChain},
};

void BM_CalcPoint(benchmark::State& state, const Equation* equation) {
  const testing_postfix::Postfix postfix = testing_postfix::MakePostfix(equation->postfix);
  CompiledExpression compiled(postfix.rpn, postfix.variables, 1);
  bool failed = false;
  int i = 0;
  for (auto _ : state) {
    const Outcome outcome = ValueByCompiledForm(compiled, kValues[i++ & (kValueCount - 1)]);
    benchmark::DoNotOptimize(outcome.value);
    failed = outcome.failed;
  }
  if (failed) FailRow(state, "evaluation failed");
}

// The same, but each evaluation starts only when the one before has given
// its value: the value's bits, masked by a zero the compiler cannot see,
// are merged into the next x. This is the latency that a root finder,
// which waits for each value, pays.
void BM_CalcPointChained(benchmark::State& state, const Equation* equation) {
  const testing_postfix::Postfix postfix = testing_postfix::MakePostfix(equation->postfix);
  CompiledExpression compiled(postfix.rpn, postfix.variables, 1);
  uint64_t mask = 0;
  benchmark::DoNotOptimize(mask);
  Real last;
  int i = 0;
  for (auto _ : state) {
    const uint64_t bits = std::bit_cast<uint64_t>(kValues[i++ & (kValueCount - 1)].ToDouble()) |
                          (std::bit_cast<uint64_t>(last.ToDouble()) & mask);
    last = ValueByCompiledForm(compiled, Real::FromExact(std::bit_cast<double>(bits))).value;
  }
  benchmark::DoNotOptimize(last);
}

void BM_ItemLoop(benchmark::State& state, const Equation* equation) {
  testing_postfix::Postfix postfix = testing_postfix::MakePostfix(equation->postfix);
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  bool failed = false;
  int i = 0;
  for (auto _ : state) {
    postfix.variables.Entry(1).value = kValues[i++ & (kValueCount - 1)];
    const Outcome outcome = ValueByItemLoop(postfix.rpn, postfix.variables, 1, tracer);
    benchmark::DoNotOptimize(outcome.value);
    failed = outcome.failed;
  }
  if (failed) FailRow(state, "evaluation failed");
}

void BM_Native(benchmark::State& state, const Equation* equation) {
  int i = 0;
  for (auto _ : state) {
    Real x = kValues[i++ & (kValueCount - 1)];
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(equation->native(x));
  }
}

#ifdef TARNWHISTLE_HAVE_MUPARSER
void BM_Muparser(benchmark::State& state, const Equation* equation) {
  double x = 0;
  mu::Parser parser;
  parser.DefineVar("X", &x);
  parser.SetExpr(equation->infix);
  int i = 0;
  for (auto _ : state) {
    x = kValues[i++ & (kValueCount - 1)].ToDouble();
    benchmark::DoNotOptimize(parser.Eval());
  }
}
#endif

#ifdef TARNWHISTLE_HAVE_FPARSER
std::string FparserText(std::string infix) {
  for (size_t at = infix.find("ln("); at != std::string::npos; at = infix.find("ln(", at)) {
    infix.replace(at, 2, "log");
  }
  return infix;
}

void BM_Fparser(benchmark::State& state, const Equation* equation) {
  FunctionParser parser;
  if (parser.Parse(FparserText(equation->infix), "X") >= 0) {
    FailRow(state, parser.ErrorMsg());
    return;
  }
  parser.Optimize();
  double x[1] = {0};
  int i = 0;
  for (auto _ : state) {
    x[0] = kValues[i++ & (kValueCount - 1)].ToDouble();
    benchmark::DoNotOptimize(parser.Eval(x));
  }
}
#endif

// Checks that the forms agree before anything is timed: the compiled
// expression with the item loop bit for bit, both with native code closely.
bool FormsAgree() {
  bool agree = true;
  for (const Equation& equation : kEquations) {
    testing_postfix::Postfix postfix = testing_postfix::MakePostfix(equation.postfix);
    postfix.variables.Entry(1).value = kValues[7];
    NullConsole console;
    const Outcome outcome =
        ValueByItemLoop(postfix.rpn, postfix.variables, 1, Tracer(console, TraceMode::kOff));
    const Real value = outcome.value;
    const double native = equation.native(kValues[7]).ToDouble();
    CompiledExpression compiled(postfix.rpn, postfix.variables, 1);
    const Outcome fast = compiled.ValueAt(kValues[7]);
    const bool same = fast.value == value && !fast.failed;
    if (outcome.failed || !same || std::abs(value.ToDouble() - native) > 1e-9 * std::abs(native)) {
      std::fprintf(stderr, "%s: CalcPoint %.12g, native %.12g\n", equation.name,
                   value.ToDouble(), native);
      agree = false;
    }
  }
  return agree;
}

}  // namespace
}  // namespace tarnwhistle

int main(int argc, char** argv) {
  using namespace tarnwhistle;
  SayMissingPeers(argv[0]);
  if (!FormsAgree()) return 1;
  for (const Equation& equation : kEquations) {
    const std::string name = equation.name;
    benchmark::RegisterBenchmark(("CalcPoint/" + name).c_str(), BM_CalcPoint, &equation);
    benchmark::RegisterBenchmark(("CalcPointChained/" + name).c_str(), BM_CalcPointChained,
                                 &equation);
    benchmark::RegisterBenchmark(("ItemLoop/" + name).c_str(), BM_ItemLoop, &equation);
    benchmark::RegisterBenchmark(("Native/" + name).c_str(), BM_Native, &equation);
#ifdef TARNWHISTLE_HAVE_MUPARSER
    benchmark::RegisterBenchmark(("Muparser/" + name).c_str(), BM_Muparser, &equation);
#endif
#ifdef TARNWHISTLE_HAVE_FPARSER
    benchmark::RegisterBenchmark(("Fparser/" + name).c_str(), BM_Fparser, &equation);
#endif
  }
  benchmark::RegisterBenchmark("SumChain/RealPlus", BM_SumChain<PlainSum>);
  benchmark::RegisterBenchmark("SumChain/NearSum", BM_SumChain<NearSumOf>);
#if defined(__x86_64__)
  benchmark::RegisterBenchmark("SumChain/Floor", BM_FloorChain);
#endif
  benchmark::RegisterBenchmark("SumIndependent/RealPlus", BM_SumIndependent<PlainSum>);
  benchmark::RegisterBenchmark("SumIndependent/NearSum", BM_SumIndependent<NearSumOf>);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return failed_rows == 0 ? 0 : 1;
}
