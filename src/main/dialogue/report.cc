#include "main/dialogue/report.h"

#include <cstdint>
#include <string>

#include "main/root_kind_text.h"
#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

// "   " name " =  " text, the name right-aligned in the 5 characters a
// variable name can have: the given values and the solutions alike.
std::string ValueLine(std::string_view name, const std::string& text) {
  return "   " + RightAligned(std::string(name), 5) + " =  " + text;
}

void PrintGivenValues(PrinterStream& printer, const VariableTable& variables,
                      int16_t unknown_index, NumberStyle style) {
  for (int16_t i = 1; i <= VariableTable::kEntries; ++i) {
    const VariableEntry& entry = variables.Entry(i);
    if (entry.name.empty() || i == unknown_index) continue;
    printer.WriteLine(ValueLine(entry.name.view(), NumberText(entry.value, style)));
  }
}

// The report shows the solutions exactly as found, so it has no clean-up
// near zero.
void PrintFound(PrinterStream& printer, std::string_view name, const SolutionList& solutions,
                NumberStyle style, std::span<const std::string> under_list) {
  if (solutions.count == 0) {
    printer.WriteLine("  --- No real solutions found ---");
  }
  for (int number = 1; number <= solutions.count; ++number) {
    printer.WriteLine(ValueLine(
        name, SolutionText(solutions.Solution(number), solutions.Uncertainty(number), style)) +
                      std::string(RootKindSuffix(solutions.Kind(number))));
  }
  for (const std::string& line : under_list) printer.WriteLine(line);
}

}  // namespace

void ShowSolutions(Console& console, const SolutionList& solutions, NumberStyle style) {
  // Below this the screen shows a plain 0.00000: a tiny negative solution
  // would otherwise read as -0.00000.
  constexpr Real kShownAsZero = Real::Nearest(0.00001);
  console.EndLine();
  console.WriteLine("Solutions found : ");
  for (int number = 1; number <= solutions.count; ++number) {
    Real value = solutions.Solution(number);
    // The thorough search's solutions may be tiny and are shown as found.
    if (!style.precise && Abs(value) < kShownAsZero) value = Real();
    console.WriteLine("     " + SolutionText(value, solutions.Uncertainty(number), style) +
                      std::string(RootKindSuffix(solutions.Kind(number))));
  }
}

Result<void> PrintSolutions(PrinterStream& printer, std::string_view equation,
                            const Problem& problem, const SolutionList& solutions,
                            NumberStyle style, std::span<const std::string> under_list) {
  const std::string_view unknown = problem.UnknownName();
  const SearchRange& range = problem.typed_range;
  printer.WriteLine("");
  printer.WriteLine("Equation : " + std::string(equation));
  printer.WriteLine("");
  PrintGivenValues(printer, problem.variables, problem.unknown, style);
  printer.WriteLine("");
  printer.WriteLine("Solutions for " + std::string(unknown) + "          for range " +
                    NumberText(range.low, style) + " to " + NumberText(range.high, style));
  printer.WriteLine("");
  PrintFound(printer, unknown, solutions, style, under_list);
  printer.WriteLine("");
  printer.WriteLine(std::string(80, '-'));
  printer.WriteLine("");
  return printer.EndReport();
}

}  // namespace tarnwhistle
