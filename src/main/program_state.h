#ifndef TARNWHISTLE_MAIN_PROGRAM_STATE_H_
#define TARNWHISTLE_MAIN_PROGRAM_STATE_H_

#include <cstdint>

#include "compiler/compiler.h"
#include "interface/tracer.h"
#include "numbers/bounded_string.h"
#include "solver/search.h"

namespace tarnwhistle {

// What the dialogue keeps from one call to the next, owned by its Program
// and handed to the other parts (the end report, the graph) as arguments.
struct ProgramState {
  LongString equation;       // as typed or recalled, then as the compiler left it
  // This pass's equation exactly as typed or recalled; SAME recalls it in
  // the next pass.
  LongString typed_equation;
  SearchRange prev_range;
  RpnExpression rpn;
  TraceMode trace_mode = TraceMode::kOff;
  int16_t unknown_index = 1;
  SearchRange range;
  VariableTable variables;
  SearchResult search;  // this pass's solutions and how its search ended
  SearchKind searched = SearchKind::kDefault;  // the search that gave `search`

  // This pass's equation, its values, its unknown and its range, as the
  // solver takes them.
  Problem problem() const { return Problem(rpn, variables, unknown_index, range); }
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_PROGRAM_STATE_H_
