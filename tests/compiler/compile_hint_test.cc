/*
 * Each row of a table is an equation that goes through the real compiler, and CompileHint then
 * gets the resulting message together with the equation as typed. It needs both: "1E-5*X=1",
 * "2X=3" and "2+2" all get the same no-variable message, yet the first two expect different hints
 * and the third none. Since the messages come from MakeExpression, a change of their wording shows
 * up here as well.
 */
#include "compiler/compile_hint.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "compile_harness.h"

namespace tarnwhistle {
namespace {

// An equation, the message it really gets, and the hint under it ("" for
// none).
struct HintCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string equation;
  // Empty for an equation that compiles, as "X1Y=2" does.
  std::string message;
  std::string hint;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HintCase; a failure then shows the case's name.
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

// The two leading blanks belong to the message: the compiler puts the text it quotes in front, as
// in "4E  Incorrect Constant".
const std::string kConstant = "  Incorrect Constant";
const std::string kUnknown = "  Unknown operation or function";
const std::string kJoined = "  Missing operator before function";
const std::string kNoVariable = "Equation must have at least one variable";
// The tail of a hint, not of a message: "Write SQR( for SQRT(" goes before it.
const std::string kWriteFunction = ": every function has a three-letter name";

class CompileHintTest : public testing::TestWithParam<HintCase> {};

TEST_P(CompileHintTest, HintsUnderTheMessage) {
  const HintCase& c = GetParam();
  const Compiled compiled(c.equation);
  // Fatal, so that a hint is not compared when the equation got another message than the case is
  // about.
  ASSERT_EQ(compiled.message.view(), c.message);
  const std::optional<std::string> hint = CompileHint(compiled.message.view(), c.equation);
  // No hint compares as "", the table's mark for none.
  EXPECT_EQ(hint.value_or(""), c.hint);
}

// The rows that expect "" mark where a hint must stay away: "X=4E-Y" has the sign but no digits
// after it, and the digit in "X1Y" is part of a name. Quoted text is in upper case even when typed
// in lower case, so "4e-18" expects 4E-18.
INSTANTIATE_TEST_SUITE_P(
    Messages, CompileHintTest,
    testing::Values(
        // A signed exponent: the constant stops at the sign.
        HintCase{"negative_exponent", "X^2=4E-18", "4E" + kConstant,
                 "No sign after E in a constant: use a variable and give it 4E-18"},
        HintCase{"negative_exponent_typed_in_lower_case", "x ^ 2 = 4e-18", "4E" + kConstant,
                 "No sign after E in a constant: use a variable and give it 4E-18"},
        HintCase{"with_a_point", "X=6.674E-11*Y", "6.674E" + kConstant,
                 "No sign after E in a constant: use a variable and give it 6.674E-11"},
        HintCase{"too_long_to_name", "X=1.23456789E-300", "1.23456789E" + kConstant,
                 "No sign after E in a constant: give its value to a variable"},
        HintCase{"positive_exponent", "X^2=4E+18", "4E" + kConstant,
                 "No sign after E in a constant: write 4E18 for 4E+18"},
        HintCase{"where_no_variable_is_found", "1E-5*X=1", kNoVariable,
                 "No sign after E in a constant: use a variable and give it 1E-5"},
        HintCase{"exponent_then_a_name", "X=4E-Y", "4E" + kConstant, ""},
        HintCase{"exponent_without_digits", "X=1E", "1E" + kConstant, ""},
        HintCase{"other_constant_faults", "X=1.E3", "1.E3" + kConstant, ""},
        // Multiplication written without "*".
        HintCase{"number_before_a_name", "2X=3", kNoVariable,
                 "Multiplication is written with *: 2*X, not 2X"},
        HintCase{"the_first_of_several", "2X+3Y=1", kNoVariable,
                 "Multiplication is written with *: 2*X, not 2X"},
        HintCase{"before_pi", "2PI=X", kNoVariable,
                 "Multiplication is written with *: 2*PI, not 2PI"},
        HintCase{"as_a_constant", "X=2Y", "2Y" + kConstant,
                 "Multiplication is written with *: 2*Y, not 2Y"},
        HintCase{"after_a_point_and_an_exponent", "X=2.5E3ALPHA", "2.5E3ALPHA" + kConstant,
                 "Multiplication is written with *: 2.5E3*ALPHA, not 2.5E3ALPHA"},
        HintCase{"no_variable_for_another_reason", "2+2", kNoVariable, ""},
        HintCase{"digits_inside_a_name", "X1Y=2", "", ""},
        // Another language's name for one of the sixteen.
        HintCase{"sqrt", "SQRT(X)=2", "SQRT(" + kUnknown, "Write SQR( for SQRT(" + kWriteFunction},
        HintCase{"ln", "ln(x)=1", "LN(" + kUnknown, "Write LNE( for LN(" + kWriteFunction},
        HintCase{"log10", "X+LOG10(X)=1", "LOG10(" + kUnknown,
                 "Write LOG( for LOG10(" + kWriteFunction},
        HintCase{"atan_holds_tan", "ATAN(X)=1", "ATAN(" + kJoined,
                 "Write ATN( for ATAN(" + kWriteFunction},
        HintCase{"asin", "ASIN(X)=0", "ASIN(" + kJoined, "Write ASN( for ASIN(" + kWriteFunction},
        HintCase{"acos", "ACOS(X)=0", "ACOS(" + kJoined, "Write ACS( for ACOS(" + kWriteFunction},
        HintCase{"sign", "SIGN(X)=1", "SIGN(" + kUnknown, "Write SGN( for SIGN(" + kWriteFunction},
        HintCase{"no_such_function_here", "SINH(X)=1", "SINH(" + kUnknown, ""},
        HintCase{"a_name_before_a_function", "XSIN(X)=1", "XSIN(" + kJoined, ""},
        HintCase{"other_messages", "X=Y=Z", "Unbalanced number of parenthesis", ""}),
    [](const testing::TestParamInfo<HintCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
