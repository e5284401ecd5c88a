#ifndef TARNWHISTLE_COMPILER_RPN_EXPRESSION_H_
#define TARNWHISTLE_COMPILER_RPN_EXPRESSION_H_

#include <array>
#include <cstdint>

#include "numbers/bounded_string.h"
#include "numbers/one_based.h"
#include "numbers/real.h"

namespace tarnwhistle {

enum class ItemKind : uint8_t {
  kOperator = 0,
  kFunction = 1,
  kVariable = 2,
  kConstant = 3,
  kEnd = 4,
};

// Operator codes of an operator item.
enum OperatorCode : int16_t {
  kSubtract = 1,
  kAdd = 2,
  kMultiply = 3,
  kDivide = 4,
  kNegate = 5,
  kPower = 7,
};

// The operands that the operator `code` takes: the negation one, the
// others two.
constexpr int OperatorArity(int16_t code) { return code == kNegate ? 1 : 2; }

// Function numbers of a function item, in the order the scanner looks for them.
enum FunctionNumber : int16_t {
  kAbs = 1, kSqr, kLne, kExp, kSin, kCos, kTan, kAtn,
  kSgn, kInt, kSec, kCsc, kCot, kAcs, kAsn, kLog,
};
inline constexpr int kFunctionCount = 16;

constexpr bool IsFunctionNumber(int number) { return number >= 1 && number <= kFunctionCount; }

struct RpnItem {
  ItemKind kind = ItemKind::kEnd;
  int16_t code = 0;      // operator code, function number or variable entry
  int16_t priority = 0;  // binding strength, read only by the conversion
  Real value;            // the constant of a constant item, else 0
};

// The equation as one expression in reverse Polish order, ended by the
// first end item. Places are numbered 1 to 100.
struct RpnExpression {
  static constexpr int kPlaces = 100;
  std::array<RpnItem, kPlaces> items;

  RpnItem& Place(int place) { return OneBased(items, place); }
  const RpnItem& Place(int place) const { return OneBased(items, place); }
};

struct VariableEntry {
  BoundedString<5> name;  // empty for a free entry
  Real value;
};

// The equation's variables in entries 1 to n, in order of first appearance.
struct VariableTable {
  static constexpr int kEntries = 20;
  std::array<VariableEntry, kEntries> entries;

  static constexpr bool IsEntry(int number) { return number >= 1 && number <= kEntries; }

  VariableEntry& Entry(int number) { return OneBased(entries, number); }
  const VariableEntry& Entry(int number) const { return OneBased(entries, number); }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_RPN_EXPRESSION_H_
