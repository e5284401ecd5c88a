#ifndef TARNWHISTLE_MAIN_DIALOGUE_H_
#define TARNWHISTLE_MAIN_DIALOGUE_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "platform/console.h"
#include "solver/search_range.h"

namespace tarnwhistle {

// Names the unknown and reads the value of every other variable.
void GetVariables(Console& console, VariableTable& variables, int16_t& unknown_index);

// Reads the range of the unknown; SAME gives 0 for what is not asked.
void GetRange(Console& console, const VariableTable& variables, int16_t unknown_index,
              SearchRange& range);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_H_
