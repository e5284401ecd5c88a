#ifndef TARNWHISTLE_SOLVER_THOROUGH_ROUNDING_NOISE_H_
#define TARNWHISTLE_SOLVER_THOROUGH_ROUNDING_NOISE_H_

#include "solver/thorough/thorough_function.h"

namespace tarnwhistle {

// True when `p`'s value is 0 within the rounding of the values at its own
// place: exactly 0, or no larger than the noise that the values show on
// each side: the step to the Reals nearest to it, or how far the values
// up to 4096 units in the last place away stray from the curve that they
// follow. Where rounding hides a root the value is of the size of that
// noise; at a dip that merely comes near 0 it is far larger, and beside a
// jump the values on one side at least lie on a line.
bool ZeroWithinRounding(ThoroughFunction& function, const Point& p);

// True when the equation between the neighbouring roots `low` < `high`
// stays within its own rounding noise, so that they are one root seen
// through that noise (as an expanded X^2-6*X+9 crosses zero several times
// near 3): the values between them are no larger than the noise that they
// show about a line, where a smooth dip between two separate roots is far
// deeper than it bends over a short way.
bool WithinRoundingNoise(ThoroughFunction& function, double low, double high);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_ROUNDING_NOISE_H_
