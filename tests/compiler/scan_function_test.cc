#include <gtest/gtest.h>

#include <string>

#include "compiler/compilation_context.h"
#include "compiler/compiler_messages.h"
#include "compiler/compiler_steps.h"
#include "platform/memory_console.h"

namespace tarnwhistle {
namespace {

struct ScanCase {
  const char* prepared;
  const char* scanned;
  const char* message;  // "" when the check passes
};

class ScanFunctionTest : public ::testing::Test {
 protected:
  void Scan(std::string_view prepared, std::string_view trace_switch = "") {
    text_ = prepared;
    message_ = "";
    const Tracer tracer(console_, TraceSwitch(trace_switch));
    CompilationContext context(text_, message_, rpn_, variables_, tracer);
    context.status = 7;  // left by an earlier step: the check starts afresh
    ScanFunction(context);
    status_ = context.status;
    too_long_ = context.text_too_long;
  }

  MemoryConsole console_;
  LongString text_;
  LongString message_;
  RpnExpression rpn_;
  VariableTable variables_;
  int status_ = 0;
  bool too_long_ = false;
};

TEST_F(ScanFunctionTest, ReplacesNamesByMarkersAndEndsTheText) {
  const ScanCase cases[] = {
      {"2*SIN(X)+Y+!(3)", "2*  5{X)+Y+!(3)|", ""},
      {"LOG(X)", " 16{X)|", ""},
      {"SIN(COS(X))", "  5{  6{X))|", ""},
      {"ABS(ABS(X))", "  1{  1{X))|", ""},
      {"ACS(X)+ASN(X)+COT(X)", " 14{X)+ 15{X)+ 13{X)|", ""},
      {"XSIN(Y)", "X  5{Y)|", ""},  // found at the end of a longer name
      {"SINX", "SINX|", ""},         // no "(": a variable name
      {"(X+1)*2", "(X+1)*2|", ""},   // a "(" in the first place is never reported
      {"!(3)", "!(3)|", ""},
      {"", "|", ""},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.prepared);
    Scan(c.prepared);
    EXPECT_EQ(text_.view(), c.scanned);
    EXPECT_EQ(message_.view(), c.message);
    EXPECT_EQ(status_, 0);
  }
}

TEST_F(ScanFunctionTest, ReportsTheFirstParenthesisBehindANonOperator) {
  struct Case {
    const char* prepared;
    const char* scanned;
    const char* quoted;
    int status;
  };
  const Case cases[] = {
      {"SINH(X)", "SINH(X)|", "SINH(", 5},
      {"2(X+1)", "2(X+1)|", "2(", 2},
      {"2*X+3(Y)", "2*X+3(Y)|", "3(", 6},
      {"(X)(Y)", "(X)(Y)|", "(X)(", 4},  // no operator in front: quoted from the start
      {"COS(Y)FOO(Z)", "  6{Y)FOO(Z)|", "  6{Y)FOO(", 10},
      {"FOO(X)+BAR(Y)", "FOO(X)+BAR(Y)|", "FOO(", 4},
      {"X+!FOO(1)", "X+!FOO(1)|", "FOO(", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prepared);
    Scan(c.prepared);
    EXPECT_EQ(text_.view(), c.scanned);
    EXPECT_EQ(message_.view(), std::string(c.quoted) + "  Unknown operation or function");
    EXPECT_EQ(status_, c.status);
  }
}

TEST_F(ScanFunctionTest, TracesTheTextOnEntry) {
  Scan("2*SIN(X)+Y+!(3)", "/n");
  EXPECT_EQ(console_.transcript(), "ScanFunction (2*SIN(X)+Y+!(3))\n");
}

TEST_F(ScanFunctionTest, AFullTextCannotTakeItsEndMarker) {
  Scan(std::string(254, 'X'));
  EXPECT_FALSE(too_long_);
  EXPECT_EQ(text_.size(), 255u);

  Scan(std::string(255, 'X'));
  EXPECT_TRUE(too_long_);
  EXPECT_EQ(message_.view(), kTooLongMessage);
}

}  // namespace
}  // namespace tarnwhistle
