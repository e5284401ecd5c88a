#ifndef TARNWHISTLE_MAIN_DIALOGUE_DIALOGUE_H_
#define TARNWHISTLE_MAIN_DIALOGUE_DIALOGUE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "interface/console.h"
#include "solver/search.h"

namespace tarnwhistle {

// What Tab completes at the equation prompt: the sixteen functions, each
// with its "(". (The console adds the names that the line already holds.)
std::vector<std::string> EquationCompletions();

// Names the unknown and reads the value of every other variable. A single
// variable is the unknown without a question; otherwise every variable but
// PI is asked for, and the sweep repeats until exactly one answer is ? or U.
// Tab completes the equation's variable names at each prompt.
void GetVariables(Console& console, VariableTable& variables, int16_t& unknown_index);

// Reads the range of the unknown. SAME at either prompt gives 0 for that
// value and for every value not yet asked.
void GetRange(Console& console, const VariableTable& variables, int16_t unknown_index,
              SearchRange& range);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_DIALOGUE_H_
