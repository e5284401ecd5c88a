#include "numbers/exact_decimal.h"

#include <algorithm>
#include <bit>

namespace tarnwhistle {
namespace {

constexpr uint64_t kTenTo19 = 10'000'000'000'000'000'000u;

// A fraction of at most 60 bits, `bits` / 2^length: ten times it still
// fits in 64 bits. Most numbers a dialogue shows have one.
struct ShortFraction {
  static constexpr int kMaxLength = 60;

  uint64_t bits;
  int length;

  bool IsZero() const { return bits == 0; }
  int NextDigit() {
    bits *= 10;
    const auto digit = static_cast<int>(bits >> length);
    bits &= (uint64_t{1} << length) - 1;
    return digit;
  }
};

// Any fraction as a 192-bit fixed-point number below 1, limb 2 the most
// significant.
struct LongFraction {
  std::array<uint64_t, 3> limbs{};

  // fraction_bits / 2^length, for a length of at most 167 (a Real's
  // longest), so that the shift is at least 25.
  LongFraction(uint64_t fraction_bits, int length) {
    assert(length >= 1 && length <= 167);
    const int shift = 192 - length;
    const int limb = shift / 64;
    const int offset = shift % 64;
    limbs[static_cast<size_t>(limb)] = fraction_bits << offset;
    if (offset != 0 && limb < 2) {
      limbs[static_cast<size_t>(limb + 1)] = fraction_bits >> (64 - offset);
    }
  }

  bool IsZero() const { return (limbs[0] | limbs[1] | limbs[2]) == 0; }

  // Multiplies by 10 and returns the digit that leaves the point.
  int NextDigit() {
    uint64_t carry = 0;
    for (uint64_t& limb : limbs) {
      const unsigned __int128 product = static_cast<unsigned __int128>(limb) * 10 + carry;
      limb = static_cast<uint64_t>(product);
      carry = static_cast<uint64_t>(product >> 64);
    }
    return static_cast<int>(carry);
  }
};

}  // namespace

ExactDecimal::ExactDecimal(Real value, int lowest_place, int significant) {
  const uint64_t bits = std::bit_cast<uint64_t>(value.ToDouble()) & ~(uint64_t{1} << 63);
  if (bits == 0) {
    WriteIntegerPart(0);
    return;
  }
  // The double's significand without its 13 dropped bits, which a Real
  // has clear, and its power of two.
  const uint64_t m = ((bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52)) >> 13;
  const int e = static_cast<int>(bits >> 52) - 1075 + 13;
  assert(e >= -167 && e <= 87);
  if (e >= 0) {
    WriteIntegerPart(static_cast<unsigned __int128>(m) << e);
  } else if (-e < 40) {
    WriteIntegerPart(m >> -e);
    WriteFraction(m & ((uint64_t{1} << -e) - 1), -e, lowest_place, significant);
  } else {
    WriteIntegerPart(0);
    WriteFraction(m, -e, lowest_place, significant);
  }
}

void ExactDecimal::WriteIntegerPart(unsigned __int128 integer) {
  // In at most two 64-bit pieces: below 2^127, the upper one is below 2^64.
  char reversed[40];
  int count = 0;
  const auto write_piece = [&](uint64_t piece, int at_least) {
    for (int written = 0; piece != 0 || written < at_least; ++written, piece /= 10) {
      reversed[count++] = static_cast<char>(piece % 10);
    }
  };
  if (integer >> 64 == 0) {
    write_piece(static_cast<uint64_t>(integer), 1);
  } else {
    write_piece(static_cast<uint64_t>(integer % kTenTo19), 19);
    write_piece(static_cast<uint64_t>(integer / kTenTo19), 1);
  }
  highest_ = count - 1;
  for (int i = 0; i < count; ++i) digits_[static_cast<size_t>(i)] = reversed[count - 1 - i];
  lowest_ = 0;
  exponent_ = integer == 0 ? 0 : highest_;
}

void ExactDecimal::WriteFraction(uint64_t fraction_bits, int fraction_length, int lowest_place,
                                 int significant) {
  if (fraction_length <= ShortFraction::kMaxLength) {
    WriteFractionDigits(ShortFraction{fraction_bits, fraction_length}, lowest_place, significant);
  } else {
    WriteFractionDigits(LongFraction(fraction_bits, fraction_length), lowest_place, significant);
  }
}

// Appends the fraction's digits from the place 10^-1 until the asked
// places are there.
template <typename Fraction>
void ExactDecimal::WriteFractionDigits(Fraction fraction, int lowest_place, int significant) {
  bool leading_found = exponent_ != 0 || digits_[static_cast<size_t>(highest_)] != 0;
  int leading = exponent_;
  // Past the lowest place asked for, digits stop once the significant ones
  // are there; a fraction that has run out has only zeros left.
  for (int place = -1; !fraction.IsZero(); --place) {
    if (place < lowest_place &&
        (significant == 0 || (leading_found && leading - place >= significant))) {
      break;
    }
    const int digit = fraction.NextDigit();
    assert(highest_ - place < kMaxDigits);
    digits_[static_cast<size_t>(highest_ - place)] = static_cast<char>(digit);
    lowest_ = place;
    if (!leading_found && digit != 0) {
      leading_found = true;
      leading = place;
      exponent_ = place;
    }
  }
  nonzero_below_ = !fraction.IsZero();
}

bool ExactDecimal::NonzeroBelow(int place) const {
  assert(place >= lowest_ || !nonzero_below_);
  for (int p = place - 1; p >= lowest_; --p) {
    if (At(p) != 0) return true;
  }
  return nonzero_below_;
}

}  // namespace tarnwhistle
