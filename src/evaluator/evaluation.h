#ifndef TARNWHISTLE_EVALUATOR_EVALUATION_H_
#define TARNWHISTLE_EVALUATOR_EVALUATION_H_

#include <cassert>
#include <cstdint>
#include <optional>

#include "compiler/rpn_expression.h"
#include "evaluator/function_value.h"
#include "interface/tracer.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The operand slots of one evaluation, each at the index of its slot number
// (1 is the bottom; index 0 is unused). All slots count as 0 at the start,
// but only slot 1 is cleared: every other slot is written by a push before
// anything reads it, and slot 1 is also the result of an expression that
// pushes nothing. Clearing all 100 took a quarter of a short evaluation.
union OperandStack {
  static constexpr int kSlots = 100;
  OperandStack() { slots[1] = Real(); }
  Real slots[kSlots + 1];
};

// The state of one evaluation by the item loop of an RpnExpression: the
// operand stack, its depth, the item cursor and the failure flag. The
// expression and the table are read in place and never changed.
struct Evaluation {
  Evaluation(const RpnExpression& rpn, const VariableTable& table, const Tracer& tracer)
      : expression(rpn), variables(table), trace(tracer) {}

  // The item loop reads at most 100 items and each pushes at most one
  // value, so the depth cannot pass the last slot.
  void Push(Real value) {
    assert(depth < OperandStack::kSlots);
    stack.slots[++depth] = value;
  }
  // The steps look at the depth before they take their operands.
  Real& Top() {
    assert(depth >= 1);
    return stack.slots[depth];
  }
  // Removes the top two operands and pushes `value`.
  void ReplaceTopTwo(Real value) {
    assert(depth >= 2);
    stack.slots[--depth] = value;
  }
  // Slot `number` if it holds an operand.
  std::optional<Real> Operand(int number) const {
    if (number < 1 || number > depth) return std::nullopt;
    return stack.slots[number];
  }
  const RpnItem& CurrentItem() const { return expression.Place(cursor); }

  OperandStack stack;
  const RpnExpression& expression;
  const VariableTable& variables;
  const Tracer& trace;

  int depth = 0;  // 0 means empty
  int cursor = 1;
  bool failed = false;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_EVALUATION_H_
