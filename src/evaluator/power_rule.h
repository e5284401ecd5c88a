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

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_EVALUATOR_POWER_RULE_H_
