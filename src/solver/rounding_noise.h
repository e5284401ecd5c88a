#ifndef TARNWHISTLE_SOLVER_ROUNDING_NOISE_H_
#define TARNWHISTLE_SOLVER_ROUNDING_NOISE_H_

#include "solver/thorough_function.h"

namespace tarnwhistle {

// True when the equation between the neighbouring crossings `low` < `high`
// stays within its own rounding noise, so that they are one root seen
// through that noise (as an expanded X^2-6*X+9 crosses zero several times
// near 3): the values between them are all 0 within rounding beside the
// values a little way off, and they do not form the smooth dip that lies
// between two separate roots.
bool WithinRoundingNoise(ThoroughFunction& function, double low, double high);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_ROUNDING_NOISE_H_
