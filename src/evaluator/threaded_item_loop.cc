#include "evaluator/threaded_item_loop.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "evaluator/evaluation.h"
#include "evaluator/function_value.h"
#include "evaluator/power_rule.h"

namespace tarnwhistle {
namespace {

// What the loop does with an item. Kind and code are mapped together, so
// that one indirect jump, made at the end of the step before, reaches the
// step for this item: every step has its own jump, and each jump learns
// the item sequence far better than one shared switch does.
enum Step : uint8_t {
  kStepConst,
  kStepVar,
  kStepSubtract,
  kStepAdd,
  kStepMultiply,
  kStepDivide,
  kStepNegate,
  kStepPower,
  kStepFunction,  // function 1; function n is kStepFunction + n - 1
  kStepEnd = kStepFunction + kFunctionCount,
  kStepFailed,
  kStepCount,
};

// Rows: the five kinds, then one for every other kind. Columns: codes 0 to
// 30, then one for every other code (negative ones included).
constexpr unsigned kKindRows = 6;
constexpr unsigned kCodeColumns = 32;
using StepTable = std::array<std::array<uint8_t, kCodeColumns>, kKindRows>;

constexpr StepTable MakeStepTable() {
  StepTable table{};
  for (auto& row : table) row.fill(kStepFailed);
  auto& op = table[static_cast<unsigned>(ItemKind::OpItem)];
  op[kSubtract] = kStepSubtract;
  op[kAdd] = kStepAdd;
  op[kMultiply] = kStepMultiply;
  op[kDivide] = kStepDivide;
  op[kNegate] = kStepNegate;
  op[kPower] = kStepPower;
  for (int n = kAbs; n <= kLog; ++n) {
    table[static_cast<unsigned>(ItemKind::FuncItem)][n] =
        static_cast<uint8_t>(kStepFunction + n - 1);
  }
  for (int n = 1; n <= VariableTable::kEntries; ++n) {
    table[static_cast<unsigned>(ItemKind::VarItem)][n] = kStepVar;
  }
  table[static_cast<unsigned>(ItemKind::ConstItem)].fill(kStepConst);
  table[static_cast<unsigned>(ItemKind::EndItem)].fill(kStepEnd);
  return table;
}
constexpr StepTable kSteps = MakeStepTable();

// The label of every item's step in one state of the loop, found with two
// loads and no test of the kind: a row for each of the 256 kinds, the
// other kinds sharing the row that fails.
class StepLabels {
 public:
  explicit StepLabels(const void* const* labels) {
    for (unsigned kind = 0; kind < kKindRows; ++kind) {
      for (unsigned code = 0; code < kCodeColumns; ++code) {
        cells_[kind][code] = labels[kSteps[kind][code]];
      }
    }
    for (unsigned kind = 0; kind < kKinds; ++kind) {
      rows_[kind] = cells_[std::min(kind, kKindRows - 1)].data();
    }
  }

  [[gnu::always_inline]] const void* Of(const RpnItem& item) const {
    const unsigned code =
        std::min(unsigned{static_cast<uint16_t>(item.Code)}, kCodeColumns - 1);
    return rows_[static_cast<uint8_t>(item.Kind)][code];
  }

 private:
  static constexpr unsigned kKinds = 256;
  std::array<std::array<const void*, kCodeColumns>, kKindRows> cells_;
  std::array<const void* const*, kKinds> rows_;
};

}  // namespace

// g++ merges the identical ends of the steps into one shared jump, which
// would undo the point of threading; keep every step's own jump.
#if defined(__GNUC__) && !defined(__clang__)
#define TW_KEEP_EACH_JUMP [[gnu::optimize("no-crossjumping")]]
#else
#define TW_KEEP_EACH_JUMP
#endif

// Threaded code in three states, each with its own table of steps:
//   empty  nothing on the stack;
//   one    the top in `top`, slots 1 to depth-1 in memory below `sp`;
//   two    the top, just pushed, in `pushed`, the slot below it in `top`,
//          slots 1 to depth-2 in memory below `sp`.
// The running result stays in `top`: an operand followed by an operator is
// applied to it at once (see TW_OPERAND), and otherwise waits in `pushed`
// for the operator that takes both. `top` is the only
// value the arithmetic waits on, and the register allocator keeps it in a
// register; `pushed` may well live in memory (every computed goto counts as
// a way into every step, so it counts as live across every call), but it
// only ever holds a value loaded from an item or the table. Because the
// state knows how many operands are cached, only a two-operand operator in
// state one needs a depth test (`sp` at the bottom means depth 1), and
// pushes need none: at most 100 items are read, so memory slots up to 98
// are written at most. The steps are macros because a label's address and
// a computed goto work only within one function.
TW_KEEP_EACH_JUMP Real RunThreadedItemLoop(const RpnExpression& rpn,
                                           const VariableTable& variables, bool& failed) {
#define TW_FUNCTION_LABELS(state)                                                         \
  &&state##_fn1, &&state##_fn2, &&state##_fn3, &&state##_fn4, &&state##_fn5,              \
      &&state##_fn6, &&state##_fn7, &&state##_fn8, &&state##_fn9, &&state##_fn10,         \
      &&state##_fn11, &&state##_fn12, &&state##_fn13, &&state##_fn14, &&state##_fn15,     \
      &&state##_fn16
#define TW_STEP_LABELS(state)                                                             \
  &&state##_const, &&state##_var, &&state##_sub, &&state##_add, &&state##_mul,            \
      &&state##_div, &&state##_neg, &&state##_pow, TW_FUNCTION_LABELS(state),             \
      &&state##_end, &&state##_failed
  static const void* const empty_labels[kStepCount] = {
      &&empty_const, &&empty_var,
      // Every operator and function finds too few operands.
      &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed,
      &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed,
      &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed,
      &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed, &&empty_failed,
      &&empty_failed, &&empty_failed, &&empty_end, &&empty_failed};
  static const void* const one_labels[kStepCount] = {TW_STEP_LABELS(one)};
  static const void* const two_labels[kStepCount] = {TW_STEP_LABELS(two)};
  static const StepLabels empty_steps(empty_labels);
  static const StepLabels one_steps(one_labels);
  static const StepLabels two_steps(two_labels);
#undef TW_STEP_LABELS
#undef TW_FUNCTION_LABELS

  OperandStack stack;
  Real* const bottom = &stack.Slots[1];
  Real* sp = bottom;
  Real top;
  Real pushed;
  const RpnItem* item = rpn.Items.data();
  int places_left = RpnExpression::kPlaces - 1;  // behind the current item
  const VariableEntry* const entries = variables.Entries.data();

#define TW_NEXT(state)                                                \
  do {                                                                \
    if (--places_left < 0) [[unlikely]] goto state##_failed;          \
    ++item;                                                           \
    goto* state##_steps.Of(*item);                                    \
  } while (false)
#define TW_VARIABLE (entries[item->Code - 1].Value)

// A two-operand operator: `left` and `right` in, `top` out, state one
// after.
#define TW_BINARY(name, step)                                         \
  one_##name : {                                                      \
    if (sp == bottom) [[unlikely]] goto one_failed;                   \
    const Real left = *--sp;                                          \
    const Real right = top;                                           \
    step;                                                             \
    TW_NEXT(one);                                                     \
  }                                                                   \
  two_##name : {                                                      \
    const Real left = top;                                            \
    const Real right = pushed;                                        \
    step;                                                             \
    TW_NEXT(one);                                                     \
  }

