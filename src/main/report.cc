/*
 * Writes the result of one solved equation as text, as a short list on the console or a full
 * report on the printer. Both paths format numbers through the same helper, so the style passed in
 * decides between plain and precise digits throughout, and both add the uncertainty and root kind
 * after each value. The report puts the given values and the range before its solutions and ends
 * by handing itself over. Nothing is kept between calls.
 */
#include "main/report.h"

#include <cstdint>
#include <string>

#include "main/number_format.h"
#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

std::string StyledText(Real value, SolutionStyle style) {
  return style.precise ? PreciseNumberText(value) : NumberText(value);
}

// "   " name " =  " value, the name right-aligned in the 5 characters a
// variable name can have: the given values and the solutions alike.
std::string ValueLine(std::string_view name, Real value, SolutionStyle style) {
  // A one-letter name gets four spaces of padding after the fixed three, so X stands in the eighth
  // column and the equals signs line up.
  return "   " + RightAligned(std::string(name), 5) + " =  " + StyledText(value, style);
}

void PrintGivenValues(PrinterStream& printer, const VariableTable& variables,
                      int16_t unknown_index, SolutionStyle style) {
  // Entries count from 1 and the last one is included. Unused entries have an empty name, and the
  // unknown is left out because its values come later as solutions.
  for (int16_t i = 1; i <= VariableTable::kEntries; ++i) {
    const VariableEntry& entry = variables.Entry(i);
    if (entry.name.empty() || i == unknown_index) continue;
    printer.WriteLine(ValueLine(entry.name.view(), entry.value, style));
  }
}

// The report shows the solutions exactly as found, so it has no clean-up
// near zero.
void PrintFound(PrinterStream& printer, std::string_view name, const SolutionList& solutions,
                SolutionStyle style, std::span<const std::string> under_list) {
  if (solutions.count == 0) {
    printer.WriteLine("  --- No real solutions found ---");
  }
  for (int number = 1; number <= solutions.count; ++number) {
    // Solutions and uncertainties are numbered from 1 but kinds is indexed from 0, so solution 1
    // takes kinds[0].
    printer.WriteLine(ValueLine(name, solutions.Solution(number), style) +
                      UncertaintySuffix(solutions.Uncertainty(number), style.utf8) +
                      std::string(RootKindSuffix(solutions.kinds[static_cast<size_t>(number - 1)])));
  }
  // These lines follow even when no solution was found.
  for (const std::string& line : under_list) printer.WriteLine(line);
}

}  // namespace

void ShowSolutions(Console& console, const SolutionList& solutions, SolutionStyle style) {
  // Below this the screen shows a plain 0.00000: a tiny negative solution
  // would otherwise read as -0.00000.
  constexpr Real kShownAsZero = Real::Nearest(0.00001);
  console.EndLine();
  console.WriteLine("Solutions found : ");
  for (int number = 1; number <= solutions.count; ++number) {
    // A local copy, so the clean-up below leaves the list as found: -0.000004 shows as zero here,
    // while -0.00002 keeps its value.
    Real value = solutions.Solution(number);
    // The thorough search's solutions may be tiny and are shown as found.
    if (!style.precise && Abs(value) < kShownAsZero) value = Real();
    console.WriteLine("     " + StyledText(value, style) +
                      UncertaintySuffix(solutions.Uncertainty(number), style.utf8) +
                      std::string(RootKindSuffix(solutions.kinds[static_cast<size_t>(number - 1)])));
  }
}

std::optional<std::string> PrintSolutions(PrinterStream& printer, std::string_view equation,
                                          const VariableTable& variables, int16_t unknown_index,
                                          const SolutionList& solutions, const SearchRange& range,
                                          SolutionStyle style,
                                          std::span<const std::string> under_list) {
  const std::string_view unknown = variables.Entry(unknown_index).name.view();
  printer.WriteLine("");
  printer.WriteLine("Equation : " + std::string(equation));
  printer.WriteLine("");
  PrintGivenValues(printer, variables, unknown_index, style);
  printer.WriteLine("");
  printer.WriteLine("Solutions for " + std::string(unknown) + "          for range " +
                    StyledText(range.low, style) + " to " + StyledText(range.high, style));
  printer.WriteLine("");
  PrintFound(printer, unknown, solutions, style, under_list);
  printer.WriteLine("");
  printer.WriteLine(std::string(80, '-'));
  printer.WriteLine("");
  // Comes after the last line, and its answer goes to the caller unchanged.
  return printer.EndReport();
}

}  // namespace tarnwhistle
