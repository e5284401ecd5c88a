#ifndef TARNWHISTLE_EVALUATOR_EVALUATION_H_
#define TARNWHISTLE_EVALUATOR_EVALUATION_H_

#include <array>
#include <cstdint>

#include "compiler/rpn_expression.h"
#include "numbers/real.h"
#include "platform/tracer.h"

namespace tarnwhistle {

// What a guarded step stores in place of a result it cannot compute.
inline constexpr Real kFailureValue = Real::Nearest(9.9e25);

// The state of one evaluation of an RpnExpression: the operand stack, the
// item cursor and the failure flag. It lives in the frame of the call that
// runs the item loop; the steps work on it directly. The expression and the
// table are read in place and never changed.
struct Evaluation {
  static constexpr int kSlots = 100;

  Evaluation(const RpnExpression& rpn, const VariableTable& variables, const Tracer& tracer)
      : Expression(rpn), Variables(variables), Trace(tracer),
        SingleStepping(tracer.SingleStepping()) {}

  Real& Slot(int number) { return Slots[static_cast<size_t>(number - 1)]; }
  Real& Top() { return Slot(Depth); }
  const RpnItem& CurrentItem() const { return Expression.Place(Cursor); }

  const RpnExpression& Expression;
  const VariableTable& Variables;
  const Tracer& Trace;
  const bool SingleStepping;  // asked once, not at every operator

  // Slot 1 is the bottom; the top is slot `Depth`, and 0 means empty.
  std::array<Real, kSlots> Slots;
  int16_t Depth = 0;
  int16_t Cursor = 1;
  bool Failed = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_EVALUATION_H_
