/*
 * Feeds JSON lines to a BatchRun and compares the JSON lines it answers with, text for text.
 * Options come from a real command-line parse, input goes in through Add, and End answers a last
 * line that has no line end. The tests cover the answers and the final status, the cutting of
 * input into numbered lines, and the defaults a command line supplies to problems that leave
 * something out.
 */
#include "main/one_shot/batch_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwhistle {
namespace {

// Builds the options by parsing a command line that starts with the program name and --batch -, so
// a test lists just the arguments that matter to it. Those two fixed parts go in front because the
// parser expects argv order.
CommandLineOptions Shared(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), {"tarnwhistle", "--batch", "-"});
  const ParsedCommandLine parsed =
      ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_TRUE(parsed) << parsed.error().message;
  return *parsed;
}

// The answers to `input`, given whole.
std::string Answers(BatchRun& batch, const std::string& input) {
  // Add has to run before End, so it gets a statement of its own: in a single expression with +,
  // the order in which the two calls are made would not be fixed.
  std::string answers = batch.Add(input);
  return answers + batch.End();
}

// Ends right after "line": so that a test can append the line number, a comma and the rest of the
// answer.
const std::string kHead = R"({"version":1,"line":)";

// One problem per row: the line, and its answer after "line":N.
struct LineCase {
  std::string line;
  std::string answer;
};

