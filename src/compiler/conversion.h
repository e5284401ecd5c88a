#ifndef TARNWHISTLE_COMPILER_CONVERSION_H_
#define TARNWHISTLE_COMPILER_CONVERSION_H_

#include "compiler/compilation_context.h"

namespace tarnwhistle {

// The last step of a compilation; its name is the one the /t trace prints.
// Converts the working text, which ends in the end marker, into the
// expression and the variable table, which it expects cleared. A 21st
// variable and an incorrect constant are its errors; the constant also
// ends the reading.
void ConvertToRpn(CompilationContext& context);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_CONVERSION_H_
