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

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../tests/evaluator/exact_outcome.h"
#include "byte_reader.h"
#include "compiler/rpn_expression.h"
#include "evaluator/calc_point.h"
#include "evaluator/compiled_expression.h"
#include "interface/null_console.h"
#include "interface/tracer.h"

namespace tarnwhistle {
namespace {

// Values where the guards and the run-time errors lie, ties and plain
// numbers; or a float from the bytes.
Real ValueFrom(ByteReader& bytes) {
  static constexpr double kValues[] = {
      0,      1,     -1,    2,     0.5,     3,    -2,       10,     1e-6,   5e-7,
      -5e-7,  88.02, 88.1,  -88.1, 1e38,    1e-38, 9.9e25,  1.5708, 0.7854, 3e9,
      -3e9,   100,   0.25,  1.5,   -8,      7,    0.1,      1e-4,   -1e-4,  1.0000001};
  const uint8_t pick = bytes.Next();
  if (pick < sizeof kValues / sizeof kValues[0]) return Real::Nearest(kValues[pick]);
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | bytes.Next();
  const double d = std::bit_cast<float>(bits);
  if (!(d == d) || d > 1e38 || d < -1e38 || (d != 0 && d < 1e-38 && d > -1e-38)) return Real();
  return Real::Nearest(d);
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwhistle;
  ByteReader bytes(data, size);
  RpnExpression rpn;
  VariableTable variables;
  const int items = bytes.Next() % (RpnExpression::kPlaces + 1);
  for (int place = 1; place <= items; ++place) {
    RpnItem& item = rpn.Place(place);
    item.kind = static_cast<ItemKind>(bytes.Next() % 6);  // 5 is no kind
    item.code = static_cast<int16_t>(static_cast<int8_t>(bytes.Next()) % 24);
    if (item.kind == ItemKind::ConstItem) item.value = ValueFrom(bytes);
  }
  if (bytes.Next() % 8 == 0) {  // now and then no end mark at all
    for (int place = items + 1; place <= RpnExpression::kPlaces; ++place) {
      rpn.Place(place) = {ItemKind::ConstItem, 0, 0, Real::FromInt(place)};
    }
  }
  for (int entry = 2; entry <= 4; ++entry) variables.Entry(entry).value = ValueFrom(bytes);
  CompiledExpression compiled(rpn, variables, 1);
  NullConsole console;
  const Tracer tracer(console, TraceSwitch());
  do {
    const Real x = ValueFrom(bytes);
    const ExactOutcome fast =
        OutcomeOf([&] { return compiled.ValueAt(x); });
    variables.Entry(1).value = EvaluatedUnknown(x);
    const ExactOutcome reference =
        OutcomeOf([&] { return EvaluateItems(rpn, variables, tracer); });
    if (!(fast == reference)) abort();
  } while (!bytes.AtEnd());
  return 0;
}
