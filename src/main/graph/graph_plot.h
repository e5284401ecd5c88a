#ifndef TARNWHISTLE_MAIN_GRAPH_GRAPH_PLOT_H_
#define TARNWHISTLE_MAIN_GRAPH_GRAPH_PLOT_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "solver/search.h"

namespace tarnwhistle {

// The graph's rows below its title line: the curve's rows, the x axis, its
// labels and the legend. With the title above and the prompt below they
// fill the 25 rows of the screen.
inline constexpr int kPlotRows = 20;
inline constexpr int kGraphRows = kPlotRows + 3;
// Columns 12 to 80; the y labels and the y axis stand in columns 1 to 11.
inline constexpr int kPlotColumns = 69;
// Ten samples for each of the 138 dot columns of the Braille curve: enough
// to see a steep stretch or a narrow spike inside one column.
inline constexpr int kGraphSamples = 1380;

// Draws `samples` (evenly spaced over `range`, whose ends are in order) as
// text rows of at most 80 columns, blanks at their ends removed. The y
// scale holds the bulk of the values: a value far outside it (near a pole)
// is clipped, and the top or the bottom row shows "^" or "v" in its column.
// The zero line is drawn when 0 is on the scale, and always when there are
// `solutions`, each marked "o" on it. A failed sample leaves its place
// blank. With `braille` the curve is drawn in Unicode Braille cells (UTF-8,
// 2x4 dots each); otherwise every character is ASCII. `unknown_name` labels
// the x axis, which shows the range's ends and three values between.
std::vector<std::string> PlotGraph(std::span<const GraphSample> samples, const SearchRange& range,
                                   const SolutionList& solutions, std::string_view unknown_name,
                                   bool braille);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_MAIN_GRAPH_GRAPH_PLOT_H_
