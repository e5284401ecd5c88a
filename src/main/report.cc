#include "main/report.h"

#include <string>

#include "main/number_format.h"

namespace tarnwhistle {
namespace {

// "   " name " =  " value, the name right-aligned in the 5 characters a
// variable name can have: the given values and the solutions alike.
std::string ValueLine(std::string_view name, Real value) {
  return "   " + RightAligned(std::string(name), 5) + " =  " + NumberText(value);
}

void PrintGivenValues(PrinterStream& printer, const VariableTable& variables) {
  for (const VariableEntry& entry : variables.Entries) {
    if (entry.Name.empty() || entry.IsUnknown) continue;
    printer.WriteLine(ValueLine(entry.Name.view(), entry.Value));
  }
}

// The report shows the solutions exactly as found, so it has no clean-up
// near zero.
void PrintFound(PrinterStream& printer, std::string_view name, const SolutionList& solutions) {
  if (solutions.Count == 0) {
    printer.WriteLine("  --- No real solutions found ---");
    return;
  }
  for (int number = 1; number <= solutions.Count; ++number) {
    printer.WriteLine(ValueLine(name, solutions.Solution(number)));
  }
}

}  // namespace

void ShowSolutions(Console& console, const SolutionList& solutions) {
  // Below this the screen shows a plain 0.00000: a tiny negative solution
  // would otherwise read as -0.00000.
  constexpr Real kShownAsZero = Real::Nearest(0.00001);
  console.EndLine();
  console.WriteLine("Solutions found : ");
  for (int number = 1; number <= solutions.Count; ++number) {
    Real value = solutions.Solution(number);
    if (Abs(value) < kShownAsZero) value = Real();
    console.WriteLine("     " + NumberText(value));
  }
}

std::optional<std::string> PrintSolutions(PrinterStream& printer, std::string_view equation,
                                          const VariableTable& variables, int16_t unknown_index,
                                          const SolutionList& solutions,
                                          const SearchRange& range) {
  const std::string_view unknown = variables.Entry(unknown_index).Name.view();
  printer.WriteLine("");
  printer.WriteLine("Equation : " + std::string(equation));
  printer.WriteLine("");
  PrintGivenValues(printer, variables);
  printer.WriteLine("");
  printer.WriteLine("Solutions for " + std::string(unknown) + "          for range " +
                    NumberText(range.Low) + " to " + NumberText(range.High));
  printer.WriteLine("");
  PrintFound(printer, unknown, solutions);
  printer.WriteLine("");
  printer.WriteLine(std::string(80, '-'));
  printer.WriteLine("");
  return printer.EndReport();
}

}  // namespace tarnwhistle
