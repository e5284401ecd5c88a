#include "evaluator/compiled_expression.h"

#include <cassert>
#include <optional>
#include <utility>

#include "evaluator/folded_value.h"
#include "evaluator/function_value.h"
#include "evaluator/near_zero.h"
#include "evaluator/operator_value.h"
#include "evaluator/point_value.h"

namespace tarnwhistle {
namespace {

// ComputeFunction for one function number, so that a step calls that
// function directly instead of choosing it again at every evaluation.
template <int16_t kNumber>
Outcome FunctionStepOf(Real x) {
  return ComputeFunction(kNumber, x);
}

template <int16_t... kNumbers>
constexpr auto FunctionSteps(std::integer_sequence<int16_t, kNumbers...>) {
  return std::array{&FunctionStepOf<kNumbers + kAbs>...};
}
constexpr auto kFunctionSteps =
    FunctionSteps(std::make_integer_sequence<int16_t, kFunctionCount>());

}  // namespace

// Walks the items once, keeping for every slot of the operand stack where
// its value will be: a constant or the unknown (not loaded until an
// operation takes it), the accumulator, or the slot's own cell. Only the
// topmost value computed at run time is in the accumulator: the operands of
// an operator are the top two, so a new result always lies above every
// other computed value, which is spilled to its slot first.
class CompiledExpression::Builder {
 public:
  explicit Builder(CompiledExpression& compiled) : compiled_(compiled) {
    compiled_.cells_.fill(Real());
  }

  // False once the list is ended.
  bool Add(const RpnItem& item, const VariableTable& variables, int16_t unknown) {
    switch (item.kind) {
      case ItemKind::kOperator: return AddOperator(item.code);
      case ItemKind::kFunction: return AddFunction(item.code);
      case ItemKind::kVariable:
        if (!VariableTable::IsEntry(item.code)) return Fail();
        if (item.code == unknown) {
          Push({kUnknownCell, false});
        } else {
          PushConstant(variables.Entry(item.code).value);
        }
        return true;
      case ItemKind::kConstant:
        PushConstant(item.value);
        return true;
      case ItemKind::kEnd:
        Emit({nullptr, Operation::kEnd});
        return false;
    }
    return Fail();  // an unknown kind
  }

  // The item loop fails when it reads 100 places without an end mark.
  void EndWithoutMark() { Fail(); }

 private:
  struct Operand {
    uint8_t cell;  // a cell, or kAccumulator
    bool constant;
  };

  bool AddOperator(int16_t code) {
    const int operands = OperatorArity(code);
    if (depth_ < operands) return Fail();
    if (code == kNegate) {
      AddNegation();
      return true;
    }
    const Operation on_accumulator = OnAccumulator(code);
    if (on_accumulator == Operation::kFail) return Fail();  // an unknown code
    const Operand left = stack_[depth_ - 1];
    const Operand right = stack_[depth_];
    if (left.constant && right.constant) {
      const std::optional<Real> value =
          FoldedValue([&] { return ApplyOperator(code, Value(left), Value(right)); });
      if (value) {
        depth_ -= 2;
        PushConstant(*value);
        return true;
      }
    }
    Step step;
    if (code == kAdd && right.cell == kAccumulator && LastStepNegates()) {
      step = DifferenceForNegatedSum(left);
    } else if (left.cell == kAccumulator) {
      step = Exact({nullptr, on_accumulator, right.cell});
    } else if (right.cell == kAccumulator) {
      step = Exact({nullptr, Reversed(code), left.cell});
    } else if (code == kMultiply && IsExactFactor(left) && !IsExactFactor(right)) {
      step = Exact({nullptr, OnCells(code), right.cell, left.cell, Spill()});
    } else {
      step = Exact({nullptr, OnCells(code), left.cell, right.cell, Spill()});
    }
    step = SumForConstantDifference(step);
    --depth_;
    stack_[depth_] = {kAccumulator, false};
    Emit(step);
    return true;
  }

