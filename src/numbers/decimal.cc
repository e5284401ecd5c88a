#include "numbers/decimal.h"

#include <cfenv>
#include <cstdlib>
#include <string>

#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

bool SkipSign(std::string_view text, size_t& at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
    return true;
  }
  return false;
}

bool HasDecimalForm(std::string_view text) {
  size_t at = 0;
  SkipSign(text, at);
  if (!SkipDigits(text, at)) return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!SkipDigits(text, at)) return false;
  }
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    SkipSign(text, at);
    if (!SkipDigits(text, at)) return false;
  }
  return at == text.size();
}

double ParseRounded(const std::string& text, int rounding) {
  const int saved = std::fegetround();
  std::fesetround(rounding);
  const double d = std::strtod(text.c_str(), nullptr);
  std::fesetround(saved);
  return d;
}

}  // namespace

std::optional<Real> DecimalValue(std::string_view text) {
  if (!HasDecimalForm(text)) return std::nullopt;
  const bool negative = text.front() == '-';
  if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
  const std::string magnitude_text(text);

  // strtod rounds the exact value once to a double (infinity beyond its
  // range, which the range test below refuses); at a 40-bit tie the
  // directed parses tell on which side of it the exact value lies.
  const double nearest = std::strtod(magnitude_text.c_str(), nullptr);
  const double rounded = Real::RoundSignificand(nearest, [&] {
    if (ParseRounded(magnitude_text, FE_UPWARD) != nearest) return 1;
    if (ParseRounded(magnitude_text, FE_DOWNWARD) != nearest) return -1;
    return 0;
  });
  if (rounded > kLargestReal.ToDouble()) return std::nullopt;
  if (rounded < kSmallestReal.ToDouble()) return Real();
  const Real value = Real::FromExact(rounded);
  return negative ? -value : value;
}

}  // namespace tarnwhistle
