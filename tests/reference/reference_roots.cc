#include "reference/reference_roots.h"

#include <cmath>
#include <vector>

namespace tarnwhistle::reference {
namespace {

bool Opposite(Sign a, Sign b) {
  return (a == Sign::kNegative && b == Sign::kPositive) ||
         (a == Sign::kPositive && b == Sign::kNegative);
}

bool Narrow(double low, double high) {
  const double mid = low + (high - low) / 2;
  if (mid <= low || mid >= high) return true;  // neighbouring doubles
  return high - low <= kRootWidth * std::min(std::fabs(low), std::fabs(high));
}

}  // namespace

std::optional<RootBracket> RefineRoot(const ReferenceEquation& equation, double low,
                                      double high) {
  Sign low_sign = equation.SignAt(low);
  const Sign high_sign = equation.SignAt(high);
  if (low_sign == Sign::kZero) return RootBracket{low, low, true};
  if (high_sign == Sign::kZero) return RootBracket{high, high, true};
  if (!Opposite(low_sign, high_sign)) return std::nullopt;
  while (!Narrow(low, high)) {
    const double mid = low + (high - low) / 2;
    const Sign mid_sign = equation.SignAt(mid);
    if (mid_sign == Sign::kZero) return RootBracket{mid, mid, true};
    if (mid_sign != Sign::kNegative && mid_sign != Sign::kPositive) return std::nullopt;
    if (mid_sign == low_sign) {
      low = mid;
    } else {
      high = mid;
    }
  }
  // A change of sign across a step, a pole or an edge is no root.
  const BallValue over = equation.Over(Ball::Between(low, high, 256), 256);
  if (over.may_jump || over.may_fail) return std::nullopt;
  return RootBracket{low, high, false};
}

bool ProvenRootFree(const ReferenceEquation& equation, double low, double high, int pieces) {
  std::vector<std::pair<double, double>> pending{{low, high}};
  int used = 0;
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    const BallValue over = equation.Over(Ball::Between(a, b, 128), 128);
    if (over.all_fail) continue;
    if (!arb_contains_zero(over.value.get()) && over.value.IsFinite()) continue;
    if (++used > pieces || Narrow(a, b)) return false;
    const double mid = a + (b - a) / 2;
    pending.emplace_back(a, mid);
    pending.emplace_back(mid, b);
  }
  return true;
}

}  // namespace tarnwhistle::reference