  // The compiler writes every subtraction as a negation and a sum, and
  // L + (-t) is L - t bit for bit: the exact values are the same, zero has
  // no sign, and a difference rounds as a sum does. So the negation that
  // made the right operand and the sum become one difference.
  bool LastStepNegates() const {
    if (steps_ == 0) return false;
    const Operation last = compiled_.steps_[static_cast<size_t>(steps_ - 1)].operation;
    return last == Operation::kNegate || last == Operation::kNegateCell;
  }
  Step DifferenceForNegatedSum(Operand left) {
    const Step negation = compiled_.steps_[static_cast<size_t>(--steps_)];
    if (negation.operation == Operation::kNegate) {
      return {nullptr, Operation::kSubtractFrom, left.cell};
    }
    // The negation of a cell kept the left operand in its slot, unless the
    // accumulator can keep holding it. The cell is no constant: the
    // negation of one is folded.
    if (negation.spill == left.cell) return {nullptr, Operation::kSubtract, negation.a};
    return {nullptr, Operation::kSubtractCells, left.cell, negation.a, negation.spill};
  }

  // A difference by a constant made the sum of its negation (A - c is
  // A + (-c) bit for bit), so that sums and differences of constants are
  // one kind of step. A difference by a value computed or read at run time
  // stays a difference: flipping that operand's sign on the way would cost
  // the sum an operation more on the path it waits on.
  Step SumForConstantDifference(Step step) {
    uint8_t* operand = step.operation == Operation::kSubtract        ? &step.a
                       : step.operation == Operation::kSubtractCells ? &step.b
                                                                     : nullptr;
    if (operand == nullptr || !IsConstant(*operand)) return step;
    *operand = NewConstant(Negate(compiled_.cells_[*operand]));
    step.operation =
        step.operation == Operation::kSubtract ? Operation::kAdd : Operation::kAddCells;
    return step;
  }

  void AddNegation() {
    const Operand top = stack_[depth_];
    if (top.constant) {  // a negation never fails
      --depth_;
      PushConstant(Negate(Value(top)));
      return;
    }
    EmitOnTop(Operation::kNegate, Operation::kNegateCell, nullptr);
  }

  bool AddFunction(int16_t number) {
    if (depth_ < 1 || !IsFunctionNumber(number)) return Fail();
    const Operand top = stack_[depth_];
    if (top.constant) {
      const std::optional<Real> value =
          FoldedValue([&] { return ComputeFunction(number, Value(top)); });
      if (value) {
        --depth_;
        PushConstant(*value);
        return true;
      }
    }
    EmitOnTop(Operation::kFunction, Operation::kFunctionOfCell,
              kFunctionSteps[static_cast<size_t>(number - kAbs)]);
    return true;
  }

  // A step on the top operand alone: `on_accumulator` when it is there,
  // else `on_cell`, which loads it first.
  void EmitOnTop(Operation on_accumulator, Operation on_cell, FunctionStep function) {
    Operand& top = stack_[depth_];
    if (top.cell == kAccumulator) {
      Emit({function, on_accumulator});
      return;
    }
    const uint8_t cell = top.cell;
    const uint8_t spill = Spill();
    top = {kAccumulator, false};
    Emit({function, on_cell, cell, kZeroCell, spill});
  }

  // Moves the value in the accumulator to its slot's cell, which the next
  // step writes; kNoSpill when the accumulator holds nothing to keep.
  uint8_t Spill() {
    for (int slot = depth_; slot >= 1; --slot) {
      if (stack_[slot].cell == kAccumulator) {
        stack_[slot].cell = SlotCell(slot);
        return SlotCell(slot);
      }
    }
    return kNoSpill;
  }

  static uint8_t SlotCell(int slot) { return static_cast<uint8_t>(kSlotBase + slot); }

