// A compiled expression against the item loop under the fuzzer: the bytes
// are any item sequence (unknown kinds, codes and variable entries, short
// stacks and a missing end mark included), the variables' values and the
// values of the unknown. Every result bit, failure flag and run-time
// error must agree; a difference aborts.
//
// By hand, in the sanitizer build:
//   build-asan/fuzz/compiled_expression_fuzz -max_total_time=3600 \
//       build-asan/fuzz/corpus-compiled_expression_fuzz \
//       fuzz/corpus/compiled_expression_fuzz

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../tests/evaluator/exact_outcome.h"
#include "byte_reader.h"
#include "evaluator/compiled_expression.h"
#include "evaluator/near_zero.h"
#include "evaluator/point_value.h"
#include "expression_reader.h"
#include "interface/null_console.h"
#include "interface/tracer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwhistle;
  ByteReader bytes(data, size);
  FuzzedExpression fuzzed = ReadExpression(bytes);
  CompiledExpression compiled(fuzzed.rpn, fuzzed.variables, 1);
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  do {
    const Real x = ValueFrom(bytes);
    const ExactOutcome fast =
        OutcomeOf([&] { return compiled.ValueAt(x); });
    fuzzed.variables.Entry(1).value = EvaluatedUnknown(x);
    const ExactOutcome reference =
        OutcomeOf([&] { return EvaluateItems(fuzzed.rpn, fuzzed.variables, tracer); });
    if (!(fast == reference)) abort();
  } while (!bytes.AtEnd());
  return 0;
}
