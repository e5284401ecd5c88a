#include "main/one_shot/solve_once.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

CommandLineOptions Options(const std::vector<const char*>& arguments) {
  std::vector<const char*> argv = {"tarnwhistle"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(parsed) << parsed.error().message;
  return *parsed;
}

// One run: the arguments after the program's name, and what it gives.
struct RunCase {
  std::vector<const char*> arguments;
  int status;
  std::string output;
  std::string errors;
};

void ExpectRun(const RunCase& c) {
  std::string shown;
  for (const char* argument : c.arguments) shown += std::string(argument) + " ";
  const OneShotResult result = SolveOnce(Options(c.arguments));
  EXPECT_EQ(result.status, c.status) << shown;
  EXPECT_EQ(result.output, c.output) << shown;
  EXPECT_EQ(result.errors, c.errors) << shown;
}

TEST(SolveOnceTest, ListsTheSolutionsOrRefusesInTheProgramsWords) {
  const RunCase cases[] = {
      {{"-e", "A*X+B=0", "-v", "A=2", "-v", "B=3"}, 0, "-1.5000000000E+00\n", ""},
      // Lowest first, whatever order the search found them in.
      {{"-e", "(X-3)*(X+1)*(X-0.5)=0"},
       0,
       "-1.0000000000E+00\n5.0000000000E-01\n3.0000000000E+00\n",
       ""},
      {{"-e", "x^2-2=0", "-r", "0:10"}, 0, "1.4142135624E+00\n", ""},
      {{"-e", "X^2+1=0"}, 1, "", ""},
      {{"-e", "X=20"}, 1, "", ""},
      {{"-e", "X=5", "-r", "5:5"}, 0, "5.0000000000E+00\n", ""},
      // PI is pi, and the unknown only when it is the only variable.
      {{"-e", "X=PI"}, 0, "3.1415926536E+00\n", ""},
      {{"-e", "PI=3"}, 0, "3.0000000000E+00\n", ""},
      {{"-e", "A*X=B", "-v", "A=2", "-v", "B=1", "-u", "X"}, 0, "5.0000000000E-01\n", ""},
      {{"-e", "A*X=B", "-v", "a=2", "-v", "X=1", "-u", "b"}, 0, "2.0000000000E+00\n", ""},
      // The thorough search: a flat root with its uncertainty after it, the
      // value still the first word; an equation that holds on an interval.
      {{"-e", "EXP((X-3)^5)-1", "-r", "2.6:4.6", "-a"}, 0, "3.0003906250E+00 +/- 4.2E-03\n", ""},
      {{"-e", "INT(X)=2", "-r", "0:5", "-a"},
       4,
       "",
       "tarnwhistle: Equation holds everywhere from  2.0000000000E+00 to  3.0000000000E+00; "
       "its solutions are not separate points.\n"},
      {{"-e", "X-X=0", "-d"},
       3,
       "",
       "tarnwhistle: Equation has too many possible solutions. Please decrease the width of "
       "the range.\n"},
      // Too many turns for the default search's candidate records; no
      // root among them, as the thorough search shows.
      {{"-e", "SIN(60*X)=1.5"}, 1, "", ""},
      {{"-e", "SIN(60*X)=1.5", "-d"},
       3,
       "",
       "tarnwhistle: Not every possible solution could be examined.\n"},
      {{"-e", "x+", "-v", "a=1"}, 2, "", "tarnwhistle: Operator or function without operand\n"},
      {{"-e", ""}, 2, "", "tarnwhistle: Equation must have at least one variable\n"},
      {{"-e", "A*X=1\n", "-v", "A=2"}, 2, "", "tarnwhistle: Equation holds a control character\n"},
      {{"-e", "A\t*X=1", "-v", "A=2"}, 2, "", "tarnwhistle: Equation holds a control character\n"},
      // C1 controls too, as UTF-8 or as one byte; other characters reach
      // the compiler.
      {{"-e", "X=1\xc2\x9b" "2J"}, 2, "", "tarnwhistle: Equation holds a control character\n"},
      {{"-e", "X=1\x9b"}, 2, "", "tarnwhistle: Equation holds a control character\n"},
      {{"-e", "X=1\x1b[2J"}, 2, "", "tarnwhistle: Equation holds a control character\n"},
      {{"-e", "A*X=1", "-v", "A=1", "-u", "\x1b]0;t\a"},
       2,
       "",
       "tarnwhistle: -u \\e]0;T\\x07: no variable \\e]0;T\\x07 in the equation\n"},
      {{"-e", "A*X=1", "-v", "C=1"},
       2,
       "",
       "tarnwhistle: -v C=1: no variable C in the equation\n"},
      {{"-e", "A*X=1", "-v", "ALPHAS=1"},
       2,
       "",
       "tarnwhistle: -v ALPHAS=1: no variable ALPHAS in the equation\n"},
      {{"-e", "X=PI", "-v", "pi=3"},
       2,
       "",
       "tarnwhistle: -v pi=3: PI always has the value of pi\n"},
      {{"-e", "A*X=B"},
       2,
       "",
       "tarnwhistle: Can only have one Unknown variable: A, X and B have no value; give all "
       "but one of them a value with -v\n"},
      {{"-e", "X=1", "-v", "X=1"},
       2,
       "",
       "tarnwhistle: Need to have one Unknown variable: every one has a value\n"},
      {{"-e", "A*X=1", "-u", "X"},
       2,
       "",
       "tarnwhistle: Can only have one Unknown variable: give A a value with -v\n"},
      {{"-e", "A*X=1", "-u", "Y"}, 2, "", "tarnwhistle: -u Y: no variable Y in the equation\n"},
      {{"-e", "A*X=1", "-v", "A=1", "-u", "A"},
       2,
       "",
       "tarnwhistle: -u A: A has a value from -v\n"},
      {{"-e", "X=PI", "-u", "PI"}, 2, "", "tarnwhistle: -u PI: PI always has the value of pi\n"},
  };
  for (const RunCase& c : cases) ExpectRun(c);
}

// The dialogue's line holds 126 characters; a longer equation is refused
// rather than cut into another one.
TEST(SolveOnceTest, RefusesAnEquationLongerThanALine) {
  const std::string fits = "X+" + std::string(122, '1') + "=0";
  ASSERT_EQ(fits.size(), Console::kLineCapacity);
  EXPECT_NE(SolveOnce(Options({"-e", fits.c_str()})).errors,
            "tarnwhistle: Equation longer than 126 characters\n");
  const std::string longer = fits + "0";
  const OneShotResult result = SolveOnce(Options({"-e", longer.c_str()}));
  EXPECT_EQ(result.status, kUsageError);
  EXPECT_EQ(result.errors, "tarnwhistle: Equation longer than 126 characters\n");
}

// More than 20 solutions: the 20 found are listed, and the status says the
// list is not all.
TEST(SolveOnceTest, AFullListIsIncomplete) {
  // The roots are the integers.
  const struct {
    std::vector<const char*> arguments;
    std::string errors;
  } cases[] = {
      {{"-e", "SIN(PI*X)=0", "-r", "0.5:21.5"},
       "tarnwhistle: More solutions lie in the range: the lowest 20 are listed.\n"},
      {{"-e", "SIN(PI*X)=0", "-r", "0.5:21.5", "-d"},
       "tarnwhistle: The list is full: more may lie in the range.\n"},
  };
  for (const auto& c : cases) {
    const OneShotResult result = SolveOnce(Options(c.arguments));
    EXPECT_EQ(result.status, kSearchIncomplete) << c.arguments.size();
    EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 20);
    EXPECT_EQ(result.errors, c.errors);
  }
  // Exactly 20 solutions in the range, all examined: complete.
  for (const char* search : {"-a", "-d"}) {
    const OneShotResult twenty =
        SolveOnce(Options({"-e", "SIN(PI*X)=0", "-r", "0.5:20.5", search}));
    EXPECT_EQ(std::count(twenty.output.begin(), twenty.output.end(), '\n'), 20) << search;
    EXPECT_EQ(twenty.status, kSolutionsFound) << twenty.errors;
  }
}

