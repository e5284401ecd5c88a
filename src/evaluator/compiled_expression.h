#ifndef TARNWHISTLE_EVALUATOR_COMPILED_EXPRESSION_H_
#define TARNWHISTLE_EVALUATOR_COMPILED_EXPRESSION_H_

#include <array>
#include <cstdint>

#include "compiler/rpn_expression.h"
#include "evaluator/outcome.h"
#include "evaluator/function_value.h"
#include "numbers/real.h"

namespace tarnwhistle {

// An RpnExpression made ready for the many evaluations of one search: an
// array of steps run by a plain loop, with the same results, failure flags
// and run-time errors as the item loop at every value of the
// unknown.
//
// - The running result stays in an accumulator; a step applies its
//   operation to it and one operand cell (a constant, the unknown or a slot
//   of the operand stack), or alone, or, keeping it in its slot first, to
//   one or two cells.
// - Every variable but the unknown is a constant for the search.
// - A part that does not depend on the unknown is computed once, here, by
//   the same operations in the same order, so with the same bits. A part
//   that fails or raises a run-time error stays a step, so that it fails
//   where the item loop does.
// - A product by a short constant, exact in double and often a tie, is
//   rounded without the test for a tie, as is a sum whose operands are of
//   a size. A product by a power of two, or a quotient by one, is exact
//   and only range-tested.
// - A difference by a constant is the sum of its negation, so that a chain
//   of sums and differences of constants is one kind of step throughout.
class CompiledExpression {
 public:
  // Compiles `rpn` with entry `unknown` of `variables` as the unknown and
  // the other entries' values fixed.
  CompiledExpression(const RpnExpression& rpn, const VariableTable& variables, int16_t unknown);

  // ValueByItemLoop's outcome at `x` (taken as 0 within 1E-6 of it): the value of
  // slot 1 of the operand stack at the end, failed when a step failed.
  // Run-time errors pass through.
  Outcome ValueAt(Real x);
  // The same with the unknown at `x` as it is, however small: the thorough
  // search sees the equation as written.
  Outcome ValueAtExactly(Real x);

 private:
  class Builder;

  // The steps run with the unknown's cell as it has been set.
  Outcome Run();

  enum class Operation : uint8_t {
    // acc = acc op a
    kAdd,
    kSubtract,  // a is no constant: acc + (-a) is kAdd
    kMultiply,
    kMultiplyExactly,  // a is a constant of a few significant bits
    kScale,            // a is a constant power of two (for acc / c, 1 / c)
    kDivide,
    kPower,
    // acc = a op acc (for + and *, the above, as they commute)
    kSubtractFrom,
    kDivideInto,
    kRaise,
    // spill the accumulator, then acc = a op b
    kAddCells,
    kSubtractCells,  // b is no constant
    kMultiplyCells,
    kMultiplyCellsExactly,  // b is a constant of a few significant bits
    kScaleCells,            // b is a constant power of two
    kDivideCells,
    kPowerCells,
    // acc = op acc, or after a spill op a
    kNegate,
    kNegateCell,
    kFunction,
    kFunctionOfCell,
    kFail,  // an item that fails whatever the values
    kEnd,
  };

  // Cells: the unknown, a zero, a cell that a spill with nothing to keep
  // writes to, the operand slots 1 to 100, then the constants.
  static constexpr uint8_t kUnknownCell = 0;
  static constexpr uint8_t kZeroCell = 1;
  static constexpr uint8_t kNoSpill = 2;
  static constexpr uint8_t kSlotBase = 2;  // slot n is cell kSlotBase + n
  static constexpr uint8_t kFirstConstant = kSlotBase + RpnExpression::kPlaces + 1;
  static constexpr int kCells = kFirstConstant + RpnExpression::kPlaces;
  // `bottom` names the accumulator with this.
  static constexpr uint8_t kAccumulator = 255;
  static_assert(kCells <= kAccumulator);

  using FunctionStep = Outcome (*)(Real x);
  struct Step {
    FunctionStep function = nullptr;  // of kFunction and kFunctionOfCell
    Operation operation = Operation::kEnd;
    uint8_t a = kZeroCell;
    uint8_t b = kZeroCell;
    uint8_t spill = kNoSpill;
    // Where slot 1 is after this step: the result when it fails or ends.
    uint8_t bottom = kZeroCell;
  };

  // Every item makes at most one step, and one more ends the list.
  static constexpr int kSteps = RpnExpression::kPlaces + 1;

  Real Bottom(const Step& step, Real accumulator) const {
    return step.bottom == kAccumulator ? accumulator : cells_[step.bottom];
  }

  std::array<Step, kSteps> steps_;
  std::array<Real, kCells> cells_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_COMPILED_EXPRESSION_H_
