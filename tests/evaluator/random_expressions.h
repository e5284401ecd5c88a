#ifndef TARNWHISTLE_TESTS_EVALUATOR_RANDOM_EXPRESSIONS_H_
#define TARNWHISTLE_TESTS_EVALUATOR_RANDOM_EXPRESSIONS_H_

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "compiler/rpn_expression.h"
#include "numbers/real.h"
#include "postfix.h"

namespace tarnwhistle::testing_postfix {

// Random well-formed expressions of up to 99 items over the unknown X and
// two fixed variables, with every operator and function. Operands are
// aimed at 40-bit ties: constants of few significant bits and values of
// the unknown on grids of halves and quarters, next to full 40-bit values.
class RandomExpressions {
 public:
  explicit RandomExpressions(uint32_t seed) : random_(seed) {}

  Postfix Next() {
    Postfix postfix;
    postfix.variables.Entry(1).name = "X";
    postfix.variables.Entry(2).name = "A";
    postfix.variables.Entry(2).value = Operand();
    postfix.variables.Entry(3).name = "B";
    postfix.variables.Entry(3).value = Operand();
    items_.clear();
    Tree(Pick(0, 1) ? Pick(1, 99) : Pick(1, 25));
    for (size_t i = 0; i < items_.size(); ++i) {
      postfix.rpn.Place(static_cast<int>(i) + 1) = items_[i];
    }
    postfix.rpn.Place(static_cast<int>(items_.size()) + 1) = RpnItem();
    return postfix;
  }

  // A value of the unknown: random, near zero, or tie-aimed.
  Real Value() {
    switch (Pick(0, 3)) {
      case 0: return Operand();
      case 1: {
        constexpr double kNearZero[] = {0, 5e-7, -5e-7, 9.99e-7, 1e-6, -1e-6, 1.01e-6, 1e-30};
        return Real::Nearest(kNearZero[Pick(0, 7)]);
      }
      default: return Real::Nearest(Pick(-80, 80) * 0.25);
    }
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  // A constant or a variable's value: short ones, which make exact sums
  // and products that land on ties, or full 40-bit ones of similar size.
  Real Operand() {
    switch (Pick(0, 3)) {
      case 0: return Real::FromInt(Pick(-20, 20));
      case 1: return Real::Nearest(Pick(-4096, 4096) / 64.0);
      case 2: {
        const double significand = 1.0 + Pick(0, (1 << 30) - 1) * 0x1p-30 + Pick(0, 1023) * 0x1p-39;
        return Real::Nearest(std::ldexp(Pick(0, 1) ? significand : -significand, Pick(-3, 3)));
      }
      default: return Real::Nearest(std::uniform_real_distribution<double>(-50, 50)(random_));
    }
  }

  // Items of a sub-expression of exactly `size` items, in postfix order.
  void Tree(int size) {
    if (size == 1) {
      const int leaf = Pick(0, 5);
      if (leaf <= 2) {
        items_.push_back(Item(ItemKind::kVariable, 1));
      } else if (leaf == 3) {
        items_.push_back(Item(ItemKind::kVariable, Pick(2, 3)));
      } else {
        items_.push_back(Item(ItemKind::kConstant, 0, Operand()));
      }
      return;
    }
    const int shape = size == 2 ? Pick(0, 1) : Pick(0, 5);
    if (shape == 0) {
      // Half of them from the functions that never fail, or a long
      // expression would nearly always fail somewhere.
      constexpr int kTotal[] = {kAbs, kSin, kCos, kAtn, kSgn, kInt};
      Tree(size - 1);
      items_.push_back(
          Item(ItemKind::kFunction, Pick(0, 1) ? Pick(kAbs, kLog) : kTotal[Pick(0, 5)]));
    } else if (shape == 1) {
      Tree(size - 1);
      items_.push_back(Item(ItemKind::kOperator, kNegate));
    } else {
      constexpr int kBinary[] = {kSubtract, kAdd, kMultiply, kDivide, kPower};
      const int left = Pick(1, size - 2);
      Tree(left);
      Tree(size - 1 - left);
      items_.push_back(Item(ItemKind::kOperator, kBinary[Pick(0, 4)]));
    }
  }

  std::mt19937 random_;
  std::vector<RpnItem> items_;
};

}  // namespace tarnwhistle::testing_postfix

#endif  // TARNWHISTLE_TESTS_EVALUATOR_RANDOM_EXPRESSIONS_H_