// Every status, the shared values, and lines that are no problem, each
// answered in order; only a line that is no problem makes the status 2.
TEST(BatchRunTest, AnswersEveryLineInOrder) {
  // The expected roots can be worked out by hand. In the first row a=2 sets A and the string "3"
  // sets B, so 2*X+3=0 gives -1.5. In the second K=2 comes from the shared options, so X is 4.
  // Rows without a range of their own show -1 to 5, also from the shared options.
  const LineCase cases[] = {
      {R"({"equation":"A*X+B=0","values":{"a":2,"B":"3"},"range":[-10,10]})",
       R"("equation":"A*X+B=0","unknown":"X","range":{"low":-10,"high":10},"status":"solved",)"
       R"("roots":[{"value":-1.5,"kind":"sign change","unique":true}],"proof":"complete"})"},
      // K comes from -v; Q, from -v too, is passed over: X=K*2 has none.
      {R"({"equation":"X=K*2"})",
       R"("equation":"X=K*2","unknown":"X","range":{"low":-1,"high":5},"status":"solved",)"
       R"("roots":[{"value":4,"kind":"sign change","unique":true}],"proof":"complete"})"},
      // A problem's own value wins over -v's, and so does its own unknown.
      {R"({"equation":"X=K","values":{"K":3}})",
       R"("equation":"X=K","unknown":"X","range":{"low":-1,"high":5},"status":"solved",)"
       R"("roots":[{"value":3,"kind":"sign change","unique":true}],"proof":"complete"})"},
      {R"({"equation":"X=K","values":{"X":3},"unknown":"k","range":[0,"2*PI"]})",
       R"("equation":"X=K","unknown":"K","range":{"low":0,"high":6.28318530718},)"
       R"("status":"solved","roots":[{"value":3,"kind":"sign change","unique":true}],)"
       R"("proof":"complete"})"},
      {R"({"equation":"X^2+1=0"})",
       R"("equation":"X^2+1=0","unknown":"X","range":{"low":-1,"high":5},"status":"none",)"
       R"("roots":[],"proof":"complete"})"},
      {R"({"equation":"INT(X)=2","range":[0,5],"search":"thorough"})",
       R"("equation":"INT(X)=2","unknown":"X","range":{"low":0,"high":5},"status":"holds",)"
       R"("roots":[],"holds":{"low":2,"high":2.999999999996}})"},
      {R"({"equation":"SIN(60*X)=1.5","search":"default","range":[-10,10]})",
       R"("equation":"SIN(60*X)=1.5","unknown":"X","range":{"low":-10,"high":10},)"
       R"("status":"incomplete","roots":[],)"
       R"("reason":"Not every possible solution could be examined."})"},
      // Refused by the compiler or a value: an answer all the same.
      {R"({"equation":"(X=1"})",
       R"("status":"error","equation":"(X=1","message":"Unbalanced number of parenthesis",)"
       R"("exit":2})"},
      {R"({"equation":"X=C","values":{"C":"1/0"}})",
       R"("status":"error","equation":"X=C","message":"values.C: Number in Error: no value (a )"
       R"x(division by 0, a function outside its domain or a result beyond the number range)",)x"
       R"("exit":2})"},
      {R"({"equation":"X=C","values":{"C":1},"range":[1,"Y"]})",
       R"("status":"error","equation":"X=C","message":"range: Amount is not a valid Number: )"
       R"(HIGH: Y is a variable; only PI may be named","exit":2})"},
      {R"({"equation":"A*X=1","unknown":"Y"})",
       R"("status":"error","equation":"A*X=1","message":"unknown Y: no variable Y in the )"
       R"(equation","exit":2})"},
      {R"({"equation":"A*X=1"})",
       R"("status":"error","equation":"A*X=1","message":"Can only have one Unknown variable: A )"
       R"(and X have no value; give all but one of them a value in \"values\" or with -v",)"
       R"("exit":2})"},
  };
  // The answer repeats the equation if one was read as a string before the fault was found, and
  // null otherwise. With "equation" given twice it is the second text, X=2, that is repeated.
  // Names in "values" ignore case, so A and a count as the same variable given twice.
  const LineCase faults[] = {
      {"not json", R"("status":"error","equation":null,"message":"not JSON: a value expected )"
                   R"(at byte 1","exit":2})"},
      {"[1]", R"("status":"error","equation":null,"message":"a problem is a JSON object",)"
              R"("exit":2})"},
      {R"({"values":{"A":1}})",
       R"("status":"error","equation":null,"message":"no \"equation\"","exit":2})"},
      {R"({"equation":"X=1","valeus":{}})",
       R"("status":"error","equation":"X=1","message":"unknown member \"valeus\"","exit":2})"},
      {R"({"equation":"X=1","equation":"X=2"})",
       R"("status":"error","equation":"X=2","message":"\"equation\" given twice","exit":2})"},
      {R"({"equation":1})",
       R"("status":"error","equation":null,"message":"\"equation\" is a string","exit":2})"},
      {R"({"equation":"X=1","values":{"A":true}})",
       R"("status":"error","equation":"X=1","message":"values.A is a number or a string",)"
       R"("exit":2})"},
      {R"({"equation":"X=1","values":{"A":1,"a":2}})",
       R"("status":"error","equation":"X=1","message":"values.A given twice","exit":2})"},
      {R"({"equation":"X=1","range":[1]})",
       R"("status":"error","equation":"X=1","message":"\"range\" is [LOW, HIGH], each a number )"
       R"(or a string","exit":2})"},
      {R"({"equation":"X=1","search":"fast"})",
       R"("status":"error","equation":"X=1","message":"\"search\" is \"thorough\" or )"
       R"(\"default\"","exit":2})"},
  };
  // K is used by some of the problems and overridden by others, and the range applies where a line
  // gives none.
  const CommandLineOptions shared = Shared({"-v", "K=2", "-v", "Q=5", "-r", "-1:5"});
  // The two tables run separately because one faulty line is enough to change the final status.
  // Mixed together, they could not show that refused equations and values leave it at
  // kSolutionsFound.
  for (const auto& group : {std::vector<LineCase>(std::begin(cases), std::end(cases)),
                            std::vector<LineCase>(std::begin(faults), std::end(faults))}) {
    std::string input;
    std::string expected;
    for (size_t k = 0; k < group.size(); ++k) {
      input += group[k].line + "\n";
      expected += kHead + std::to_string(k + 1) + "," + group[k].answer + "\n";
    }
    // A new run for each group starts the line count at 1 again, which the expected text relies
    // on.
    BatchRun batch(shared);
    const std::string answers = Answers(batch, input);
    EXPECT_EQ(answers, expected);
    // The group is recognised by its size, so the two tables must keep different lengths; they now
    // hold 12 and 10 rows. The last rows of the first table are answered with "exit":2, yet the
    // run as a whole still ends with kSolutionsFound.
    EXPECT_EQ(batch.status(), group.size() == std::size(cases) ? kSolutionsFound : kUsageError);
    // Line by line, to show which one differs.
    size_t at = 0;
    for (size_t k = 0; k < group.size(); ++k) {
      const size_t end = answers.find('\n', at);
      const std::string line = answers.substr(at, end - at);
      EXPECT_EQ(line, kHead + std::to_string(k + 1) + "," + group[k].answer) << group[k].line;
      // With no line end left there is nothing more to compare. Answers missing after this point
      // have already failed the comparison of the whole text.
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
}

// Lines end with LF or CR LF, and the last one needs no line end; blank
// lines are passed over but counted; a line may come in pieces.
TEST(BatchRunTest, CutsTheInputIntoLines) {
  BatchRun batch(Shared({}));
  // An unfinished line is held back, so nothing is answered yet.
  EXPECT_EQ(batch.Add(R"({"equation":)"), "");
  const std::string first = batch.Add("\"X=1\"}\r\n\n  \n{\"equation\":\"X=2\"}");
  EXPECT_TRUE(first.starts_with(kHead + "1,\"equation\":\"X=1\"")) << first;
  EXPECT_EQ(first.find('\n'), first.size() - 1) << first;
  // End treats the waiting text as a full line. Its number is 4 because the two blank lines were
  // counted.
  const std::string last = batch.End();
  EXPECT_TRUE(last.starts_with(kHead + "4,\"equation\":\"X=2\"")) << last;
  // The waiting line was used up by the first call, so a second one must not answer it again.
  EXPECT_EQ(batch.End(), "");
  EXPECT_EQ(batch.status(), kSolutionsFound);
}

// -d, and -u with a problem that lacks the variable.
TEST(BatchRunTest, TakesTheCommandLinesDefaults) {
  BatchRun batch(Shared({"-d", "-u", "B"}));
  // The first line gives X the value 0 and -u makes B the unknown, so SIN(0)=B has the root 0. The
  // second line has no B to solve for and gets an error that names the option. It has no line end
  // either, so its answer comes from End.
  const std::string answers = Answers(batch, R"({"equation":"SIN(X)=B","values":{"X":0}})"
                                             "\n"
                                             R"({"equation":"X=1"})");
  EXPECT_EQ(answers,
            kHead + R"(1,"equation":"SIN(X)=B","unknown":"B","range":{"low":-10,"high":10},)"
                    R"("status":"solved","roots":[{"value":0}]})"
                    "\n" +
                kHead + R"(2,"status":"error","equation":"X=1","message":"-u B: no variable B )"
                        R"(in the equation","exit":2})"
                        "\n");
  // The second line is a well-formed problem, so its error does not raise the status of the run.
  EXPECT_EQ(batch.status(), kSolutionsFound);
}

}  // namespace
}  // namespace tarnwhistle