  static Operation OnAccumulator(int16_t code) {
    switch (code) {
      case kSubtract: return Operation::kSubtract;
      case kAdd: return Operation::kAdd;
      case kMultiply: return Operation::kMultiply;
      case kDivide: return Operation::kDivide;
      case kPower: return Operation::kPower;
    }
    return Operation::kFail;
  }
  static Operation Reversed(int16_t code) {
    switch (code) {
      case kSubtract: return Operation::kSubtractFrom;
      case kDivide: return Operation::kDivideInto;
      case kPower: return Operation::kRaise;
    }
    return OnAccumulator(code);  // + and * commute, bit for bit
  }
  static Operation OnCells(int16_t code) {
    switch (code) {
      case kSubtract: return Operation::kSubtractCells;
      case kAdd: return Operation::kAddCells;
      case kMultiply: return Operation::kMultiplyCells;
      case kDivide: return Operation::kDivideCells;
    }
    return Operation::kPowerCells;
  }

  // A product by a constant of k significant bits has k - 1 or k bits
  // beyond the 40 kept, and they are a tie one time in 2^(k-1) or 2^k; each
  // tie is a mispredicted branch. From 2 to 4 bits (3, 5, 0.75, 10) that is
  // worth the longer rounding of an exact product; longer factors tie too
  // seldom. (Up to 13 bits it would be exact.) A power of two needs no
  // rounding at all.
  bool IsShort(uint8_t cell) const {
    if (!IsConstant(cell)) return false;
    const int bits = compiled_.cells_[cell].SignificandBits();
    return bits >= 2 && bits <= 4;
  }
  bool IsPowerOfTwo(uint8_t cell) const {
    return IsConstant(cell) && compiled_.cells_[cell].SignificandBits() == 1;
  }
  bool IsExactFactor(Operand operand) const {
    return IsShort(operand.cell) || IsPowerOfTwo(operand.cell);
  }
  static bool IsConstant(uint8_t cell) { return cell >= kFirstConstant && cell < kCells; }

  // `step` made exact where its constant operand allows: a product by a
  // short constant or a power of two, or a quotient by a power of two,
  // which is the product by its reciprocal when that is a Real.
  Step Exact(Step step) {
    switch (step.operation) {
      case Operation::kMultiply:
        if (IsShort(step.a)) step.operation = Operation::kMultiplyExactly;
        if (IsPowerOfTwo(step.a)) step.operation = Operation::kScale;
        break;
      case Operation::kMultiplyCells:
        if (IsShort(step.b)) step.operation = Operation::kMultiplyCellsExactly;
        if (IsPowerOfTwo(step.b)) step.operation = Operation::kScaleCells;
        break;
      case Operation::kDivide:
        if (ReplaceByReciprocal(step.a)) step.operation = Operation::kScale;
        break;
      case Operation::kDivideCells:
        if (ReplaceByReciprocal(step.b)) step.operation = Operation::kScaleCells;
        break;
      default: break;
    }
    return step;
  }
  // Points `cell`, a power of two, at a new constant, its reciprocal,
  // unless that leaves the range.
  bool ReplaceByReciprocal(uint8_t& cell) {
    if (!IsPowerOfTwo(cell)) return false;
    const Real divisor = compiled_.cells_[cell];
    const std::optional<Real> reciprocal =
        FoldedValue([&] { return Divide(Real::FromInt(1), divisor); });
    if (!reciprocal || reciprocal->ToDouble() * divisor.ToDouble() != 1.0) return false;
    cell = NewConstant(*reciprocal);
    return true;
  }

  Real Value(Operand operand) const { return compiled_.cells_[operand.cell]; }

  // Every item pushes at most one operand.
  void Push(Operand operand) {
    assert(depth_ < RpnExpression::kPlaces);
    stack_[++depth_] = operand;
  }
  // Every item makes at most one constant, so there is always room.
  uint8_t NewConstant(Real value) {
    assert(next_constant_ < kCells);
    compiled_.cells_[next_constant_] = value;
    return next_constant_++;
  }
  void PushConstant(Real value) { Push({NewConstant(value), true}); }

  bool Fail() {
    Emit({nullptr, Operation::kFail});
    return false;
  }

  // Appends `step` with the place of slot 1 after it.
  void Emit(Step step) {
    step.bottom = depth_ >= 1 ? stack_[1].cell : kZeroCell;
    assert(steps_ < kSteps);
    compiled_.steps_[static_cast<size_t>(steps_++)] = step;
  }

