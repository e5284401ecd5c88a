/*
 * Converts between doubles and Arb balls, rounding outward so that a result still encloses the
 * true value; the FLINT temporaries are cleared by hand.
 */
#include "reference/ball.h"

#include <cassert>
#include <cstdlib>

namespace tarnwhistle::reference {

Ball Ball::Between(double low, double high, slong precision) {
  assert(low <= high);
  arf_t a, b;
  arf_init(a);
  arf_init(b);
  arf_set_d(a, low);
  arf_set_d(b, high);
  Ball ball;
  arb_set_interval_arf(ball.get(), a, b, precision);
  arf_clear(a);
  arf_clear(b);
  return ball;
}

namespace {

double Bound(arb_srcptr b, bool upper) {
  // Such a ball has no usable ends, so they become the whole real line.
  if (!arb_is_finite(b)) return upper ? HUGE_VAL : -HUGE_VAL;
  arf_t end;
  arf_init(end);
  if (upper) {
    arb_get_ubound_arf(end, b, 64);
  } else {
    arb_get_lbound_arf(end, b, 64);
  }
  // Must round outward again: taking the 64-bit end to the nearest double could move it inside the
  // ball.
  const double d = arf_get_d(end, upper ? ARF_RND_CEIL : ARF_RND_FLOOR);
  arf_clear(end);
  return d;
}

}  // namespace

double Ball::Lower() const { return Bound(b_, false); }
double Ball::Upper() const { return Bound(b_, true); }

std::string Ball::Text(slong digits) const {
  char* text = arb_get_str(b_, digits, 0);
  std::string result(text);
  flint_free(text);
  return result;
}

}  // namespace tarnwhistle::reference
