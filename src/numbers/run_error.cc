/*
 * Packs number and place into a thrown RunError, so callers never resume.
 */
#include "numbers/run_error.h"

namespace tarnwhistle {

void RaiseRunError(int number, CodePlace where) { throw RunError{number, where}; }

}  // namespace tarnwhistle
