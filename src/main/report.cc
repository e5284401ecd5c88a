#include "main/report.h"

// Stand-in until the report is built.
namespace tarnwhistle {

void ShowSolutions(Console& console, const SolutionList& solutions) {
  (void)solutions;
  console.EndLine();
}

void PrintSolutions(PrinterStream& printer, std::string_view equation,
                    const VariableTable& variables, int16_t unknown_index,
                    const SolutionList& solutions, const SearchRange& range) {
  (void)equation, (void)variables, (void)unknown_index, (void)solutions, (void)range;
  printer.EndReport();
}

}  // namespace tarnwhistle
