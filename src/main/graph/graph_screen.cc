#include "main/graph/graph_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "interface/utf8.h"
#include "main/graph/graph_plot.h"
#include "solver/search.h"

namespace tarnwhistle {
namespace {

size_t CellCount(std::string_view text) {
  size_t count = 0;
  for (char c : text) count += IsUtf8Continuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

// `text` cut to the screen's width, whole characters only.
std::string_view Fitted(std::string_view text) {
  size_t cells = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    if (IsUtf8Continuation(static_cast<unsigned char>(text[at]))) continue;
    if (++cells > static_cast<size_t>(Console::kColumns)) return text.substr(0, at);
  }
  return text;
}

// One row of the screen. A row of the full width has already moved the
// cursor to the next one; ending the line as well would leave a row blank.
void WriteRow(Console& console, std::string_view text) {
  console.Write(text);
  if (CellCount(text) < static_cast<size_t>(Console::kColumns)) console.EndLine();
}

}  // namespace

void ShowGraph(Console& console, const ProgramState& state) {
  std::vector<GraphSample> samples(kGraphSamples);
  const Problem problem = state.problem();
  SampleGraph(problem, samples);
  const std::vector<std::string> rows = PlotGraph(samples, problem.range, state.search.solutions,
                                                  problem.UnknownName(), console.IsUtf8());
  console.ClearScreen();
  const std::string title =
      "Left side minus right side of " + std::string(state.typed_equation.view());
  WriteRow(console, Fitted(title));
  for (const std::string& row : rows) WriteRow(console, row);
  console.Write("  press <ENTER> to return to the list");
  console.ReadLine();
}

}  // namespace tarnwhistle
