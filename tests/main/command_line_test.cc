/*
 * Checks how an argument list becomes either a set of options or a refusal with a message. Most
 * tests are tables: a row's arguments go through Parse, which puts a program name in front, and
 * the result is compared with the row's fields or message. A parsed line tests true and gives its
 * options through ->, a refused one tests false and gives its message, the usage flag and the
 * options read through error(). The tests move from the plain switches to the one-shot options and
 * their values, then to refusals, and last to long names, bundles and "--".
 */
#include "main/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/decimal.h"

namespace tarnwhistle {
namespace {

// Puts a program name at argv[0], so the rows list just what a user would type. The array of
// pointers dies on return and the texts belong to the caller. No null pointer follows the last
// argument, so the count alone tells where the list ends.
ParsedCommandLine Parse(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv = {"tarnwhistle"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The message, or nothing for a valid command line.
std::string ErrorOf(const ParsedCommandLine& parsed) {
  // Success maps to the empty text, so a single comparison can check both that a line was accepted
  // and, if it was not, show why.
  return parsed ? "" : parsed.error().message;
}

// Whether the line asks for JSON, refused or not.
bool AsksForJson(const ParsedCommandLine& parsed) {
  // A refusal keeps its options under error().read, so the request can be read on both paths.
  return parsed ? parsed->json : parsed.error().read.json;
}

// Labels a failing row: "-e" and "x=1" become "-e x=1 ". A blank follows each argument, so an
// empty argument still shows as a blank of its own.
std::string Shown(const std::vector<const char*>& arguments) {
  std::string shown;
  for (const char* argument : arguments) shown += std::string(argument) + " ";
  return shown;
}

// Each row states the whole outcome, so a switch that disturbs another field is noticed too: /g
// has to leave the trace mode and the search as they are without it. A slash switch may stand
// twice, as in /t /n /t, whereas -d or --json given twice is refused.
TEST(ParseCommandLineTest, ReadsTheSwitchesInAnyOrderAndCombination) {
  const struct {
    std::vector<const char*> arguments;
    ProgramAction action;
    // The switch that should win, turned into a mode by TraceModeOf when compared. It is empty for
    // a line that asks for no trace.
    std::string trace_switch;
    SearchKind search;
    bool graph;
    bool json;
  } cases[] = {
      {{}, ProgramAction::kDialogue, "", SearchKind::kDefault, false, false},
      {{"/t"}, ProgramAction::kDialogue, "/t", SearchKind::kDefault, false, false},
      {{"/n"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false, false},
      {{"/a"}, ProgramAction::kDialogue, "", SearchKind::kThorough, false, false},
      {{"-a"}, ProgramAction::kDialogue, "", SearchKind::kThorough, false, false},
      {{"/g"}, ProgramAction::kDialogue, "", SearchKind::kDefault, true, false},
      {{"/g", "/a", "/t"}, ProgramAction::kDialogue, "/t", SearchKind::kThorough, true, false},
      // /n is /t with single steps: it wins whatever the order.
      {{"/n", "/t"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false, false},
      {{"/t", "/n", "/t"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false, false},
      {{"--help"}, ProgramAction::kShowHelp, "", SearchKind::kDefault, false, false},
      {{"-h"}, ProgramAction::kShowHelp, "", SearchKind::kDefault, false, false},
      {{"--version"}, ProgramAction::kShowVersion, "", SearchKind::kDefault, false, false},
      // Reading ends at --help, -h and --version, whatever follows.
      {{"/t", "--help", "--bogus"}, ProgramAction::kShowHelp, "/t", SearchKind::kDefault, false,
       false},
      {{"-e", "x=1", "-h", "-e"}, ProgramAction::kShowHelp, "", SearchKind::kDefault, false,
       false},
      {{"--version", "--help"}, ProgramAction::kShowVersion, "", SearchKind::kDefault, false,
       false},
      // With -e the thorough search, unless -d asks for the default one;
      // -a changes nothing.
      {{"-e", "x=1"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false, false},
      {{"-a", "-e", "x=1"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false, false},
      {{"-e", "x=1", "/a"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false, false},
      {{"-e", "x=1", "-d"}, ProgramAction::kSolveOnce, "", SearchKind::kDefault, false, false},
      {{"--json", "-e", "x=1"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false,
       true},
      {{"-d", "-e", "x=1", "--json"}, ProgramAction::kSolveOnce, "", SearchKind::kDefault, false,
       true},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(ErrorOf(parsed), "") << Shown(c.arguments);
    EXPECT_EQ(parsed->action, c.action) << Shown(c.arguments);
    EXPECT_EQ(parsed->trace_mode, TraceModeOf(c.trace_switch)) << Shown(c.arguments);
    EXPECT_EQ(parsed->search, c.search) << Shown(c.arguments);
    EXPECT_EQ(parsed->graph, c.graph) << Shown(c.arguments);
    EXPECT_EQ(parsed->json, c.json) << Shown(c.arguments);
  }
}

// One line mixes both ways to give an argument, apart as in -v a=2 and attached as in -vB=-.5. The
// values come back in the order they were given.
TEST(ParseCommandLineTest, ReadsTheOneShotOptionsSeparateOrAttached) {
  const ParsedCommandLine parsed =
      Parse({"-e", "A*X+B=0", "-v", "a=2", "-vB=-.5", "-u", "x", "-r", " -5:1e1"});
  // A refused line has no options to refer to, so the test has to stop here and not just record a
  // failure.
  ASSERT_EQ(ErrorOf(parsed), "");
  const CommandLineOptions& options = *parsed;
  EXPECT_EQ(options.equation, "A*X+B=0");
  ASSERT_EQ(options.values.size(), 2U);
  // The typed small letter survives here, while the name below comes back in capitals.
  EXPECT_EQ(options.values[0].shown, "-v a=2");
  EXPECT_EQ(options.values[0].name, "A");
  EXPECT_EQ(options.values[0].value, Real::FromInt(2));
  EXPECT_EQ(options.values[1].name, "B");
  EXPECT_EQ(options.values[1].value, Real::Nearest(-0.5));
  EXPECT_EQ(options.unknown, "X");
  // Read from " -5:1e1": a blank may come before the number, and 1e1 is 10.
  EXPECT_EQ(options.range.low, Real::FromInt(-5));
  EXPECT_EQ(options.range.high, Real::FromInt(10));

  // The argument of an option is the next one, whatever it looks like.
  EXPECT_EQ(Parse({"-e", "-X=1"})->equation, "-X=1");
  // Attached to its letter, -r-3:3 is still split at the colon, and the minus sign after the r
  // belongs to the number.
  EXPECT_EQ(Parse({"-ex=2", "-r-3:3"})->range.low, Real::FromInt(-3));
  // Without -r, the first pass's range.
  EXPECT_EQ(Parse({"-e", "x=1"})->range.low, Real::FromInt(-10));
  EXPECT_EQ(Parse({"-e", "x=1"})->range.high, Real::FromInt(10));
}

// A value is a number as typed at a prompt, or a constant expression
// evaluated once as the equation would be, whose numbers may also be
// written as at a prompt.
TEST(ParseCommandLineTest, ReadsValuesAsNumbersOrConstantExpressions) {
  // Computed with Real's own division because the rows are compared exactly: the parsed expression
  // has to round as this quotient does.
  const Real third = Real::FromInt(1) / Real::FromInt(3);
  // Each factor is rounded to a Real before they are multiplied, as in the expression. Two rows,
  // written with E24 and with e-11 and E+24, must both give this product of about 3.98E14.
  const Real gravity = *DecimalValue("6.674E-11") * *DecimalValue("5.97E24");
  const struct {
    // The text behind "A=". A sign right after the E belongs to the number, so 1E-3*1E+3 is a
    // product of two constants. Elsewhere a minus subtracts: (2+3)*4-1 is 5*4-1 = 19. Blanks
    // around the parts do not matter, as " 1 / 3 " shows.
    const char* value;
    Real expected;
  } cases[] = {
      {"-2.5", Real::Nearest(-2.5)},
      {" -.5", Real::Nearest(-0.5)},
      {"1E-3", *DecimalValue("1E-3")},
      {"2*PI", Real::FromInt(2) * kPi},
      {"-PI/2", -(kPi / Real::FromInt(2))},
      {"1/3", third},
      {" 1 / 3 ", third},
      {"((1))/3", third},
      {"6.674E-11*5.97E24", gravity},
      {"6.674e-11*5.97E+24", gravity},
      {"-.5*2", Real::FromInt(-1)},
      {"1E-3*1E+3", *DecimalValue("1E-3") * *DecimalValue("1E+3")},
      {"(2+3)*4-1", Real::FromInt(19)},
      {"ABS(-7)", Real::FromInt(7)},
      {"LNE(1)", Real()},
  };
  for (const auto& c : cases) {
    // Kept in a named string because Parse is handed a bare pointer to its characters.
    const std::string argument = std::string("A=") + c.value;
    const ParsedCommandLine parsed = Parse({"-e", "A*X=1", "-v", argument.c_str()});
    ASSERT_EQ(ErrorOf(parsed), "") << c.value;
    // at() throws if the line left no value, where [] would read past the end of an empty vector.
    EXPECT_EQ(parsed->values.at(0).value, c.expected) << c.value;
  }
  const ParsedCommandLine root = Parse({"-e", "A*X=1", "-v", "A=SQR(2)"});
  ASSERT_EQ(ErrorOf(root), "");
  // SQR is the square root. The root of 2 has no finite decimal form, and the digits cut off here
  // come to about 3e-12, which the bound of 1e-11 covers.
  EXPECT_NEAR(root->values.at(0).value.ToDouble(), 1.41421356237, 1e-11);
}

// The colon between the ends is the one outside parentheses; a sign in a
// power of ten is no separator.
TEST(ParseCommandLineTest, ReadsTheRangesEndsAsValues) {
  const struct {
    const char* range;
    // The ends keep the order in which they were typed: 5:-5 gives a low of 5 and a high of -5,
    // with no swap.
    Real low;
    Real high;
  } cases[] = {
      {"-PI:PI", -kPi, kPi},
      {"-1E-3:1E-3", *DecimalValue("-1E-3"), *DecimalValue("1E-3")},
      {"-1e+3:-1E-3", Real::FromInt(-1000), *DecimalValue("-1E-3")},
      {"0:2*PI", Real(), Real::FromInt(2) * kPi},
      {"(1):(2)", Real::FromInt(1), Real::FromInt(2)},
      {"5:-5", Real::FromInt(5), Real::FromInt(-5)},
  };
  // Both ends are compared exactly, so the row -1e+3:-1E-3 has to come out as -1000 and the very
  // Real that DecimalValue gives for -1E-3.
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse({"-e", "X=1", "-r", c.range});
    ASSERT_EQ(ErrorOf(parsed), "") << c.range;
    EXPECT_EQ(parsed->range.low, c.low) << c.range;
    EXPECT_EQ(parsed->range.high, c.high) << c.range;
  }
}

// Far longer than a message quotes: its row expects the first 61 characters and three dots, 64 in
// all. It lives outside the test because the table keeps just the pointer from c_str(), which is
// valid as long as the string is.
const std::string kLongArgument(100'000, 'x');

// Arguments are read from left to right and the first fault decides: --bogus before --help is
// refused, although --help before --bogus shows the help. Some rules need the whole line, such as
// -v without -e or --batch, or a trace switch next to -e, and hold in either order: "/n -e x=1" is
// refused just as "-e x=1 /t" is.
TEST(ParseCommandLineTest, RefusesWhatTheUsageDoesNotList) {
  // In the row for the range with byte 9b the literal is written in two pieces, "1:\x9b" and "2J".
  // A hex escape takes in all hex digits that follow it, so in one piece the 2 would become part
  // of the escape.
  const struct {
    // Names are compared after they are put in capitals, so -v a=1 with -v A=2 is refused as A
    // given twice.
    std::vector<const char*> arguments;
    // The whole message. It names a switch as it was typed, which is why the same clash is
    // reported once with -a and once with /a.
    std::string error;
    // True for a fault of form, false when the form is right but a value cannot be had. "(1:2)"
    // has no colon outside parentheses, so it is not LOW:HIGH and the usage follows. "0:1/0"
    // splits well into 0 and 1/0, and just its HIGH end has no value, so the message stands alone.
    bool usage_follows;
  } cases[] = {
      {{"/T"}, "unknown switch '/T'", true},
      {{"/N"}, "unknown switch '/N'", true},
      {{"/x"}, "unknown switch '/x'", true},
      {{"/tn"}, "unknown switch '/tn'", true},
      {{"--hepl"}, "unknown option '--hepl'", true},
      {{"-H"}, "unknown option '-H'", true},
      {{"-ab"}, "unknown option '-b' in '-ab'", true},
      {{"-"}, "unexpected argument '-'", true},
      {{"x=1"}, "unexpected argument 'x=1'", true},
      {{""}, "unexpected argument ''", true},
      {{"/t", "/t", "x"}, "unexpected argument 'x'", true},
      {{"--bogus", "--help"}, "unknown option '--bogus'", true},
      {{"-e"}, "option -e needs an argument", true},
      {{"-e", "x=1", "-r"}, "option -r needs an argument", true},
      {{"-e", "x=1", "-e", "x=2"}, "-e given twice", true},
      {{"-e", "x=1", "-u", "x", "-ux"}, "-u given twice", true},
      {{"-e", "x=1", "-r", "1:2", "-r", "1:2"}, "-r given twice", true},
      {{"-e", "x=1", "-d", "-d"}, "-d given twice", true},
      {{"-e", "x=1", "--json", "--json"}, "--json given twice", true},
      {{"-e", "x=1", "-v", "a=1", "-v", "A=2"}, "-v A given twice", true},
      {{"-e", "x=1", "-v", "a"}, "-v needs NAME=VALUE, not 'a'", true},
      {{"-e", "x=1", "-v", "=1"}, "-v needs NAME=VALUE, not '=1'", true},
      {{"-e", "x=1", "-r", "5"}, "-r needs LOW:HIGH, not '5'", true},
      {{"-e", "x=1", "-r", "1:2:3"}, "-r needs LOW:HIGH, not '1:2:3'", true},
      {{"-e", "x=1", "-r", "(1:2)"}, "-r needs LOW:HIGH, not '(1:2)'", true},
      {{"-v", "a=1"}, "-v needs -e or --batch", true},
      {{"-r", "1:2", "-u", "x"}, "-r needs -e or --batch", true},
      {{"-d"}, "-d needs -e or --batch", true},
      {{"--json", "/t"}, "--json needs -e or --batch", true},
      {{"-e", "x=1", "/t"}, "/t works in the dialogue only, not with -e", true},
      {{"/n", "-e", "x=1"}, "/n works in the dialogue only, not with -e", true},
      {{"-e", "x=1", "/g"}, "/g works in the dialogue only, not with -e", true},
      {{"-e", "x=1", "-d", "-a"}, "-d and -a ask for different searches", true},
      {{"/a", "-e", "x=1", "-d"}, "-d and /a ask for different searches", true},
      // A bad value is not a fault of form: the message alone, with the
      // prompt's words and the reason.
      {{"-e", "x=1", "-v", "a=x"}, "-v a=x: Number in Error: X is a variable; only PI may be named",
       false},
      {{"-e", "x=1", "-v", "a=5."}, "-v a=5.: Number in Error: 5.  Incorrect Constant", false},
      {{"-e", "x=1", "-v", "a=1E39"}, "-v a=1E39: Number in Error: 1E39  Incorrect Constant",
       false},
      {{"-e", "x=1", "-v", "a=2+1.5E-3.2"},
       "-v a=2+1.5E-3.2: Number in Error: 1.5E  Incorrect Constant", false},
      {{"-e", "x=1", "-v", "a="}, "-v a=: Number in Error: empty", false},
      {{"-e", "x=1", "-v", "a= "}, "-v a= : Number in Error: empty", false},
      {{"-e", "x=1", "-v", "a=1/0"},
       "-v a=1/0: Number in Error: no value (a division by 0, a function outside its domain or "
       "a result beyond the number range)",
       false},
      {{"-e", "x=1", "-v", "a=LNE(-1)"},
       "-v a=LNE(-1): Number in Error: no value (a division by 0, a function outside its domain "
       "or a result beyond the number range)",
       false},
      {{"-e", "x=1", "-v", "a=1E38*10"},
       "-v a=1E38*10: Number in Error: no value (a division by 0, a function outside its "
       "domain or a result beyond the number range)",
       false},
      {{"-e", "x=1", "-v", "a=SQRT(2)"},
       "-v a=SQRT(2): Number in Error: SQRT(  Unknown operation or function", false},
      // A number only a prompt reads is named as it was typed.
      {{"-e", "x=1", "-v", "a=1E-3(2)"},
       "-v a=1E-3(2): Number in Error: 1E-3(  Unknown operation or function", false},
      {{"-e", "x=1", "-v", "a=2*-1E-3"},
       "-v a=2*-1E-3: Number in Error: Minus sign after an operator needs parentheses, as in "
       "2*(-X) or X^(-2)",
       false},
      // The expression's parentheses pair among themselves, and it holds
      // no equals sign.
      {{"-e", "x=1", "-v", "a=1*(2"}, "-v a=1*(2: Number in Error: Unbalanced number of parenthesis",
       false},
      {{"-e", "x=1", "-v", "a=1)*(2"},
       "-v a=1)*(2: Number in Error: Unbalanced number of parenthesis", false},
      {{"-e", "x=1", "-v", "a=1=2"}, "-v a=1=2: Number in Error: Unbalanced number of parenthesis",
       false},
      {{"-e", "x=1", "-v", "a=1\t"}, "-v a=1\\t: Number in Error: holds a control character",
       false},
      {{"-e", "x=1", "-r", "1:+.5"},
       "-r 1:+.5: Amount is not a valid Number: HIGH: Operator or function without operand",
       false},
      {{"-e", "x=1", "-r", ":5"}, "-r :5: Amount is not a valid Number: LOW: empty", false},
      {{"-e", "x=1", "-r", "SAME:1"},
       "-r SAME:1: Amount is not a valid Number: LOW: SAME is a variable; only PI may be named",
       false},
      {{"-e", "x=1", "-r", "0:1/0"},
       "-r 0:1/0: Amount is not a valid Number: HIGH: no value (a division by 0, a function "
       "outside its domain or a result beyond the number range)",
       false},
      // What a message quotes cannot act on the terminal, nor flood it.
      {{"-e", "x=1", "-v", "A=\x1b[2J"}, "-v A=\\e[2J: Number in Error: holds a control character",
       false},
      {{"-e", "x=1", "-v", "\x1b]0;t\a=1", "-v", "\x1b]0;T\a=2"},
       "-v \\e]0;T\\x07 given twice", true},
      {{"-e", "x=1", "-v", "A\xc2\x9b"}, "-v needs NAME=VALUE, not 'A\\x9b'", true},
      {{"-e", "x=1", "-r", "1:\x9b" "2J"},
       "-r 1:\\x9b2J: Amount is not a valid Number: HIGH: holds a control character", false},
      {{"--\x1b[31m"}, "unknown option '--\\e[31m'", true},
      {{"/\r"}, "unknown switch '/\\r'", true},
      {{kLongArgument.c_str()}, "unexpected argument '" + std::string(61, 'x') + "...'", true},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    // Comes before error() is used, because an accepted line has none, and stops the test at the
    // first such row.
    ASSERT_FALSE(parsed) << Shown(c.arguments);
    // Control characters are expected as visible escapes: byte 1b as \e, a carriage return as \r,
    // and the UTF-8 pair c2 9b as the one character \x9b.
    EXPECT_EQ(parsed.error().message, c.error) << Shown(c.arguments);
    EXPECT_EQ(parsed.error().usage_follows, c.usage_follows) << Shown(c.arguments);
  }
}

// A refused line asks for JSON wherever --json stands, even after the
// fault; as an option's argument it is that argument.
TEST(ParseCommandLineTest, ARefusedLineKeepsItsJsonRequest) {
  // The fault here is the range "5", which has no colon. The next two lines put --json behind the
  // fault, so the search for it cannot end where the parsing fails.
  EXPECT_TRUE(AsksForJson(Parse({"--json", "-e", "x=1", "-r", "5"})));
  EXPECT_TRUE(AsksForJson(Parse({"-e", "x=1", "-r", "5", "--json"})));
  EXPECT_TRUE(AsksForJson(Parse({"-e", "x=1", "-v", "a=1/0", "--json"})));
  // The same refusal without --json, which shows that the flag is not simply set on each refused
  // line.
  EXPECT_FALSE(AsksForJson(Parse({"-e", "x=1", "-r", "5"})));
  // An option forgotten after -u: refused, and still asked for.
  const ParsedCommandLine forgotten = Parse({"-e", "x=1", "-u", "--json"});
  ASSERT_FALSE(forgotten);
  EXPECT_TRUE(forgotten.error().read.json);
  // Behind "--" the word is a plain argument and no longer an option, so it requests nothing.
  EXPECT_FALSE(AsksForJson(Parse({"-e", "x=1", "--", "--json"})));
}

// The usual rules: long names, --name=value, bundles, "--", and which
// arguments may begin with a minus sign.
TEST(ParseCommandLineTest, ReadsOptionsByTheUsualRules) {
  const struct {
    // A bundle is read letter by letter until one takes an argument, and the rest of the word is
    // that argument: -deX=1 is -d, then -e with "X=1".
    std::vector<const char*> arguments;
    // In -dh the h ends the reading with the help, so the rule that -d needs -e or --batch does
    // not refuse the line.
    ProgramAction action;
    // May be empty even when one equation is to be solved: "--equation=" counts as given, with an
    // empty text.
    std::string equation;
    std::string unknown;
    // The low end of the range, a whole number in these rows. It is -10 where the row has no range
    // option.
    int low;
    // --batch follows -e here: the search is thorough unless -d stands on the line. The dialogue
    // takes the thorough one just when asked.
    SearchKind search;
    bool json;
  } cases[] = {
      {{"--equation", "X=1", "--unknown", "x", "--range", "-5:5"}, ProgramAction::kSolveOnce,
       "X=1", "X", -5, SearchKind::kThorough, false},
      {{"--equation=X=1", "--unknown=x", "--range=-5:5", "--json"}, ProgramAction::kSolveOnce,
       "X=1", "X", -5, SearchKind::kThorough, true},
      // A unique start of a long name stands for it.
      {{"--equ", "X=1", "--ra=-3:3", "--def", "--js"}, ProgramAction::kSolveOnce, "X=1", "", -3,
       SearchKind::kDefault, true},
      {{"--equation", "-X=1", "--default-search"}, ProgramAction::kSolveOnce, "-X=1", "", -10,
       SearchKind::kDefault, false},
      {{"--equation=", "--thorough"}, ProgramAction::kSolveOnce, "", "", -10,
       SearchKind::kThorough, false},
      // Bundles: letters without an argument, the last may take one.
      {{"-de", "X=1"}, ProgramAction::kSolveOnce, "X=1", "", -10, SearchKind::kDefault, false},
      {{"-deX=1", "-ux"}, ProgramAction::kSolveOnce, "X=1", "X", -10, SearchKind::kDefault,
       false},
      {{"-aeX=1", "-r", "-2:2"}, ProgramAction::kSolveOnce, "X=1", "", -2, SearchKind::kThorough,
       false},
      {{"-dh"}, ProgramAction::kShowHelp, "", "", -10, SearchKind::kDefault, false},
      // The switches are words, wherever they stand; "--" ends the options
      // but not them.
      {{"--", "/a"}, ProgramAction::kDialogue, "", "", -10, SearchKind::kThorough, false},
      {{"--thorough", "--graph"}, ProgramAction::kDialogue, "", "", -10, SearchKind::kThorough,
       false},
      {{"--batch", "-"}, ProgramAction::kBatch, "", "", -10, SearchKind::kThorough, false},
      {{"--batch=problems.txt", "-d", "-r", "-1:1"}, ProgramAction::kBatch, "", "", -1,
       SearchKind::kDefault, false},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    // Stops at the first refused row, since the fields below exist for an accepted line alone.
    ASSERT_EQ(ErrorOf(parsed), "") << Shown(c.arguments);
    EXPECT_EQ(parsed->action, c.action) << Shown(c.arguments);
    EXPECT_EQ(parsed->equation, c.equation) << Shown(c.arguments);
    EXPECT_EQ(parsed->unknown, c.unknown) << Shown(c.arguments);
    EXPECT_EQ(parsed->range.low, Real::FromInt(c.low)) << Shown(c.arguments);
    EXPECT_EQ(parsed->search, c.search) << Shown(c.arguments);
    EXPECT_EQ(parsed->json, c.json) << Shown(c.arguments);
  }
  EXPECT_EQ(Parse({"--trace"})->trace_mode, TraceMode::kTrace);
  // Single steps win over the plain trace here too, with the long name of one switch beside the
  // slash form of the other.
  EXPECT_EQ(Parse({"--single-step", "/t"})->trace_mode, TraceMode::kSingleStep);
  EXPECT_TRUE(Parse({"--graph"})->graph);
  // --batch satisfies the rule that -v needs company just as -e does.
  EXPECT_EQ(Parse({"--batch", "f", "-v", "A=2"})->values.at(0).name, "A");
}

// What may begin with a minus sign depends on the option. An equation or a range may, as in -X=1
// or -5:5, but not when it looks like a long option, so --json is refused there. A name may not:
// -u -x and -v -A=1 are both refused. The two spellings of an option count as one, so --equation
// followed by -e is a repeat.
TEST(ParseCommandLineTest, RefusesWhatTheUsualRulesDoNotAllow) {
  const struct {
    std::vector<const char*> arguments;
    // Empty for the one row that must be accepted, a lone "--", which ends the options and leaves
    // a valid line. The start --t fits both --thorough and --trace, so the message lists the two,
    // while a start with one match, such as --js, is taken as that option.
    std::string error;
  } cases[] = {
      // An argument that looks like an option, where none may.
      {{"-e", "x=1", "-u", "--json"}, "option -u needs NAME, not '--json'"},
      {{"-e", "x=1", "--unknown", "-x"}, "option --unknown needs NAME, not '-x'"},
      {{"-e", "x=1", "-v", "-A=1"}, "option -v needs NAME=VALUE, not '-A=1'"},
      {{"-e", "--json"}, "option -e needs EQUATION, not '--json'"},
      {{"-e", "x=1", "-r", "--json"}, "option -r needs LOW:HIGH, not '--json'"},
      {{"--batch", "--json"}, "option --batch needs FILE, not '--json'"},
      {{"--equation"}, "option --equation needs an argument"},
      {{"-de"}, "option -e needs an argument"},
      {{"--json=yes", "-e", "x=1"}, "option --json takes no argument"},
      {{"--t"}, "option '--t' is ambiguous: --thorough, --trace"},
      {{"--"}, ""},
      {{"--", "-e", "x=1"}, "unexpected argument '-e'"},
      {{"---"}, "unknown option '---'"},
      {{"-dx"}, "unknown option '-x' in '-dx'"},
      {{"--equation", "x=1", "-e", "x=2"}, "-e given twice"},
      {{"-e", "x=1", "--default-search", "--thorough"},
       "--default-search and --thorough ask for different searches"},
      {{"-e", "x=1", "--graph"}, "--graph works in the dialogue only, not with -e"},
      {{"--trace", "--equation", "x=1"}, "--trace works in the dialogue only, not with --equation"},
      {{"--batch", "f", "/t"}, "/t works in the dialogue only, not with --batch"},
      {{"--batch", "f", "-e", "x=1"}, "-e and --batch do not go together"},
      {{"--batch", "f", "--batch", "g"}, "--batch given twice"},
      {{"--batch", "f", "-v", "pi=3"}, "-v pi=3: PI always has the value of pi"},
      {{"--unknown", "x"}, "--unknown needs -e or --batch"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf(Parse(c.arguments)), c.error) << Shown(c.arguments);
  }
}

}  // namespace
}  // namespace tarnwhistle
