#ifndef TARNWHISTLE_EVALUATOR_THREADED_ITEM_LOOP_H_
#define TARNWHISTLE_EVALUATOR_THREADED_ITEM_LOOP_H_

#include "compiler/rpn_expression.h"
#include "numbers/real.h"

namespace tarnwhistle {

// The item loop of an evaluation that writes no trace: runs `rpn` from its
// first place with the values of `variables` up to the end mark or the
// first failed step, and returns slot 1 then; `failed` tells which. Same
// results, flags and run-time errors as the single-stepping loop, item for
// item, on any item sequence: an operator or a function short of operands,
// an unknown kind or code, a variable entry outside 1 to 20 and an
// expression without an end mark in its 100 places all fail, with the
// stack as it was before that item.
Real RunThreadedItemLoop(const RpnExpression& rpn, const VariableTable& variables, bool& failed);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_THREADED_ITEM_LOOP_H_
