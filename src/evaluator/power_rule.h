#ifndef TARNWHISTLE_EVALUATOR_POWER_RULE_H_
#define TARNWHISTLE_EVALUATOR_POWER_RULE_H_

#include "numbers/real.h"

namespace tarnwhistle {

// `base` raised to `exponent` as exp(exponent * ln |base|). A zero base gives
// 0 for every exponent. A negative base is never a failure: the sign of the
// result is that of the exponent's integer part (odd gives minus), so
// (-8)^(1/3) is +2 and (-2)^1.5 is about -2.83. An exponent whose integer
// part does not fit 32 bits with a negative base is error 207; a result
// beyond the largest Real is error 205, one below the smallest is 0.
Real PowerRule(Real base, Real exponent);

// Where exponent * ln |base| lies below this, exp of it lies below the
// smallest Real, so the power is 0, as EXP's underflow is, however far
// below the product lies: even beyond the largest Real, where multiplying
// the Reals would overflow (10^-1E38 is 0, 10^1E38 error 205). Exp is 0
// from about -89.4 down; any bound between that and the largest Real
// gives the same bits.
inline constexpr double kVanishingProduct = -1024;

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_POWER_RULE_H_
