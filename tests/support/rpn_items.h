#ifndef TARNWHISTLE_TESTS_SUPPORT_RPN_ITEMS_H_
#define TARNWHISTLE_TESTS_SUPPORT_RPN_ITEMS_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "compiler/rpn_expression.h"
#include "numbers/decimal.h"

namespace tarnwhistle::test_support {

// A number written by hand, as a Real.
inline Real R(std::string_view text) { return *DecimalValue(text); }

// Items written by hand, as the compiler would leave them, or with any raw
// kind and code.
inline RpnItem Item(ItemKind kind, int code, Real value = Real()) {
  RpnItem item;
  item.kind = kind;
  item.code = static_cast<int16_t>(code);
  item.value = value;
  return item;
}
inline RpnItem Var(int entry = 1) { return Item(ItemKind::kVariable, entry); }
inline RpnItem Num(std::string_view text) { return Item(ItemKind::kConstant, 0, R(text)); }
inline RpnItem Op(OperatorCode code) { return Item(ItemKind::kOperator, code); }
inline RpnItem Fn(FunctionNumber number) { return Item(ItemKind::kFunction, number); }

// `items` from place 1 on; the places behind them are end items.
inline RpnExpression Rpn(const std::vector<RpnItem>& items) {
  RpnExpression rpn;
  int place = 1;
  for (const RpnItem& item : items) rpn.Place(place++) = item;
  return rpn;
}

}  // namespace tarnwhistle::test_support

#endif  // TARNWHISTLE_TESTS_SUPPORT_RPN_ITEMS_H_