  CompiledExpression& compiled_;
  std::array<Operand, RpnExpression::kPlaces + 1> stack_{};  // slot n at n
  int depth_ = 0;
  int steps_ = 0;
  uint8_t next_constant_ = kFirstConstant;
};

CompiledExpression::CompiledExpression(const RpnExpression& rpn, const VariableTable& variables,
                                       int16_t unknown) {
  Builder builder(*this);
  for (const RpnItem& item : rpn.items) {
    if (!builder.Add(item, variables, unknown)) return;
  }
  builder.EndWithoutMark();
}

namespace {

// Puts the outcome's value in the accumulator and tells whether it failed.
inline bool LoadAccumulator(Outcome outcome, Real& acc) {
  acc = outcome.value;
  return outcome.failed;
}

}  // namespace

// Inlined into both entries: it runs before every evaluation of a search.
[[gnu::always_inline]] inline Outcome CompiledExpression::Run() {
  Real acc;
  bool step_failed = false;
  // A step that can neither fail nor end goes on to the next at once; the
  // others leave the switch for the test below it.
  for (const Step* step = steps_.data();; ++step) {
    const Real a = cells_[step->a];
    switch (step->operation) {
      case Operation::kAdd: acc = NearSum(acc, a); continue;
      case Operation::kSubtract: acc = NearDifference(acc, a); continue;
      case Operation::kMultiply: acc = acc * a; continue;
      case Operation::kMultiplyExactly: acc = ShortProduct(acc, a); continue;
      case Operation::kScale: acc = ScaledProduct(acc, a); continue;
      case Operation::kDivide: step_failed = LoadAccumulator(Divide(acc, a), acc); break;
      case Operation::kPower: acc = PowerRule(acc, a); continue;
      case Operation::kSubtractFrom: acc = NearDifference(a, acc); continue;
      case Operation::kDivideInto: step_failed = LoadAccumulator(Divide(a, acc), acc); break;
      case Operation::kRaise: acc = PowerRule(a, acc); continue;
      // The spill comes first: a cell may be the slot it writes.
      case Operation::kAddCells:
        cells_[step->spill] = acc;
        acc = NearSum(a, cells_[step->b]);
        continue;
      case Operation::kSubtractCells:
        cells_[step->spill] = acc;
        acc = NearDifference(a, cells_[step->b]);
        continue;
      case Operation::kMultiplyCells:
        cells_[step->spill] = acc;
        acc = a * cells_[step->b];
        continue;
      case Operation::kMultiplyCellsExactly:
        cells_[step->spill] = acc;
        acc = ShortProduct(a, cells_[step->b]);
        continue;
      case Operation::kScaleCells:
        cells_[step->spill] = acc;
        acc = ScaledProduct(a, cells_[step->b]);
        continue;
      case Operation::kDivideCells:
        cells_[step->spill] = acc;
        step_failed = LoadAccumulator(Divide(a, cells_[step->b]), acc);
        break;
      case Operation::kPowerCells:
        cells_[step->spill] = acc;
        acc = PowerRule(a, cells_[step->b]);
        continue;
      case Operation::kNegate: acc = Negate(acc); continue;
      case Operation::kNegateCell:
        cells_[step->spill] = acc;
        acc = Negate(a);
        continue;
      case Operation::kFunction: step_failed = LoadAccumulator(step->function(acc), acc); break;
      case Operation::kFunctionOfCell:
        cells_[step->spill] = acc;
        step_failed = LoadAccumulator(step->function(a), acc);
        break;
      case Operation::kFail: step_failed = true; break;
      case Operation::kEnd: break;
    }
    if (step_failed || step->operation == Operation::kEnd) {
      return {Bottom(*step, acc), step_failed};
    }
  }
}

Outcome CompiledExpression::ValueAt(Real x) {
  cells_[kUnknownCell] = EvaluatedUnknown(x);
  return Run();
}

Outcome CompiledExpression::ValueAtExactly(Real x) {
  cells_[kUnknownCell] = x;
  return Run();
}

}  // namespace tarnwhistle
