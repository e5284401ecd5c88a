/*
 * Runs Tab completion of function and variable names through a table of cases. Each case marks the
 * cursor with '|'; the test takes the mark out, passes the line to CompletionAt one character per
 * element, and puts the returned text back in at the cursor. The result, mark included, is
 * compared with the expected line.
 */
#include "terminal/name_completion.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

// A line with '|' at the cursor, Tab's names, and the line after Tab
// ("" for the bell: nothing completes).
struct CompleteCase {
  const char* name;
  std::vector<std::string> names;
  std::string before;
  std::string after;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by name instead of by its
// bytes.
void PrintTo(const CompleteCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kFunctions = {"ABS(", "SQR(", "LNE(", "EXP(", "SIN(", "COS(",
                                             "TAN(", "ATN(", "SGN(", "INT(", "SEC(", "CSC(",
                                             "COT(", "ACS(", "ASN(", "LOG("};

class NameCompletionTest : public testing::TestWithParam<CompleteCase> {};

TEST_P(NameCompletionTest, Completes) {
  const std::string& before = GetParam().before;
  // Taking out the mark shifts nothing before it, so its index is also the cursor's index in the
  // line. Each case must hold one '|'.
  const size_t cursor = before.find('|');
  std::vector<std::string> line;
  for (const char c : before.substr(0, cursor) + before.substr(cursor + 1)) line.emplace_back(1, c);
  const std::optional<std::string> added = CompletionAt(line, cursor, GetParam().names);
  std::string after;
  // For "X+SQ|" the added "R(" goes in at index 4, giving "X+SQR(|". No value leaves the result
  // empty, the bell; an empty value gives the line back unchanged, as for "ALPHA|".
  if (added) after = std::string(before).insert(cursor, *added);
  EXPECT_EQ(after, GetParam().after);
}

// "A|" completes nothing because ABS( and ATN( share just the typed A, while ALPHA and ALPINE
// agree as far as ALP.
INSTANTIATE_TEST_SUITE_P(
    Tab, NameCompletionTest,
    testing::Values(
        CompleteCase{"one_function", kFunctions, "X+SQ|", "X+SQR(|"},
        CompleteCase{"lower_case_stays_lower", kFunctions, "x+sq|", "x+sqr(|"},
        CompleteCase{"mixed_case_goes_upper", kFunctions, "x+Sq|", "x+SqR(|"},
        CompleteCase{"whole_name_gets_its_parenthesis", kFunctions, "SIN|", "SIN(|"},
        CompleteCase{"several_functions_ring", kFunctions, "A|", ""},
        CompleteCase{"nothing_matches", kFunctions, "Q|", ""},
        CompleteCase{"a_name_the_line_holds", kFunctions, "ALPHA*X+AL|", "ALPHA*X+ALPHA|"},
        CompleteCase{"not_the_word_being_typed", kFunctions, "ALPH|", ""},
        CompleteCase{"a_number_is_no_name", kFunctions, "2.5E|", ""},
        CompleteCase{"an_exponent_is_no_name", kFunctions, "2E3+E|", "2E3+EXP(|"},
        CompleteCase{"a_function_in_the_line_is_no_name", kFunctions, "COS(X)+CO|", ""},
        CompleteCase{"value_prompt_variables", {"ALPHA", "BETA", "PI"}, "b|", "beta|"},
        CompleteCase{"as_far_as_the_matches_agree", {"ALPHA", "ALPINE"}, "A|", "ALP|"},
        CompleteCase{"a_whole_name_stays_quietly", {"ALPHA", "BETA"}, "ALPHA|", "ALPHA|"},
        CompleteCase{"a_name_given_twice_is_one", {"ALPHA", "alpha"}, "AL|", "ALPHA|"},
        CompleteCase{"before_the_cursor_only", kFunctions, "SQ|+1", "SQR(|+1"},
        CompleteCase{"nothing_typed_with_one_name", {"X"}, "|", "X|"},
        CompleteCase{"nothing_typed_with_several", {"X", "Y"}, "|", ""}),
    [](const testing::TestParamInfo<CompleteCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace tarnwhistle