// -e searches thoroughly; -d gives the dialogue's answer, where a root at 0
// is one that the search evaluated as 0.
TEST(SolveOnceTest, SearchesThoroughlyUnlessTheDefaultSearchIsAskedFor) {
  const RunCase cases[] = {
      // The default search loses a root this close to a pole.
      {{"-e", "TAN(X)=1000", "-r", "0:3"}, 0, "1.5697963271E+00\n", ""},
      {{"-e", "TAN(X)=1000", "-r", "0:3", "-a"}, 0, "1.5697963271E+00\n", ""},
      // The proof that its list is checked against sees the root: the list
      // says that it may lack one.
      {{"-e", "TAN(X)=1000", "-r", "0:3", "-d"},
       3,
       "",
       "tarnwhistle: A solution may have been missed.\n"},
      // The default search settles about 8E-13 from 0.
      {{"-e", "SIN(X)=0", "-r", "-1:1", "-d"}, 0, "0.0000000000E+00\n", ""},
      {{"-e", "SIN(X)=0", "-r", "-1:1"}, 0, "0.0000000000E+00\n", ""},
  };
  for (const RunCase& c : cases) ExpectRun(c);
}

// With --json, standard output holds one object for every way a run ends,
// and standard error only what goes wrong.
TEST(SolveOnceTest, AnswersInJsonForEveryStatus) {
  const RunCase cases[] = {
      {{"-e", "A*X+B=0", "-v", "A=2", "-v", "B=3"},
       0,
       R"({"version":1,"equation":"A*X+B=0","unknown":"X","range":{"low":-10,"high":10},"status":"solved",)"
       R"("roots":[{"value":-1.5,"kind":"sign change","unique":true}],"proof":"complete"})",
       ""},
      // All the digits that the Real holds, and no more.
      {{"-e", "x^2-2=0", "-r", "0:2*PI"},
       0,
       R"({"version":1,"equation":"x^2-2=0","unknown":"X","range":{"low":0,"high":6.28318530718},)"
       R"("status":"solved","roots":[{"value":1.414213562373,"kind":"sign change","unique":true}],)"
       R"("proof":"complete"})",
       ""},
      {{"-e", "SIN(X)=0", "-r", "-1:1", "-d"},
       0,
       R"({"version":1,"equation":"SIN(X)=0","unknown":"X","range":{"low":-1,"high":1},"status":"solved",)"
       R"("roots":[{"value":0}]})",
       ""},
      {{"-e", "X^2+1=0", "-r", "5:-5"},
       1,
       R"({"version":1,"equation":"X^2+1=0","unknown":"X","range":{"low":5,"high":-5},"status":"none",)"
       R"("roots":[],"proof":"complete"})",
       ""},
      {{"-e", "SIN(PI*X)=0", "-r", "0.5:3.5"},
       0,
       R"({"version":1,"equation":"SIN(PI*X)=0","unknown":"X","range":{"low":0.5,"high":3.5},)"
       R"("status":"solved","roots":[{"value":1,"kind":"sign change","unique":true},)"
       R"({"value":2,"kind":"sign change","unique":true},)"
       R"({"value":3,"kind":"sign change","unique":true}],"proof":"complete"})",
       ""},
      {{"-e", "SIN(60*X)=1.5", "-d"},
       3,
       R"({"version":1,"equation":"SIN(60*X)=1.5","unknown":"X","range":{"low":-10,"high":10},)"
       R"("status":"incomplete","roots":[],)"
       R"("reason":"Not every possible solution could be examined."})",
       ""},
      {{"-e", "INT(X)=2", "-r", "0:5"},
       4,
       R"({"version":1,"equation":"INT(X)=2","unknown":"X","range":{"low":0,"high":5},"status":"holds",)"
       R"("roots":[],"holds":{"low":2,"high":2.999999999996}})",
       ""},
      // The equation and the names as given, in JSON's escapes.
      {{"-e", "X\"\\=2"},
       0,
       R"({"version":1,"equation":"X\"\\=2","unknown":"X\"\\","range":{"low":-10,"high":10},)"
       R"("status":"solved","roots":[{"value":2,"kind":"sign change","unique":true}],)"
       R"("proof":"complete"})",
       ""},
      {{"-e", "(X=1"},
       2,
       R"({"version":1,"status":"error","equation":"(X=1",)"
       R"("message":"Unbalanced number of parenthesis","exit":2})",
       "tarnwhistle: Unbalanced number of parenthesis\n"},
      {{"-e", "A*X=1", "-v", "C=1"},
       2,
       R"({"version":1,"status":"error","equation":"A*X=1",)"
       R"("message":"-v C=1: no variable C in the equation","exit":2})",
       "tarnwhistle: -v C=1: no variable C in the equation\n"},
  };
  for (RunCase c : cases) {
    c.arguments.push_back("--json");
    c.output += "\n";
    ExpectRun(c);
  }
}

