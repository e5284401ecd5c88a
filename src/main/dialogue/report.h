#ifndef TARNWHISTLE_MAIN_DIALOGUE_REPORT_H_
#define TARNWHISTLE_MAIN_DIALOGUE_REPORT_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "compiler/compiler.h"
#include "interface/console.h"
#include "interface/printer_stream.h"
#include "numbers/real_text.h"
#include "numbers/result.h"
#include "solver/search.h"

namespace tarnwhistle {

// Lists the solutions on the screen (called only when there is one at
// least). The thorough search's (`style.precise`) have no clean-up near
// zero.
void ShowSolutions(Console& console, const SolutionList& solutions, NumberStyle style = {});

// Writes the report of one pass to the printer and hands it over, the
// lines that say how the search ended (SearchEnding::under_list) under its
// solutions. Ok, or why the printer did not take it.
// The report echoes the range as typed.
Result<void> PrintSolutions(PrinterStream& printer, std::string_view equation,
                            const Problem& problem, const SolutionList& solutions,
                            NumberStyle style = {}, std::span<const std::string> under_list = {});

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_DIALOGUE_REPORT_H_