// The steps on the top alone work in state one; state two moves its
// cached operands there first.
#define TW_ON_TOP(name)                                               \
  two_##name : *sp++ = top;                                           \
  top = pushed;                                                       \
  one_##name:

// A function replaces the top; a failed one stores what it gives and ends
// the loop.
#define TW_FUNCTION(n)                                                \
  TW_ON_TOP(fn##n) {                                                  \
    const FunctionValue value = ComputeFunction(n, top);              \
    top = value.value;                                                \
    if (value.failed) goto one_failed;                                \
    TW_NEXT(one);                                                     \
  }

  goto* empty_steps.Of(*item);

empty_const:
  top = item->Value;
  TW_NEXT(one);
empty_var:
  top = TW_VARIABLE;
  TW_NEXT(one);

// An operand in state one (state two moves its cached operands there
// first) followed at once by +, -, * or / (by a nonzero divisor), the
// commonest pair, is applied to the top with the operator: conditional
// branches on the next item in place of a second computed jump, which is
// what a step costs most. Anything else pushes it.
#define TW_FUSED(op_code, step)                                       \
  if (code == op_code) {                                              \
    step;                                                             \
    --places_left;                                                    \
    ++item;                                                           \
    TW_NEXT(one);                                                     \
  }
#define TW_OPERAND(value)                                             \
  {                                                                   \
    const Real operand = value;                                       \
    if (places_left > 0 && item[1].Kind == ItemKind::OpItem) {        \
      const int16_t code = item[1].Code;                              \
      TW_FUSED(kMultiply, top = top * operand)                        \
      TW_FUSED(kAdd, top = top + operand)                             \
      TW_FUSED(kSubtract, top = top - operand)                        \
      if (operand != Real()) TW_FUSED(kDivide, top = top / operand)   \
    }                                                                 \
    pushed = operand;                                                 \
    TW_NEXT(two);                                                     \
  }

  TW_ON_TOP(const) TW_OPERAND(item->Value)
  TW_ON_TOP(var) TW_OPERAND(TW_VARIABLE)

#undef TW_OPERAND
#undef TW_FUSED

  TW_BINARY(sub, top = left - right)
  TW_BINARY(add, top = left + right)
  TW_BINARY(mul, top = left * right)
  TW_BINARY(pow, top = PowerRule(left, right))
  // A zero divisor puts the failure value in the left operand's slot,
  // which is the top once the divisor is gone.
  TW_BINARY(div, if (right == Real()) {
    top = kFailureValue;
    goto one_failed;
  } top = left / right)

  TW_ON_TOP(neg)
  top = -top;
  TW_NEXT(one);

  TW_FUNCTION(1) TW_FUNCTION(2) TW_FUNCTION(3) TW_FUNCTION(4)
  TW_FUNCTION(5) TW_FUNCTION(6) TW_FUNCTION(7) TW_FUNCTION(8)
  TW_FUNCTION(9) TW_FUNCTION(10) TW_FUNCTION(11) TW_FUNCTION(12)
  TW_FUNCTION(13) TW_FUNCTION(14) TW_FUNCTION(15) TW_FUNCTION(16)

#undef TW_FUNCTION
#undef TW_ON_TOP
#undef TW_BINARY
#undef TW_VARIABLE
#undef TW_NEXT

empty_end:
  failed = false;
  return Real();
empty_failed:
  failed = true;
  return Real();

// In both states `top` is slot 1 when `sp` is at the bottom: in state one
// depth 1 is the top alone, in state two depth 2 puts slot 1 in `top` and
// slot 2 in `pushed`.
one_end:
two_end:
  failed = false;
  return sp == bottom ? top : stack.Slots[1];
one_failed:
two_failed:
  failed = true;
  return sp == bottom ? top : stack.Slots[1];
}

#undef TW_KEEP_EACH_JUMP

}  // namespace tarnwhistle
