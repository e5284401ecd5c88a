#ifndef TARNWHISTLE_NUMBERS_ONE_BASED_H_
#define TARNWHISTLE_NUMBERS_ONE_BASED_H_

#include <cassert>
#include <cstddef>
#include <iterator>

namespace tarnwhistle {

// Element `number` of a fixed table numbered from 1, as the trace and the
// messages number it; `number` must lie in 1 to the table's size.
template <typename Table>
constexpr auto& OneBased(Table& table, int number) {
  assert(number >= 1 && static_cast<size_t>(number) <= std::size(table));
  return table[static_cast<size_t>(number - 1)];
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_ONE_BASED_H_
