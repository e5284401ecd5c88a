#ifndef TARNWHISTLE_EVALUATOR_EVALUATION_H_
#define TARNWHISTLE_EVALUATOR_EVALUATION_H_

#include <cstddef>
#include <cstdint>
#include <optional>

#include "compiler/rpn_expression.h"
#include "evaluator/function_value.h"
#include "numbers/real.h"
#include "platform/tracer.h"

namespace tarnwhistle {

// The operand slots of one evaluation below its top, each at the index of
// its slot number (1 is the bottom). Index 0 takes what a push onto the
// empty stack moves down, so that a push needs no test. All slots count as
// 0 at the start, but only slot 1 is cleared: every other slot is written by
// a push before anything reads it, and slot 1 is also the result of an
// expression that pushes nothing. Clearing all 100 took a quarter of a
// short evaluation.
union OperandStack {
  static constexpr int kSlots = 100;
  OperandStack() { Slots[1] = Real(); }
  Real Slots[kSlots + 1];
};

// The state of one evaluation of an RpnExpression: the operand stack, its
// depth, the item cursor and the failure flag. It lives in the frame of the
// call that runs the item loop, and the steps work on it directly. The top
// slot is held apart from the others, and the stack apart from the
// scalars, so that the scalars and the top live in registers while the loop
// runs and a chain of operators never goes through memory. The expression
// and the table are read in place and never changed.
struct Evaluation {
  Evaluation(OperandStack& stack, const RpnExpression& rpn, const VariableTable& variables,
             const Tracer& tracer)
      : Stack(stack), Expression(rpn), Variables(variables), Trace(tracer),
        SingleStepping(tracer.SingleStepping()) {}

  void Push(Real value) {
    Stack.Slots[Depth] = TopValue;
    ++Depth;
    TopValue = value;
  }
  // The slot below the top; the depth must be at least 2.
  Real Below() const { return Stack.Slots[Depth - 1]; }
  // Removes the top two operands and pushes `value`.
  void ReplaceTopTwo(Real value) {
    --Depth;
    TopValue = value;
  }
  // Slot `number` if it holds an operand. (No "? :" between the top and a
  // slot here: a reference to the top would keep it out of registers.)
  std::optional<Real> Operand(int number) const {
    if (number < 1 || number > Depth) return std::nullopt;
    if (number == Depth) return TopValue;
    return Stack.Slots[number];
  }
  Real SlotOne() const {
    if (Depth == 1) return TopValue;
    return Stack.Slots[1];
  }
  const RpnItem& CurrentItem() const { return Expression.Place(Cursor); }

  OperandStack& Stack;
  const RpnExpression& Expression;
  const VariableTable& Variables;
  const Tracer& Trace;
  const bool SingleStepping;  // asked once, not at every operator

  // 0 means empty; then `TopValue` is no slot's value.
  int Depth = 0;
  Real TopValue;
  int Cursor = 1;
  bool Failed = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_EVALUATION_H_
