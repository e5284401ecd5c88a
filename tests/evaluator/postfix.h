#ifndef TARNWHISTLE_TESTS_EVALUATOR_POSTFIX_H_
#define TARNWHISTLE_TESTS_EVALUATOR_POSTFIX_H_

#include <array>
#include <cstdlib>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/rpn_expression.h"
#include "evaluator/point_value.h"
#include "interface/tracer.h"
#include "numbers/decimal.h"
#include "numbers/run_error.h"
#include "support/memory_console.h"
#include "support/rpn_items.h"

namespace tarnwhistle {

// So that failing checks show numbers, not bytes.
inline void PrintTo(Real value, std::ostream* out) {
  *out << std::setprecision(17) << value.ToDouble();
}

namespace testing_postfix {

// An expression and its table, built by hand from postfix text so that the
// evaluator can be tried on any item sequence, well-formed or not:
//   a decimal number            kConstant
//   a name (letters)            kVariable, entries in order of first use
//   - + * / ! ^                 kOperator 1 2 3 4 5 7
//   ABS SQR ... LOG             kFunction 1 to 16
//   op:N  fn:N  var:N  kind:N   an item with that raw code or kind
// The places behind the last item are end items unless `end_mark` is false.
struct Postfix {
  RpnExpression rpn;
  VariableTable variables;
};

inline constexpr std::array<std::string_view, 16> kFunctionNames = {
    "ABS", "SQR", "LNE", "EXP", "SIN", "COS", "TAN", "ATN",
    "SGN", "INT", "SEC", "CSC", "COT", "ACS", "ASN", "LOG"};

using test_support::Item;

inline RpnItem ParseToken(const std::string& token, VariableTable& variables) {
  static constexpr std::string_view kOperators = "-+*/!?^";  // '?' stands for unused code 6
  if (token.size() == 1 && kOperators.find(token[0]) != std::string_view::npos) {
    return Item(ItemKind::kOperator, static_cast<int>(kOperators.find(token[0])) + 1);
  }
  for (size_t i = 0; i < kFunctionNames.size(); ++i) {
    if (token == kFunctionNames[i]) return Item(ItemKind::kFunction, static_cast<int>(i) + 1);
  }
  if (const size_t colon = token.find(':'); colon != std::string::npos) {
    const std::string what = token.substr(0, colon);
    const int n = std::atoi(token.c_str() + colon + 1);
    if (what == "op") return Item(ItemKind::kOperator, n);
    if (what == "fn") return Item(ItemKind::kFunction, n);
    if (what == "var") return Item(ItemKind::kVariable, n);
    if (what == "kind") return Item(static_cast<ItemKind>(n), 0);
  }
  if (const auto number = DecimalValue(token)) return Item(ItemKind::kConstant, 0, *number);
  for (int entry = 1; entry <= VariableTable::kEntries; ++entry) {
    VariableEntry& e = variables.Entry(entry);
    if (e.name.empty()) e.name = token;
    if (e.name == token) return Item(ItemKind::kVariable, entry);
  }
  throw std::invalid_argument("too many variables: " + token);
}

inline Postfix MakePostfix(std::string_view text, bool end_mark = true) {
  Postfix result;
  std::istringstream tokens{std::string(text)};
  int place = 0;
  for (std::string token; tokens >> token;) {
    if (place == RpnExpression::kPlaces) throw std::invalid_argument("too many items");
    result.rpn.Place(++place) = ParseToken(token, result.variables);
  }
  // Junk behind the end mark must never be read.
  for (int p = place + 1; p <= RpnExpression::kPlaces; ++p) {
    result.rpn.Place(p) = Item(ItemKind::kConstant, 0, Real::FromInt(12345));
  }
  if (end_mark && place < RpnExpression::kPlaces) result.rpn.Place(place + 1) = RpnItem();
  return result;
}

// ValueByItemLoop on `text` with its variables, in order of first use, at
// `values` (rounded to Reals) and the first of them as the unknown.
inline Outcome Evaluate(Postfix postfix, const std::vector<double>& values = {}) {
  int entry = 0;
  for (double v : values) postfix.variables.Entry(++entry).value = Real::Nearest(v);
  MemoryConsole console;
  const Tracer tracer(console, TraceMode::kOff);
  return ValueByItemLoop(postfix.rpn, postfix.variables, 1, tracer);
}

inline Outcome Evaluate(std::string_view text, const std::vector<double>& values = {}) {
  return Evaluate(MakePostfix(text), values);
}

// The number of the run-time error that `run` raises, 0 for none.
template <class Run>
int RunErrorOf(Run run) {
  try {
    run();
  } catch (const RunError& error) {
    return error.number;
  }
  return 0;
}

}  // namespace testing_postfix
}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_EVALUATOR_POSTFIX_H_
