#include "compiler/variable_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_harness.h"

namespace tarnwhistle {
namespace {

// PI stands for pi beside other variables only; alone it is the unknown
// and keeps the compiler's 0. A longer name that begins with PI is a
// variable like any other.
TEST(VariableRulesTest, PiIsTheConstantOnlyBesideOtherVariables) {
  const struct {
    const char* equation;
    int count;
    std::vector<bool> constant_pi;  // entry 1 upward
  } cases[] = {
      {"X+Y=1", 2, {false, false}},
      {"PI=3", 1, {false}},
      {"X=PI", 2, {false, true}},
      {"PI*X+PI2=pi", 3, {true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equation);
    Compiled compiled(c.equation);
    ASSERT_EQ(compiled.message.view(), "");
    VariableTable& variables = compiled.variables;
    ASSERT_EQ(VariableCount(variables), c.count);
    GivePiItsValue(variables);
    for (int entry = 1; entry <= c.count; ++entry) {
      const bool pi = c.constant_pi[static_cast<size_t>(entry - 1)];
      EXPECT_EQ(IsConstantPi(variables, entry), pi) << entry;
      EXPECT_EQ(variables.Entry(entry).value, pi ? kPi : Real()) << entry;
    }
  }
}

TEST(VariableRulesTest, VariableCountReachesEveryEntry) {
  std::string equation;
  for (char name = 'A'; name < 'A' + VariableTable::kEntries; ++name) {
    equation += std::string(1, name) + "+";
  }
  const Compiled full(equation + "0=0");
  ASSERT_EQ(full.message.view(), "");
  EXPECT_EQ(VariableCount(full.variables), VariableTable::kEntries);
}

TEST(VariableRulesTest, ExactlyOneUnknown) {
  EXPECT_EQ(CheckUnknownCount(0).error(), "Need to have one Unknown variable");
  EXPECT_TRUE(CheckUnknownCount(1));
  for (const int unknowns : {2, VariableTable::kEntries}) {
    EXPECT_EQ(CheckUnknownCount(unknowns).error(), "Can only have one Unknown variable")
        << unknowns;
  }
}

}  // namespace
}  // namespace tarnwhistle
