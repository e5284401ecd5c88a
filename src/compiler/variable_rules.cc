/*
 * Counts the leading named entries and from that count decides whether PI is a constant to fill
 * in; a separate check accepts exactly one unknown.
 */
#include "compiler/variable_rules.h"

#include <cassert>

#include "numbers/real.h"

namespace tarnwhistle {

int VariableCount(const VariableTable& variables) {
  // The bound is tested first, so a full table stops at 20 without reading entry 21.
  int count = 0;
  while (count < VariableTable::kEntries && !variables.Entry(count + 1).name.empty()) ++count;
  return count;
}

bool IsConstantPi(const VariableTable& variables, int number) {
  return variables.Entry(number).name == kPiName && VariableCount(variables) > 1;
}

void GivePiItsValue(VariableTable& variables) {
  for (int number = 1; number <= VariableCount(variables); ++number) {
    if (IsConstantPi(variables, number)) variables.Entry(number).value = kPi;
  }
}

Result<void, std::string_view> CheckUnknownCount(int unknowns) {
  // A negative count would slip past both tests below and return Ok.
  assert(unknowns >= 0);
  if (unknowns == 0) return Failure(std::string_view("Need to have one Unknown variable"));
  if (unknowns > 1) return Failure(std::string_view("Can only have one Unknown variable"));
  return Ok();
}

}  // namespace tarnwhistle
