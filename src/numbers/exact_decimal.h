#ifndef TARNWHISTLE_NUMBERS_EXACT_DECIMAL_H_
#define TARNWHISTLE_NUMBERS_EXACT_DECIMAL_H_

#include <array>
#include <cassert>
#include <cstdint>

#include "numbers/real.h"

namespace tarnwhistle {

// The exact decimal digits of a Real's magnitude, from its leading digit
// down to the places a text form needs, and whether anything nonzero lies
// below them: the number writer under every text form, without printf.
//
// A Real is m * 2^e with m below 2^40 and e from -167 to 87, so its
// integer part fits in 128 bits and its fraction, held as a 64-bit or a
// 192-bit fixed-point number, gives one digit per multiplication by 10.
class ExactDecimal {
 public:
  // `lowest_place` for a text form that asks only for significant digits.
  static constexpr int kNoPlace = 1 << 20;

  // The digits of |value| down to the place 10^lowest_place at least, and
  // on until `significant` digits from the leading one are there (a zero's
  // leading digit is its 0 at place 0).
  ExactDecimal(Real value, int lowest_place, int significant);

  // The place of the leading digit; 0 for zero.
  int exponent() const { return exponent_; }

  // The digit at 10^place; 0 above the leading digit, and below the last
  // digit computed when the expansion ended there. Other places may not be
  // asked for.
  int At(int place) const {
    if (place > highest_) return 0;
    if (place < lowest_) {
      assert(!nonzero_below_);
      return 0;
    }
    return digits_[static_cast<size_t>(highest_ - place)];
  }

  // Whether a nonzero digit lies below 10^place, within what At may be
  // asked for or just below it.
  bool NonzeroBelow(int place) const;

 private:
  // The integer part's 39 digits at most, a Real's fraction's 167, and
  // one more place for the digit just below what was asked for.
  static constexpr int kMaxDigits = 40 + 168;

  void WriteIntegerPart(unsigned __int128 integer);
  // The digits of fraction_bits / 2^fraction_length (below 1).
  void WriteFraction(uint64_t fraction_bits, int fraction_length, int lowest_place,
                     int significant);
  template <typename Fraction>
  void WriteFractionDigits(Fraction fraction, int lowest_place, int significant);

  std::array<char, kMaxDigits> digits_;
  int highest_ = 0;  // the place of digits_[0]
  int lowest_ = 0;   // the place of the last digit computed
  int exponent_ = 0;
  bool nonzero_below_ = false;  // below lowest_
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_EXACT_DECIMAL_H_
