#ifndef TARNWHISTLE_MAIN_REPORT_H_
#define TARNWHISTLE_MAIN_REPORT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/rpn_expression.h"
#include "interface/console.h"
#include "interface/printer_stream.h"
#include "solver/search_range.h"
#include "solver/solution_list.h"

namespace tarnwhistle {

// Why the default search's list may lack solutions, said on a line under
// it: the list filled up with records unexamined, or the search saw a sign
// of a root that it could not settle.
enum class ListHint : uint8_t { kNone, kListFull, kMayBeIncomplete };

// How the list and the report write what a search found. The thorough
// search's numbers have 10 significant digits and no clean-up near zero,
// each with its uncertainty where it has one, and it may have found more
// solutions than the list holds.
struct SolutionStyle {
  bool precise = false;
  bool more = false;
  ListHint hint = ListHint::kNone;
  bool utf8 = false;  // the screen takes UTF-8: the plus-minus sign
};

// The line under the list and in the report for `hint`, which is not
// kNone. It names the thorough search, which A at the menu then runs.
std::string_view HintLine(ListHint hint);

// Lists the solutions on the screen (called only when there is one at least).
void ShowSolutions(Console& console, const SolutionList& solutions, SolutionStyle style = {});

// Writes the report of one pass to the printer and hands it over. Returns
// why the printer did not take it, or nothing when it did.
[[nodiscard]] std::optional<std::string> PrintSolutions(
    PrinterStream& printer, std::string_view equation, const VariableTable& variables,
    int16_t unknown_index, const SolutionList& solutions, const SearchRange& range,
    SolutionStyle style = {});

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_REPORT_H_
