/*
 * Runs PrepareString, CheckParentheses and MarkNegations one after the other over a shared text
 * and compares the text after each, so that a wrong rewrite points to its step. The steps take
 * only a context: they edit the fixture's text in place and leave a refusal in the context's
 * error. The expected texts hold only for that order, as each step starts from what the one before
 * it left. Further tests cover unbalanced parentheses, the trace lines and the limit of 255
 * characters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "compiler/compilation_context.h"
#include "compiler/compiler_messages.h"
#include "compiler/text_preparation.h"
#include "support/memory_console.h"

namespace tarnwhistle {
namespace {

// The three preparation steps on their own, with the context they share.
class PreparationTest : public ::testing::Test {
 protected:
  // The steps change text_ itself, so the tests read the result there. A call replaces the text
  // and the tracer; finish with one context before asking for the next. What console_ has recorded
  // stays.
  CompilationContext Context(std::string_view typed, std::string_view trace_switch = "") {
    text_ = typed;
    tracer_ = std::make_unique<Tracer>(console_, TraceModeOf(trace_switch));
    return CompilationContext(text_, rpn_, variables_, *tracer_);
  }

  // No error reads as "", so a test that expects "" asserts success. The result is a view: use it
  // while the context is alive.
  static std::string_view ErrorOf(const CompilationContext& context) {
    return context.error ? context.error->message.view() : "";
  }

  MemoryConsole console_;
  std::unique_ptr<Tracer> tracer_;
  LongString text_;
  RpnExpression rpn_;
  VariableTable variables_;
};

// The columns are cumulative: checked is the text after two steps, scanned after all three.
struct PreparationCase {
  const char* typed;
  const char* prepared;
  const char* checked;
  const char* scanned;
};

TEST_F(PreparationTest, EachStepRewritesTheWorkingText) {
  // In "X=-3" the "=" becomes "-(" and a ")" goes to the end: X-(-3). A minus in the first place
  // or right after "(" then becomes "!", any other "+!", which gives X+!(!3). So in "--X" only the
  // first minus counts as a sign. Of two adjacent "(", the second gets "1*" in front.
  const PreparationCase cases[] = {
      {"2*SIN(X)+Y = 3", "2*SIN(X)+Y-(3)", "2*SIN(X)+Y-(3)", "2*SIN(X)+Y+!(3)"},
      {"x^2 - 2 = 0", "X^2-2-(0)", "X^2-2-(0)", "X^2+!2+!(0)"},
      {"-X = 5", "-X-(5)", "-X-(5)", "!X+!(5)"},
      {"X=-3", "X-(-3)", "X-(-3)", "X+!(!3)"},
      {"(-X)^2 = 4", "(-X)^2-(4)", "(-X)^2-(4)", "(!X)^2+!(4)"},
      {"((X+1)) = 2", "((X+1))-(2)", "(1*(X+1))-(2)", "(1*(X+1))+!(2)"},
      {"(((X)))", "(((X)))", "(1*(1*(X)))", "(1*(1*(X)))"},
      {"2*-X", "2*-X", "2*-X", "2*+!X"},
      {"X^-2", "X^-2", "X^-2", "X^+!2"},
      {"1E-5", "1E-5", "1E-5", "1E+!5"},
      {"--X", "--X", "--X", "!+!X"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"sin(x)=0.5", "SIN(X)-(0.5)", "SIN(X)-(0.5)", "SIN(X)+!(0.5)"},
      // Only a to z change case; a tab is not a blank, other bytes stay.
      {"a\tz\xe9{|!", "A\tZ\xe9{|!", "A\tZ\xe9{|!", "A\tZ\xe9{|!"},
  };
  for (const PreparationCase& c : cases) {
    SCOPED_TRACE(c.typed);
    CompilationContext context = Context(c.typed);
    PrepareString(context);
    EXPECT_EQ(text_.view(), c.prepared);
    CheckParentheses(context);
    EXPECT_EQ(text_.view(), c.checked);
    MarkNegations(context);
    EXPECT_EQ(text_.view(), c.scanned);
    EXPECT_EQ(ErrorOf(context), "");
  }
}

// A refusal must come before any insertion: "((X)" has two adjacent "(" and still gets no "1*".
// "X=Y=Z" fails because both "=" open a parenthesis but only one ")" is added.
TEST_F(PreparationTest, UnbalancedTextIsLeftAsPrepared) {
  struct Case {
    const char* typed;
    const char* prepared;
  };
  const Case cases[] = {
      {"X=Y=Z", "X-(Y-(Z)"},
      {")X(", ")X("},  // the first ")" stops the scan
      {"X)", "X)"},
      {"(", "("},
      {"((X)", "((X)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CompilationContext context = Context(c.typed);
    PrepareString(context);
    CheckParentheses(context);
    EXPECT_EQ(ErrorOf(context), kUnbalancedMessage);
    EXPECT_EQ(text_.view(), c.prepared);
  }
}

TEST_F(PreparationTest, StepsTraceTheirTextOnEntryOnlyWithTheSwitch) {
  // Both runs write to the same console, so a line from the run without the switch would show up
  // in front of the expected ones.
  for (const char* trace_switch : {"", "/t"}) {
    CompilationContext context = Context("X=1", trace_switch);
    PrepareString(context);
    CheckParentheses(context);
    MarkNegations(context);
  }
  // Only the traced run wrote its lines.
  EXPECT_EQ(console_.transcript(), "PrepareString (X=1)\nCheckParn (X-(1))\nScanChs (X-(1))\n");
}

// Growth past 255 characters would cut the text's end; each step that
// would cut says so instead.
TEST_F(PreparationTest, GrowthBeyond255CharactersIsRefused) {
  struct Case {
    std::string typed;
    void (*last_step)(CompilationContext&);
    bool too_long;
  };
  const Case cases[] = {
      {std::string(252, 'X') + "=1", PrepareString, true},  // 252 + "-(1)" = 256
      {std::string(253, 'X') + "=", PrepareString, true},
      {std::string(252, 'X') + "=", PrepareString, false},  // exactly 255
      {std::string(127, '(') + std::string(127, ')'), CheckParentheses, true},
      {std::string(64, '(') + std::string(64, ')'), CheckParentheses, false},  // 128 + 126 = 254
      {std::string(128, '-') + "X", MarkNegations, true},   // 1 + 2 * 127 + 1 = 256
      {std::string(127, '-') + "X", MarkNegations, false},  // 254
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CompilationContext context = Context(c.typed);
    // Earlier steps run as well, because the last one works on their output. Stopping there
    // matters: the 255 characters that end in "-()" are fine for PrepareString, but MarkNegations
    // would make "+!" of the minus and need 256.
    for (auto step : {PrepareString, CheckParentheses, MarkNegations}) {
      step(context);
      if (step == c.last_step) break;
    }
    EXPECT_EQ(ErrorOf(context), c.too_long ? kTooLongMessage : "");
    EXPECT_LE(text_.size(), 255u);
  }
}

}  // namespace
}  // namespace tarnwhistle
