#include "main/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

ParsedCommandLine Parse(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv = {"tarnwhistle"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The message, or nothing for a valid command line.
std::string ErrorOf(const ParsedCommandLine& parsed) {
  return parsed.error ? parsed.error->message : "";
}

std::string Shown(const std::vector<const char*>& arguments) {
  std::string shown;
  for (const char* argument : arguments) shown += std::string(argument) + " ";
  return shown;
}

TEST(ParseCommandLineTest, ReadsTheSwitchesInAnyOrderAndCombination) {
  const struct {
    std::vector<const char*> arguments;
    ProgramAction action;
    std::string trace_switch;
    SearchKind search;
    bool graph;
  } cases[] = {
      {{}, ProgramAction::kDialogue, "", SearchKind::kDefault, false},
      {{"/t"}, ProgramAction::kDialogue, "/t", SearchKind::kDefault, false},
      {{"/n"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false},
      {{"/a"}, ProgramAction::kDialogue, "", SearchKind::kThorough, false},
      {{"-a"}, ProgramAction::kDialogue, "", SearchKind::kThorough, false},
      {{"/g"}, ProgramAction::kDialogue, "", SearchKind::kDefault, true},
      {{"/g", "/a", "/t"}, ProgramAction::kDialogue, "/t", SearchKind::kThorough, true},
      // /n is /t with single steps: it wins whatever the order.
      {{"/n", "/t"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false},
      {{"/t", "/n", "/t"}, ProgramAction::kDialogue, "/n", SearchKind::kDefault, false},
      {{"--help"}, ProgramAction::kShowHelp, "", SearchKind::kDefault, false},
      {{"--version"}, ProgramAction::kShowVersion, "", SearchKind::kDefault, false},
      // Reading ends at --help and --version, whatever follows.
      {{"/t", "--help", "--bogus"}, ProgramAction::kShowHelp, "/t", SearchKind::kDefault, false},
      {{"--version", "--help"}, ProgramAction::kShowVersion, "", SearchKind::kDefault, false},
      {{"-e", "x=1"}, ProgramAction::kSolveOnce, "", SearchKind::kDefault, false},
      {{"-a", "-e", "x=1"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false},
      {{"-e", "x=1", "/a"}, ProgramAction::kSolveOnce, "", SearchKind::kThorough, false},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    EXPECT_EQ(ErrorOf(parsed), "") << Shown(c.arguments);
    EXPECT_EQ(parsed.options.action, c.action) << Shown(c.arguments);
    EXPECT_EQ(parsed.options.trace_switch.view(), c.trace_switch) << Shown(c.arguments);
    EXPECT_EQ(parsed.options.search, c.search) << Shown(c.arguments);
    EXPECT_EQ(parsed.options.graph, c.graph) << Shown(c.arguments);
  }
}

TEST(ParseCommandLineTest, ReadsTheOneShotOptionsSeparateOrAttached) {
  const ParsedCommandLine parsed =
      Parse({"-e", "A*X+B=0", "-v", "a=2", "-vB=-.5", "-u", "x", "-r", " -5:1e1"});
  ASSERT_EQ(ErrorOf(parsed), "");
  const CommandLineOptions& options = parsed.options;
  EXPECT_EQ(options.equation, "A*X+B=0");
  ASSERT_EQ(options.values.size(), 2U);
  EXPECT_EQ(options.values[0].argument, "a=2");
  EXPECT_EQ(options.values[0].name, "A");
  EXPECT_EQ(options.values[0].value, Real::FromInt(2));
  EXPECT_EQ(options.values[1].name, "B");
  EXPECT_EQ(options.values[1].value, Real::Nearest(-0.5));
  EXPECT_EQ(options.unknown, "X");
  EXPECT_EQ(options.range.low, Real::FromInt(-5));
  EXPECT_EQ(options.range.high, Real::FromInt(10));

  // The argument of an option is the next one, whatever it looks like.
  EXPECT_EQ(Parse({"-e", "-X=1"}).options.equation, "-X=1");
  EXPECT_EQ(Parse({"-ex=2", "-r-3:3"}).options.range.low, Real::FromInt(-3));
  // Without -r, the first pass's range.
  EXPECT_EQ(Parse({"-e", "x=1"}).options.range.low, Real::FromInt(-10));
  EXPECT_EQ(Parse({"-e", "x=1"}).options.range.high, Real::FromInt(10));
}

const std::string kLongArgument(100'000, 'x');

TEST(ParseCommandLineTest, RefusesWhatTheUsageDoesNotList) {
  const struct {
    std::vector<const char*> arguments;
    std::string error;
    bool usage_follows;
  } cases[] = {
      {{"/T"}, "unknown switch '/T'", true},
      {{"/N"}, "unknown switch '/N'", true},
      {{"/x"}, "unknown switch '/x'", true},
      {{"/tn"}, "unknown switch '/tn'", true},
      {{"--hepl"}, "unknown option '--hepl'", true},
      {{"-h"}, "unknown option '-h'", true},
      {{"-ab"}, "unknown option '-ab'", true},
      {{"-"}, "unknown option '-'", true},
      {{"x=1"}, "unexpected argument 'x=1'", true},
      {{""}, "unexpected argument ''", true},
      {{"/t", "/t", "x"}, "unexpected argument 'x'", true},
      {{"--bogus", "--help"}, "unknown option '--bogus'", true},
      {{"-e"}, "option -e needs an argument", true},
      {{"-e", "x=1", "-r"}, "option -r needs an argument", true},
      {{"-e", "x=1", "-e", "x=2"}, "-e given twice", true},
      {{"-e", "x=1", "-u", "x", "-ux"}, "-u given twice", true},
      {{"-e", "x=1", "-r", "1:2", "-r", "1:2"}, "-r given twice", true},
      {{"-e", "x=1", "-v", "a=1", "-v", "A=2"}, "-v A given twice", true},
      {{"-e", "x=1", "-v", "a"}, "-v needs NAME=VALUE, not 'a'", true},
      {{"-e", "x=1", "-v", "=1"}, "-v needs NAME=VALUE, not '=1'", true},
      {{"-e", "x=1", "-r", "5"}, "-r needs LOW:HIGH, not '5'", true},
      {{"-v", "a=1"}, "-v needs -e", true},
      {{"-r", "1:2", "-u", "x"}, "-r needs -e", true},
      {{"-e", "x=1", "/t"}, "/t works in the dialogue only, not with -e", true},
      {{"/n", "-e", "x=1"}, "/n works in the dialogue only, not with -e", true},
      {{"-e", "x=1", "/g"}, "/g works in the dialogue only, not with -e", true},
      // A bad number is not a fault of form: the message alone.
      {{"-e", "x=1", "-v", "a=x"}, "-v a=x: Number in Error", false},
      {{"-e", "x=1", "-v", "a=5."}, "-v a=5.: Number in Error", false},
      {{"-e", "x=1", "-v", "a=1E39"}, "-v a=1E39: Number in Error", false},
      {{"-e", "x=1", "-v", "a="}, "-v a=: Number in Error", false},
      {{"-e", "x=1", "-r", "1:+.5"}, "-r 1:+.5: Amount is not a valid Number", false},
      {{"-e", "x=1", "-r", ":5"}, "-r :5: Amount is not a valid Number", false},
      {{"-e", "x=1", "-r", "1:2:3"}, "-r 1:2:3: Amount is not a valid Number", false},
      {{"-e", "x=1", "-r", "SAME:1"}, "-r SAME:1: Amount is not a valid Number", false},
      // What a message quotes cannot act on the terminal, nor flood it.
      {{"-e", "x=1", "-v", "A=\x1b[2J"}, "-v A=\\e[2J: Number in Error", false},
      {{"-e", "x=1", "-v", "\x1b]0;t\a=1", "-v", "\x1b]0;T\a=2"},
       "-v \\e]0;T\\x07 given twice", true},
      {{"-e", "x=1", "-v", "A\xc2\x9b"}, "-v needs NAME=VALUE, not 'A\\x9b'", true},
      {{"-e", "x=1", "-r", "1:\x9b" "2J"}, "-r 1:\\x9b2J: Amount is not a valid Number", false},
      {{"--\x1b[31m"}, "unknown option '--\\e[31m'", true},
      {{"/\r"}, "unknown switch '/\\r'", true},
      {{kLongArgument.c_str()}, "unexpected argument '" + std::string(61, 'x') + "...'", true},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.arguments);
    ASSERT_TRUE(parsed.error) << Shown(c.arguments);
    EXPECT_EQ(parsed.error->message, c.error) << Shown(c.arguments);
    EXPECT_EQ(parsed.error->usage_follows, c.usage_follows) << Shown(c.arguments);
  }
}

}  // namespace
}  // namespace tarnwhistle
