#ifndef TARNWHISTLE_TESTS_EVALUATOR_INTERVAL_CONTAINMENT_H_
#define TARNWHISTLE_TESTS_EVALUATOR_INTERVAL_CONTAINMENT_H_

#include <bit>
#include <cstdint>
#include <ios>
#include <ostream>
#include <string>

#include "compiler/rpn_expression.h"
#include "evaluator/point_value.h"
#include "exact_outcome.h"
#include "interface/tracer.h"
#include "numbers/real.h"
#include "numbers/real_interval.h"

namespace tarnwhistle {

// The item loop's outcome with the unknown, entry 1, at `x` as written. A
// run-time error fails the point, as it fails a search's.
inline ExactOutcome PointValue(const RpnExpression& rpn, VariableTable& variables, Real x,
                               const Tracer& tracer) {
  variables.Entry(1).value = x;
  ExactOutcome outcome = OutcomeOf([&] { return EvaluateItems(rpn, variables, tracer); });
  if (outcome.error != 0) outcome.failed = true;
  return outcome;
}

// Whether `bounds` allow what a point gave: its value lies inside them, or
// it failed and they say that it may.
inline bool Allows(const RealInterval& bounds, const ExactOutcome& point) {
  if (point.failed) return bounds.may_fail;
  return bounds.Holds(Real::FromExact(std::bit_cast<double>(point.bits)));
}

inline std::ostream& operator<<(std::ostream& out, const RealInterval& bounds) {
  if (!bounds.defined) return out << "nowhere defined";
  return out << std::hexfloat << "[" << bounds.low.ToDouble() << ", " << bounds.high.ToDouble()
             << "]" << std::defaultfloat << (bounds.may_fail ? " may fail" : "");
}

// The next Real above `x` (below it when `down`), within the range.
inline Real NeighbourOf(Real x, bool down) {
  constexpr uint64_t kUnit = uint64_t{1} << 13;  // the last bit a Real keeps
  const double d = x.ToDouble();
  if (d == 0) return down ? -kSmallestReal : kSmallestReal;
  if (x == kLargestReal && !down) return x;
  if (x == -kLargestReal && down) return x;
  if (x == kSmallestReal && down) return Real();
  if (x == -kSmallestReal && !down) return Real();
  const uint64_t bits = std::bit_cast<uint64_t>(d);
  const bool away = down == (d < 0);  // away from zero
  return Real::FromExact(std::bit_cast<double>(away ? bits + kUnit : bits - kUnit));
}

// The items of `rpn` in short, for a failure's message: kind:code, and a
// constant's value.
inline std::string ItemsOf(const RpnExpression& rpn) {
  std::string text;
  for (const RpnItem& item : rpn.items) {
    if (item.kind == ItemKind::kEnd) break;
    text += " " + std::to_string(static_cast<int>(item.kind)) + ":" + std::to_string(item.code);
    if (item.kind == ItemKind::kConstant) text += "=" + std::to_string(item.value.ToDouble());
  }
  return text;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_EVALUATOR_INTERVAL_CONTAINMENT_H_
