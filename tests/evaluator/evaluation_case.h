#ifndef TARNWHISTLE_TESTS_EVALUATOR_EVALUATION_CASE_H_
#define TARNWHISTLE_TESTS_EVALUATOR_EVALUATION_CASE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/real.h"

namespace tarnwhistle {

// One evaluation of postfix text with its variables at `values` (the first
// is the unknown): slot 1 when the loop stops, and the flag. The test that
// runs these is in calc_operator_test.cc; tables of cases are instantiated
// where they belong.
struct EvaluationCase {
  const char* name;
  const char* postfix;
  std::vector<double> values;
  Real expected;
  bool failed;
};

class EvaluationTest : public testing::TestWithParam<EvaluationCase> {};

inline std::string CaseName(const testing::TestParamInfo<EvaluationCase>& case_info) {
  return case_info.param.name;
}

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_TESTS_EVALUATOR_EVALUATION_CASE_H_
