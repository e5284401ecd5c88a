/*
 * Asks at the console for what an equation still needs before it can be solved: a value for each
 * known variable, then the range of the unknown. GetVariables sweeps the variable table, storing
 * values as it goes, and hands back the index of the unknown, which GetRange needs to name the
 * variable in its heading. A number that cannot be read is asked for again on the spot, while a
 * wrong count of unknowns repeats the whole sweep.
 */
#include "main/dialogue/dialogue.h"

#include <string>
#include <string_view>
#include <vector>

#include "compiler/compiler.h"
#include "main/number_syntax.h"
#include "main/upper_string.h"

namespace tarnwhistle {
namespace {

// Only the first character decides, so "?" and "U2" are both marks. The test for an empty answer
// must stay first, because answer[0] is read right after it.
bool IsUnknownMark(std::string_view answer) {
  return !answer.empty() && (answer[0] == '?' || answer[0] == 'U');
}

// The equation's variables, for Tab at a value prompt.
std::vector<std::string> VariableNames(const VariableTable& variables) {
  std::vector<std::string> names;
  // Table entries are numbered from 1, so the loop includes the count itself.
  for (int16_t i = 1; i <= VariableCount(variables); ++i) {
    names.push_back(variables.Entry(i).name.str());
  }
  return names;
}

// Asks for one variable until the answer is a mark or a number; returns
// whether it was the mark.
bool AskVariable(Console& console, VariableEntry& entry, const std::vector<std::string>& names) {
  for (;;) {
    const std::string prompt = "  " + entry.name.str() + " : ";
    console.Write(prompt);
    console.NameHistory(prompt);
    console.NameCompletions(names);
    const std::string answer = console.ReadLine();
    if (IsUnknownMark(answer)) {
      entry.value = Real();
      return true;
    }
    const Result<Real> value = AnswerValue(answer);
    // A rejected answer stores zero before the question is repeated, so no value from an earlier
    // sweep stays in the entry.
    entry.value = value ? *value : Real();
    if (value) return false;
    console.WriteLine("         Number in Error - Try again");
    console.EndLine();
  }
}

// One pass over the variables; returns how many were marked as the unknown.
int SweepVariables(Console& console, VariableTable& variables, int16_t& unknown_index) {
  console.EndLine();
  console.WriteLine("Enter Variables : ");
  // Needed before the loop, which skips PI and so would never give it a value.
  GivePiItsValue(variables);
  const std::vector<std::string> names = VariableNames(variables);
  int marked = 0;
  for (int16_t i = 1; i <= VariableCount(variables); ++i) {
    if (!IsConstantPi(variables, i) && AskVariable(console, variables.Entry(i), names)) {
      // The last mark wins: marks on entries 1 and 3 leave index 3 and a count of 2. The index is
      // therefore good only once the caller has accepted the count.
      unknown_index = i;
      ++marked;
    }
  }
  return marked;
}

// What GetAmount shares with the GetRange call it serves.
struct RangeDialogue {
  Console& console;
  // Set by SAME and kept for the rest of one GetRange call. SAME at the first prompt gives 0 and
  // 0, which Program replaces with the previous range; 5 and then SAME gives 5 and 0, which it
  // keeps.
  bool same_range = false;

  Real GetAmount(std::string_view prompt) {
    if (same_range) return Real();
    for (;;) {
      console.Write(prompt);
      console.NameHistory(prompt);
      const std::string answer = console.ReadLine();
      if (UpperString(answer) == "SAME") {
        same_range = true;
        return Real();
      }
      if (const Result<Real> value = AnswerValue(answer)) return *value;
      console.WriteLine("       Amount is not a valid Number");
      console.EndLine();
    }
  }
};

}  // namespace

std::vector<std::string> EquationCompletions() {
  return {kFunctionTexts.begin(), kFunctionTexts.end()};
}

void GetVariables(Console& console, VariableTable& variables, int16_t& unknown_index) {
  if (VariableCount(variables) == 1) {
    console.EndLine();
    console.WriteLine("Solving for " + variables.Entry(1).name.str());
    unknown_index = 1;
    return;
  }
  for (;;) {
    const int marked = SweepVariables(console, variables, unknown_index);
    const Result<void, std::string_view> counted = CheckUnknownCount(marked);
    if (counted) return;
    console.WriteLine(counted.error());
  }
}

void GetRange(Console& console, const VariableTable& variables, int16_t unknown_index,
              SearchRange& range) {
  console.EndLine();
  console.WriteLine("Enter Range for Variable " + variables.Entry(unknown_index).name.str() +
                    " :");
  RangeDialogue dialogue{console};
  // The lowest value must be asked first, since a SAME given here silences the second prompt.
  range.low = dialogue.GetAmount("  Lowest Value  : ");
  range.high = dialogue.GetAmount("  Highest Value : ");
  console.EndLine();
}

}  // namespace tarnwhistle
