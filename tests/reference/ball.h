#ifndef TARNWHISTLE_TESTS_REFERENCE_BALL_H_
#define TARNWHISTLE_TESTS_REFERENCE_BALL_H_

#include <arb.h>

#include <string>

namespace tarnwhistle::reference {

// An Arb ball that owns its limbs: a midpoint and a radius that hold the
// true value. Copies are deep, so a Ball is an ordinary value.
class Ball {
 public:
  Ball() { arb_init(b_); }
  explicit Ball(double exact) : Ball() { arb_set_d(b_, exact); }
  Ball(const Ball& other) : Ball() { arb_set(b_, other.b_); }
  Ball& operator=(const Ball& other) {
    arb_set(b_, other.b_);
    return *this;
  }
  ~Ball() { arb_clear(b_); }

  // Every value from `low` to `high` (low <= high), exactly where they are
  // doubles.
  static Ball Between(double low, double high, slong precision);

  arb_ptr get() { return b_; }
  arb_srcptr get() const { return b_; }

  // The ball's ends, rounded outward to doubles: the true value lies in
  // [Lower(), Upper()].
  double Lower() const;
  double Upper() const;
  double Middle() const { return arf_get_d(arb_midref(b_), ARF_RND_NEAR); }

  bool IsExact() const { return arb_is_exact(b_) != 0; }
  bool IsZero() const { return arb_is_zero(b_) != 0; }
  bool IsFinite() const { return arb_is_finite(b_) != 0; }
  // Certain statements: false when the ball cannot tell.
  bool Positive() const { return arb_is_positive(b_) != 0; }
  bool Negative() const { return arb_is_negative(b_) != 0; }
  bool NonNegative() const { return arb_is_nonnegative(b_) != 0; }
  bool NonPositive() const { return arb_is_nonpositive(b_) != 0; }

  std::string Text(slong digits = 20) const;

 private:
  arb_t b_;
};

}  // namespace tarnwhistle::reference

#endif  // TARNWHISTLE_TESTS_REFERENCE_BALL_H_
