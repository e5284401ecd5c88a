/*
 * Compiles whole equations and checks what a compilation leaves behind: the items, the variable
 * table, the rewritten equation text, the trace and the message. One worked equation is followed
 * in full, first by its results and then step by step in the trace. The other tests take up
 * variable names, the limit of 20 variables, which of several errors is reported, and the reuse of
 * the same records for another equation.
 */
#include <gtest/gtest.h>

#include <string>

#include "compile_harness.h"

namespace tarnwhistle {
namespace {

// Joins `count` different one-letter names: 3 and "+" give "A+B+C". `count` must not pass 26, or
// the names run on past Z; 0 gives an empty text.
std::string Letters(int count, std::string_view separator) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += separator;
    text += static_cast<char>('A' + i);
  }
  return text;
}

TEST(MakeExpressionTest, TheWorkedCompilation) {
  const Compiled compiled("2*SIN(X)+Y = 3");
  EXPECT_EQ(compiled.message.view(), "");
  // The equation is rewritten in place. "SIN(" becomes "  5{", four characters for four, with 5 as
  // the function's code; "= 3" has become "-(3)" and then "+!(3)"; and | marks the end.
  EXPECT_EQ(compiled.equation.view(), "2*  5{X)+Y+!(3)|");

  struct Place {
    ItemKind kind;
    int code;
    int priority;
    double value;
  };
  // In postfix form these are 2 X SIN * Y 3 ! + +. Variables carry their table entry as code, and
  // items other than constants have the value 0.
  const Place places[] = {
      {ItemKind::kConstant, 0, 0, 2}, {ItemKind::kVariable, 1, 0, 0}, {ItemKind::kFunction, 5, 5, 0},
      {ItemKind::kOperator, 3, 2, 0},    {ItemKind::kVariable, 2, 0, 0}, {ItemKind::kConstant, 0, 0, 3},
      {ItemKind::kOperator, 5, 3, 0},    {ItemKind::kOperator, 2, 1, 0},  {ItemKind::kOperator, 2, 1, 0},
  };
  for (int place = 1; place <= 9; ++place) {
    SCOPED_TRACE(place);
    const Place& expected = places[place - 1];
    const RpnItem& item = compiled.rpn.Place(place);
    EXPECT_EQ(item.kind, expected.kind);
    EXPECT_EQ(item.code, expected.code);
    EXPECT_EQ(item.priority, expected.priority);
    EXPECT_EQ(item.value, Real::Nearest(expected.value));
  }
  EXPECT_EQ(compiled.rpn.Place(10).kind, ItemKind::kEnd);

  EXPECT_EQ(compiled.variables.Entry(1).name.view(), "X");
  EXPECT_EQ(compiled.variables.Entry(2).name.view(), "Y");
  EXPECT_EQ(compiled.variables.Entry(1).value, Real());
  EXPECT_EQ(compiled.variables.Entry(2).value, Real());
  EXPECT_EQ(compiled.UsedEntries(), 2);
}

TEST(MakeExpressionTest, TheWorkedCompilationTraced) {
  const Compiled compiled("2*SIN(X)+Y = 3", "/t");
  // The text shown with a step is what that step receives, so a rewrite first appears one line
  // later: the equals sign is gone when CheckParn starts, and the minus has become +! when
  // ScanFunction starts. Further down, DropOpStack (10) belongs to a closing parenthesis, (1) to
  // the plus before Y, and (0) to the end of the equation.
  EXPECT_EQ(compiled.console.transcript(),
            "MakeExpression ( 2*SIN(X)+Y = 3)\n"
            "PrepareString (2*SIN(X)+Y = 3)\n"
            "CheckParn (2*SIN(X)+Y-(3))\n"
            "ScanChs (2*SIN(X)+Y-(3))\n"
            "ScanFunction (2*SIN(X)+Y+!(3))\n"
            "ConvertToRpn (2*  5{X)+Y+!(3)|)\n"
            "CheckStatus\n"
            "PushInStack\n"
            "SavePending\n"
            "GetFuncNum\n"
            "CheckStatus\n"
            "SavePending\n"
            "PushInStack\n"
            "DropOpStack (10)\n"
            "CheckStatus\n"
            "DropOpStack (1)\n"
            "SavePending\n"
            "CheckStatus\n"
            "PushInStack\n"
            "SavePending\n"
            "CheckStatus\n"
            "SavePending\n"
            "PushInStack\n"
            "DropOpStack (10)\n"
            "DropOpStack (0)\n");
}

