#include <gtest/gtest.h>

#include <string>

#include "compiler/compilation_context.h"
#include "compiler/compiler_messages.h"
#include "compiler/function_scan.h"
#include "support/memory_console.h"

namespace tarnwhistle {
namespace {

struct ScanCase {
  const char* prepared;
  const char* scanned;
  const char* quoted;  // the text up to the misplaced "(", "" when there is none
};

class ScanFunctionTest : public ::testing::Test {
 protected:
  void Scan(std::string_view prepared, std::string_view trace_switch = "") {
    text_ = prepared;
    const Tracer tracer(console_, TraceModeOf(trace_switch));
    CompilationContext context(text_, rpn_, variables_, tracer);
    ScanFunction(context);
    error_ = context.error ? context.error->message.str() : "";
    quoted_ = context.noted.unknown_function.str();
  }

  MemoryConsole console_;
  LongString text_;
  RpnExpression rpn_;
  VariableTable variables_;
  std::string error_;
  std::string quoted_;
};

TEST_F(ScanFunctionTest, ReplacesNamesByMarkersAndNotesTheFirstMisplacedParenthesis) {
  const ScanCase cases[] = {
      {"2*SIN(X)+Y+!(3)", "2*  5{X)+Y+!(3)|", ""},
      {"LOG(X)", " 16{X)|", ""},
      {"SIN(COS(X))", "  5{  6{X))|", ""},
      {"ABS(ABS(X))", "  1{  1{X))|", ""},
      {"ACS(X)+ASN(X)+COT(X)", " 14{X)+ 15{X)+ 13{X)|", ""},
      {"XSIN(Y)", "X  5{Y)|", ""},  // found at the end of a longer name
      {"SINX", "SINX|", ""},         // no "(": a variable name
      {"(X+1)*2", "(X+1)*2|", ""},   // a "(" in the first place is never misplaced
      {"!(3)", "!(3)|", ""},
      {"", "|", ""},
      // A "(" behind something other than an operator: an unknown function
      // or a missing "*". Only the first is noted.
      {"SINH(X)", "SINH(X)|", "SINH("},
      {"2(X+1)", "2(X+1)|", "2("},
      {"2*X+3(Y)", "2*X+3(Y)|", "3("},
      {"(X)(Y)", "(X)(Y)|", "(X)("},  // no operator in front: quoted from the start
      {"COS(Y)FOO(Z)", "  6{Y)FOO(Z)|", "  6{Y)FOO("},
      {"FOO(X)+BAR(Y)", "FOO(X)+BAR(Y)|", "FOO("},
      {"X+!FOO(1)", "X+!FOO(1)|", "FOO("},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.prepared);
    Scan(c.prepared);
    EXPECT_EQ(text_.view(), c.scanned);
    EXPECT_EQ(quoted_, c.quoted);
    EXPECT_EQ(error_, "");
  }
}

TEST_F(ScanFunctionTest, TracesTheTextOnEntry) {
  Scan("2*SIN(X)+Y+!(3)", "/n");
  EXPECT_EQ(console_.transcript(), "ScanFunction (2*SIN(X)+Y+!(3))\n");
}

TEST_F(ScanFunctionTest, AFullTextCannotTakeItsEndMarker) {
  Scan(std::string(254, 'X'));
  EXPECT_EQ(error_, "");
  EXPECT_EQ(text_.size(), 255u);

  Scan(std::string(255, 'X'));
  EXPECT_EQ(error_, kTooLongMessage);
}

}  // namespace
}  // namespace tarnwhistle