// Interval bounds stay loose beside the 0/0 points at 2 and 4, where the
// equation has no value: the root at 3 is written, the lowest stretch left
// undecided and how many more go to standard error, and JSON lists them.
// (Where they lie depends on where the search samples, so only their form
// is checked.)
TEST(SolveOnceTest, SaysWhereItCouldNotDecide) {
  const std::vector<const char*> arguments = {
      "-e", "((X-2)/LNE(X/2)-2)*((X-4)/LNE(X/4)-4)*(X-3)", "-r", "1.5:5"};
  const OneShotResult plain = SolveOnce(Options(arguments));
  EXPECT_EQ(plain.status, kUndecided);
  EXPECT_TRUE(plain.output.starts_with("3.00000")) << plain.output;
  EXPECT_TRUE(plain.errors.starts_with("tarnwhistle: No decision from 1.99")) << plain.errors;
  EXPECT_TRUE(plain.errors.ends_with(" more stretch: the range may hold more solutions.\n"))
      << plain.errors;
  std::vector<const char*> json_arguments = arguments;
  json_arguments.push_back("--json");
  const OneShotResult json = SolveOnce(Options(json_arguments));
  EXPECT_EQ(json.status, kUndecided);
  EXPECT_NE(json.output.find(R"("status":"undecided","roots":[{"value":3)"), std::string::npos)
      << json.output;
  EXPECT_NE(json.output.find(R"("undecided":[{"low":1.99)"), std::string::npos) << json.output;
  EXPECT_NE(json.output.find(R"("reason":"No decision from 1.99)"), std::string::npos)
      << json.output;
}

// A refused command line and a run-time error: the message on standard
// error, and in JSON as well when --json was asked for.
TEST(SolveOnceTest, WritesRefusalsAndRunTimeErrorsInEitherForm) {
  const auto parse = [](std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tarnwhistle");
    const ParsedCommandLine parsed =
        ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    EXPECT_FALSE(parsed);
    return parsed.error();
  };
  const OneShotResult plain = RefusedCommandLine(parse({"-e", "x=1", "-r", "5"}));
  EXPECT_EQ(plain.status, kUsageError);
  EXPECT_EQ(plain.output, "");
  EXPECT_EQ(plain.errors,
            "tarnwhistle: -r needs LOW:HIGH, not '5'\n" + std::string(UsageText()));
  const OneShotResult json = RefusedCommandLine(parse({"-e", "x=1", "-v", "A=1/0", "--json"}));
  EXPECT_EQ(json.status, kUsageError);
  const std::string message =
      "-v A=1/0: Number in Error: no value (a division by 0, a function outside its domain or "
      "a result beyond the number range)";
  EXPECT_EQ(json.output, R"({"version":1,"status":"error","equation":"x=1","message":")" +
                             message + R"(","exit":2})" + "\n");
  // Without -e there is no equation to name.
  EXPECT_EQ(RefusedCommandLine(parse({"--json", "-r", "1:2"})).output,
            R"({"version":1,"status":"error","equation":null,)"
            R"("message":"--json needs -e or --batch","exit":2})"
            "\n");
  EXPECT_EQ(json.errors, "tarnwhistle: " + message + "\n");

  CommandLineOptions options = Options({"-e", "x=1", "--json"});
  const OneShotResult failure = RunTimeFailure(options, 205);
  EXPECT_EQ(failure.status, 205);
  EXPECT_EQ(failure.output,
            R"({"version":1,"status":"error","equation":"x=1",)"
            R"("message":"Runtime error 205: Arithmetic Overflow","exit":205})"
            "\n");
  EXPECT_EQ(failure.errors, "tarnwhistle: Runtime error 205: Arithmetic Overflow\n");
  options.json = false;
  EXPECT_EQ(RunTimeFailure(options, 205).output, "");
}

// A hint goes on the line under the compiler's message, in either form.
TEST(SolveOnceTest, WritesTheCompileHintUnderTheMessage) {
  ExpectRun({{"-e", "SQRT(X)=2"},
             2,
             "",
             "tarnwhistle: SQRT(  Unknown operation or function\n"
             "tarnwhistle: Write SQR( for SQRT(: every function has a three-letter name\n"});
  const OneShotResult json = SolveOnce(Options({"-e", "2X=3", "--json"}));
  EXPECT_EQ(json.errors,
            "tarnwhistle: Equation must have at least one variable\n"
            "tarnwhistle: Multiplication is written with *: 2*X, not 2X\n");
}

}  // namespace
}  // namespace tarnwhistle