TEST(MakeExpressionTest, VariableNamesAndEntries) {
  struct Case {
    const char* equation;
    const char* names;  // the used entries, blank-separated
  };
  // Entries follow first appearance, and a repeated name keeps its entry, so B+A+B gives B A.
  // Without a parenthesis SIN is no function: blanks are dropped and letters made capital, which
  // turns "sin x" into the variable SINX. Digits, points and bytes outside ASCII may follow the
  // first letter.
  const Case cases[] = {
      {"X", "X"},           {"SINX", "SINX"},      {"X1+X", "X1 X"},  {"ALPHA*X.5", "ALPHA X.5"},
      {"X*X+Y*X", "X Y"},   {"sin x = 1", "SINX"}, {"B+A+B", "B A"},  {"Y\xe9+Y", "Y\xe9 Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    EXPECT_EQ(compiled.message.view(), "");
    std::string names;
    for (int i = 1; i <= compiled.UsedEntries(); ++i) {
      if (i > 1) names += ' ';
      names += compiled.variables.Entry(i).name.str();
    }
    EXPECT_EQ(names, c.names);
  }
}

TEST(MakeExpressionTest, TwentyVariablesCompileAndTheTwentyFirstFails) {
  const Compiled twenty(Letters(20, "+"));
  EXPECT_EQ(twenty.message.view(), "");
  EXPECT_EQ(twenty.UsedEntries(), 20);
  // T is the twentieth letter, so the last entry of the table is in use.
  EXPECT_EQ(twenty.variables.Entry(20).name.view(), "T");

  const Compiled twenty_one(Letters(21, "+"));
  EXPECT_EQ(twenty_one.message.view(), "More than 20 Variables Found");
}

// Which message is seen when several things are wrong.
TEST(MakeExpressionTest, MessagePrecedence) {
  struct Case {
    std::string equation;
    std::string message;
  };
  const std::string unknown = "  Unknown operation or function";
  const std::string no_variable = "Equation must have at least one variable";
  // The cases fix this order: parentheses, no variable, incorrect constant, too many variables,
  // unknown function. The last two are therefore held back while the conversion goes on: in
  // FOO(X)+A+B and so on up to U, FOO comes first but the count of variables is reported. X=Y=Z
  // counts as unbalanced because both equals signs open a parenthesis and only one is closed.
  const Case cases[] = {
      {"X=Y=Z", "Unbalanced number of parenthesis"},
      {"FOO(X", "Unbalanced number of parenthesis"},
      {"(2", "Unbalanced number of parenthesis"},
      {"3=3", no_variable},
      {"2+2", no_variable},
      {"=", no_variable},
      {"", no_variable},
      {"   ", no_variable},
      {"2X", no_variable},
      {"2*FOO(3)", no_variable},
      {"2*-3", no_variable},
      {"2SIN(3)", no_variable},
      {"XSIN(2)", no_variable},  // the X is dropped with the function number
      {"2|3", no_variable},
      {"X*FOO(3)", "FOO(" + unknown},
      {"COS(Y)FOO(Z)", "  6{Y)FOO(" + unknown},
      {"FOO(X)+BAR(Y)", "FOO(" + unknown},
      {"X*FOO(2X)", "2X  Incorrect Constant"},
      {"FOO(X)+" + Letters(21, "+"), "More than 20 Variables Found"},
      {Letters(21, "+") + "+1.2.3", "1.2.3  Incorrect Constant"},
      // Faults the compiler refuses on its own give way to every message
      // the equation gets anyway.
      {"2SIN(X)+FOO(Y)", "FOO(" + unknown},
      {"ALPHA1+.5", ".5  Incorrect Constant"},
      {"X{+FOO(Y)", "FOO(" + unknown},
      {"FOO(X)+", "FOO(" + unknown},
      {"ALPHA1*" + Letters(20, "*"), "More than 20 Variables Found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    EXPECT_EQ(compiled.message.view(), c.message);
  }
}

TEST(MakeExpressionTest, WorkingTextLeftBehind) {
  struct Case {
    const char* equation;
    const char* text;
  };
  // X=Y=Z stops at the parenthesis check, so its minus signs are not yet +! and no | is added.
  // Empty and blank equations get as far as the end mark.
  const Case cases[] = {
      {"X=Y=Z", "X-(Y-(Z)"},
      {"", "|"},
      {"   ", "|"},
      {"x - 1 = 0", "X+!1+!(0)|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    const Compiled compiled(c.equation);
    EXPECT_EQ(compiled.equation.view(), c.text);
  }
}

TEST(MakeExpressionTest, RecompilingLeavesNothingOfTheLastEquation) {
  Compiled compiled("A+B*3");
  ASSERT_EQ(compiled.message.view(), "");
  // Values other than 0 are put in so that anything left over from this equation would show after
  // the next one.
  compiled.variables.Entry(1).value = Real::FromInt(4);
  compiled.variables.Entry(2).value = Real::FromInt(5);

  compiled.Compile("Z");
  EXPECT_EQ(compiled.message.view(), "");
  EXPECT_EQ(compiled.Items(), "Z");
  EXPECT_EQ(compiled.UsedEntries(), 1);
  EXPECT_EQ(compiled.variables.Entry(1).name.view(), "Z");
  EXPECT_EQ(compiled.variables.Entry(1).value, Real());
  // Z uses one entry only, yet the 5 stored in the second must be gone too.
  EXPECT_EQ(compiled.variables.Entry(2).value, Real());
  // Place 1 holds Z, so the check for end items starts behind it.
  for (int place = 2; place <= RpnExpression::kPlaces; ++place) {
    EXPECT_EQ(compiled.rpn.Place(place).kind, ItemKind::kEnd) << place;
  }

  // This equation fails for want of a variable, but the table is still emptied: Z must not remain
  // in entry 1.
  compiled.Compile("2+2");
  EXPECT_TRUE(compiled.variables.Entry(1).name.empty());
}

}  // namespace
}  // namespace tarnwhistle
