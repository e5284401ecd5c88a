#ifndef TARNWHISTLE_SOLVER_SEARCH_H_
#define TARNWHISTLE_SOLVER_SEARCH_H_

#include <cstdint>

#include "compiler/rpn_expression.h"
#include "interface/tracer.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// The search that /a or -a asks for, or the default one.
enum class SearchKind : uint8_t { kDefault, kThorough };

// The one place where the dialogue and the one-shot mode choose their
// search; arguments as SolveRpnExpression's.
SearchResult SearchForSolutions(SearchKind kind, const RpnExpression& rpn,
                                const VariableTable& variables, int16_t unknown_index,
                                const SearchRange& range, const Tracer& tracer);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SEARCH_H_
