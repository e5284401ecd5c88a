#ifndef TARNWHISTLE_COMPILER_FUNCTION_SCAN_H_
#define TARNWHISTLE_COMPILER_FUNCTION_SCAN_H_

#include "compiler/compilation_context.h"

namespace tarnwhistle {

// The fourth step of a compilation; its name is the one the /t trace
// prints. Replaces function names by their markers, notes the first "("
// behind something other than an operator (an unknown function, or a
// missing "*") and a typed marker, and appends the end marker. Refuses a
// text that has no room left for the end marker.
void ScanFunction(CompilationContext& context);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_FUNCTION_SCAN_H_
