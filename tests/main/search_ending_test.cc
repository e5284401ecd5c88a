// Every way a search can end, through the dialogue and through -e: the same
// words in both.
#include "main/search_ending.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interface/input_ended.h"
#include "main/dialogue/program.h"
#include "main/one_shot/solve_once.h"
#include "support/memory_console.h"
#include "support/memory_printer.h"

namespace tarnwhistle {
namespace {

constexpr std::string_view kEnterA = " Enter A for the thorough search.";

struct EndingCase {
  const char* name;
  SearchKind search;
  std::vector<std::string> answers;    // the dialogue's, up to the menu
  std::vector<const char*> arguments;  // -e's for the same equation, values and range
  std::vector<std::string> screen;     // the screen's lines that say how it ended
  bool under_list;                     // they stand under the list and in the report
  int status;                          // -e's exit status
  // The hint stands under the list besides the lines above, which tell
  // -e that the search was cut short.
  bool hint_too = false;
};

// The screen's words without their indentation and the advice to enter A,
// one line: what -e says.
std::string Words(const std::vector<std::string>& lines) {
  std::string words;
  for (std::string_view line : lines) {
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    if (line.ends_with(kEnterA)) line.remove_suffix(kEnterA.size());
    if (line.empty()) continue;
    if (!words.empty()) words += ' ';
    words += line;
  }
  return words;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

CommandLineOptions Options(const EndingCase& c, bool json) {
  std::vector<const char*> argv = {"tarnwhistle"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  argv.push_back(c.search == SearchKind::kThorough ? "-a" : "-d");
  if (json) argv.push_back("--json");
  const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_TRUE(parsed) << parsed.error().message;
  return *parsed;
}

// One pass of the dialogue with `answers` up to the menu, P there, and
// the end.
void RunDialogue(SearchKind search, const std::vector<std::string>& answers,
                 MemoryConsole& console, MemoryPrinter& printer) {
  console.Type("");
  for (const std::string& answer : answers) console.Type(answer);
  console.Type("p");
  console.Type("");
  console.Type("");
  CommandLineOptions dialogue;
  dialogue.search = search;
  Program program(console, printer, dialogue);
  ASSERT_NO_THROW(program.Run());
}

const std::string kMenu = "\n Enter P to print, Q to quit or <Enter> to continue : ";
const std::string kMenuWithA =
    "\n Enter P to print, A to search thoroughly, Q to quit or <Enter> to continue : ";
const std::string kMissedHint =
    "  A solution may have been missed. Enter A for the thorough search.";

const EndingCase kCases[] = {
    {"DefaultComplete", SearchKind::kDefault, {"X^2-2=0", "0", "0"}, {"-e", "X^2-2=0"}, {}, false,
     kSolutionsFound},
    {"DefaultNoSolution", SearchKind::kDefault, {"X^2+1=0", "0", "0"}, {"-e", "X^2+1=0"}, {},
     false, kNoSolutions},
    {"TooManyCandidates",
     SearchKind::kDefault,
     {"X-X=0", "0", "0"},
     {"-e", "X-X=0"},
     {"", "      Equation has too many possible solutions.",
      "       Please decrease the width of the range.", ""},
     false,
     kSearchIncomplete,
     true},
    // Too many turns for the candidate records, and no root among them.
    {"RecordsDropped",
     SearchKind::kDefault,
     {"SIN(60*X)=1.5", "0", "0"},
     {"-e", "SIN(60*X)=1.5"},
     {"      Not every possible solution could be examined."},
     false,
     kSearchIncomplete,
     true},
    // 32 roots; the walk stops at the 20th.
    {"ListFull",
     SearchKind::kDefault,
     {"SIN(10*X)=0.5", "0", "10"},
     {"-e", "SIN(10*X)=0.5", "-r", "0:10"},
     {"  The list is full: more may lie in the range. Enter A for the thorough search."},
     true,
     kSearchIncomplete},
    // A turn 1E-7 above zero, within the zero test, is no root.
    {"MayBeIncomplete",
     SearchKind::kDefault,
     {"X^2+A=0", "?", "1E-7", "-10", "10.1"},
     {"-e", "X^2+A=0", "-v", "A=1E-7", "-r", "-10:10.1"},
     {"  A solution may have been missed. Enter A for the thorough search."},
     true,
     kSearchIncomplete},
    {"ThoroughComplete", SearchKind::kThorough, {"X^2-2=0", "0", "0"}, {"-e", "X^2-2=0"}, {},
     false, kSolutionsFound},
    {"MoreRoots",
     SearchKind::kThorough,
     {"SIN(10*X)=0.5", "0", "10"},
     {"-e", "SIN(10*X)=0.5", "-r", "0:10"},
     {"     More solutions lie in the range: the lowest 20 are listed."},
     true,
     kSearchIncomplete},
    {"Holds",
     SearchKind::kThorough,
     {"X-X=0", "-0.001", "0.001"},
     {"-e", "X-X=0", "-r", "-0.001:0.001"},
     {"", "      Equation holds everywhere from -1.0000000000E-03 to  1.0000000000E-03;",
      "      its solutions are not separate points.", ""},
     false,
     kEquationHolds},
};

class SearchEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(SearchEndingTest, TheDialogueAndTheOneShotModeSayTheSame) {
  const EndingCase& c = GetParam();
  MemoryConsole console;
  MemoryPrinter printer;
  RunDialogue(c.search, c.answers, console, printer);
  const std::string& transcript = console.transcript();

  const OneShotResult plain = SolveOnce(Options(c, false));
  EXPECT_EQ(plain.status, c.status);
  if (c.screen.empty()) {
    EXPECT_EQ(plain.errors, "");
    EXPECT_EQ(transcript.find(kMenu), transcript.find("\n" + kMenu) + 1) << transcript;
    return;
  }
  // The lines where the screen says them; the menu names A under a hint.
  const std::string said = Joined(c.screen);
  const bool hint = c.hint_too || c.screen.back().ends_with(kEnterA);
  const std::string& menu = hint ? kMenuWithA : kMenu;
  if (c.hint_too) {
    EXPECT_NE(transcript.find(kMissedHint + "\n" + menu), std::string::npos) << transcript;
    EXPECT_NE(printer.printed().find(kMissedHint + "\n\n" + std::string(80, '-')),
              std::string::npos)
        << printer.printed();
  } else if (!hint) {
    EXPECT_EQ(transcript.find(kMenuWithA), std::string::npos) << transcript;
  }
  if (c.under_list) {
    EXPECT_NE(transcript.find(said + menu), std::string::npos) << transcript;
    EXPECT_NE(printer.printed().find(said + "\n" + std::string(80, '-')), std::string::npos)
        << printer.printed();
  } else {
    // Right under the progress line.
    const size_t progress = transcript.find("Looking for solutions ");
    ASSERT_NE(progress, std::string::npos);
    EXPECT_EQ(transcript.substr(transcript.find('\n', progress) + 1, said.size()), said)
        << transcript;
  }
  EXPECT_EQ(transcript.find(said), transcript.rfind(said)) << "said once";
  // -e's words, on standard error and as --json's reason or interval.
  EXPECT_EQ(plain.errors, "tarnwhistle: " + Words(c.screen) + "\n");
  const OneShotResult json = SolveOnce(Options(c, true));
  EXPECT_EQ(json.status, c.status);
  if (c.status == kEquationHolds) {
    EXPECT_NE(json.output.find(R"("status":"holds")"), std::string::npos) << json.output;
  } else {
    EXPECT_NE(json.output.find(R"("status":"incomplete")"), std::string::npos) << json.output;
    EXPECT_NE(json.output.find(R"("reason":")" + Words(c.screen) + "\""), std::string::npos)
        << json.output;
  }
}

// The thorough search's proof under its list and in the report: one line
// when the rest of the range holds no root, which -e says by its status
// alone; else the undecided stretches in the list's ten digits, which -e
// names on standard error with status 5.
TEST(SearchEndingTest, TheThoroughSearchSaysItsProofUnderTheList) {
  const struct {
    std::vector<std::string> answers;
    std::string under_list;  // the first line under the list
    std::string errors;      // the start of -e's standard error
    int status;
  } cases[] = {
      {{"X^2-2=0", "0", "0"},
       "  The rest of the range holds no root: checked by interval arithmetic.\n" + kMenu,
       "",
       kSolutionsFound},
      {{"(X-2)/LNE(X/2)=2", "1.5", "3"},
       "     No decision from 1.99",
       "tarnwhistle: No decision from 1.99",
       kUndecided},
  };
  for (const auto& c : cases) {
    MemoryConsole console;
    MemoryPrinter printer;
    RunDialogue(SearchKind::kThorough, c.answers, console, printer);
    EXPECT_NE(console.transcript().find(c.under_list), std::string::npos) << console.transcript();
    const std::string line = c.under_list.substr(0, c.under_list.find('\n'));
    EXPECT_NE(printer.printed().find(line), std::string::npos) << printer.printed();
    const std::string range = c.answers[1] + ":" + c.answers[2];
    std::vector<const char*> argv = {"tarnwhistle", "-e", c.answers[0].c_str()};
    if (c.answers[1] != "0") {
      argv.push_back("-r");
      argv.push_back(range.c_str());
    }
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_TRUE(parsed) << parsed.error().message;
    const OneShotResult plain = SolveOnce(*parsed);
    EXPECT_EQ(plain.status, c.status);
    EXPECT_TRUE(plain.errors.starts_with(c.errors)) << plain.errors;
    EXPECT_EQ(plain.errors.empty(), c.errors.empty()) << plain.errors;
  }
}

// The menu names A only under a hint, and leaves a column for the answer
// on an 80-column screen, with and without G.
// A full list is the lowest 20 only where the proof decided everything
// below its 21st root; else it says where it could not decide, and -e that
// it is undecided.
TEST(SearchEndingTest, AFullListIsTheLowestOnlyWhenProven) {
  SearchResult full;
  full.end = SearchEnd::kMoreRoots;
  full.proof.checked = true;
  const SearchEnding proven = EndingOf(full);
  EXPECT_EQ(proven.verdict, SearchEnding::Verdict::kIncomplete);
  EXPECT_EQ(Joined(proven.under_list),
            "     More solutions lie in the range: the lowest 20 are listed.\n");
  full.proof.AddUndecided({Real::FromInt(1), Real::FromInt(2)});
  const SearchEnding undecided = EndingOf(full);
  EXPECT_EQ(undecided.verdict, SearchEnding::Verdict::kUndecided);
  EXPECT_EQ(Joined(undecided.under_list),
            "     More solutions lie in the range: 20 of them are listed.\n"
            "     No decision from 1.000000000 to 2.000000000\n");
}

TEST(MenuLine, NamesAUnderAHintWithinTheScreen) {
  SearchResult doubted;
  doubted.may_be_incomplete = true;
  for (const bool graph : {false, true}) {
    const std::string plain = MenuLine(EndingOf(SearchResult()), graph);
    const std::string with_a = MenuLine(EndingOf(doubted), graph);
    EXPECT_EQ(plain.find("A to"), std::string::npos) << plain;
    EXPECT_NE(with_a.find("A to search thoroughly"), std::string::npos) << with_a;
    EXPECT_EQ(with_a.find("G to graph") != std::string::npos, graph) << with_a;
    EXPECT_LT(with_a.size(), 80u) << with_a;
    EXPECT_TRUE(with_a.ends_with(" : ")) << with_a;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, SearchEndingTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tarnwhistle
