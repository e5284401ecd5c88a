// The interval evaluation against the item loop under the fuzzer: the
// bytes are an item sequence and the variables' values, read as for the
// compiled form's fuzzer, then intervals of the unknown and points in
// them. Every value that a point gives must lie within its interval's
// bounds, or the point fails and the bounds say that it may; otherwise it
// aborts.
//
// By hand, in the sanitizer build:
//   build-asan/fuzz/interval_expression_fuzz -max_total_time=3600 \
//       build-asan/fuzz/corpus-interval_expression_fuzz \
//       fuzz/corpus/interval_expression_fuzz

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "../tests/evaluator/interval_containment.h"
#include "byte_reader.h"
#include "evaluator/interval_expression.h"
#include "expression_reader.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "numbers/real.h"
#include "numbers/real_interval.h"

namespace tarnwhistle {
namespace {

// The Real nearest to `d`, kept within the range.
Real WithinRange(double d) {
  const double largest = kLargestReal.ToDouble();
  if (std::fabs(d) < kSmallestReal.ToDouble()) return Real();
  return Real::Nearest(std::clamp(d, -largest, largest));
}

// An interval from a value: to another value, a single point, a few Reals
// wide, or of a width from 2^-60 to 2^20.
std::pair<Real, Real> IntervalFrom(ByteReader& bytes) {
  const Real a = ValueFrom(bytes);
  Real b = a;
  switch (bytes.Next() % 4) {
    case 0: b = ValueFrom(bytes); break;
    case 1: break;
    case 2:
      for (int steps = bytes.Next() % 16; steps > 0; --steps) b = NeighbourOf(b, false);
      break;
    default: {
      const double width = std::ldexp(1 + bytes.Next() / 256.0, bytes.Next() % 81 - 60);
      b = WithinRange(a.ToDouble() + width);
      break;
    }
  }
  return {std::min(a, b), std::max(a, b)};
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tarnwhistle;
  ByteReader bytes(data, size);
  FuzzedExpression fuzzed = ReadExpression(bytes);
  const IntervalExpression intervals(fuzzed.rpn, fuzzed.variables, 1);
  NullConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  do {
    const auto [low, high] = IntervalFrom(bytes);
    const RealInterval bounds = intervals.Over(low, high);
    const auto check = [&](Real x) {
      if (!Allows(bounds, PointValue(fuzzed.rpn, fuzzed.variables, x, tracer))) abort();
    };
    check(low);
    check(high);
    if (low < high) {
      check(NeighbourOf(low, false));
      check(NeighbourOf(high, true));
    }
    for (int i = bytes.Next() % 5; i > 0; --i) {
      const double part = bytes.Next() / 255.0;
      const Real x = WithinRange(low.ToDouble() + (high.ToDouble() - low.ToDouble()) * part);
      check(std::clamp(x, low, high));
    }
  } while (!bytes.AtEnd());
  return 0;
}
