// The graph's plotting under the fuzzer: a range, the solutions and the
// samples come from the bytes, and both character sets are drawn. Whatever
// the values (the edges of the number type, spans of one unit in the last
// place, no samples at all), the rows must fit the screen and hold only
// what their character set allows. A crash, a sanitizer report or a broken
// invariant (abort) is a fault.
//
// An input is read three bytes to a value (see ValueOf): the range's two
// ends, a byte for the count of solutions and their values, then samples
// to the end, each with a leading byte whose low bit makes it Undefined.
//
// The test run gives it FUZZ_SECONDS (30). To fuzz longer by hand, in the
// sanitizer build:
//   build-asan/fuzz/graph_plot_fuzz -max_total_time=3600 -timeout=10 \
//       -max_len=300 build-asan/fuzz/corpus-graph_plot_fuzz \
//       fuzz/corpus/graph_plot_fuzz
// and copy every input that found a fault into fuzz/corpus/graph_plot_fuzz/,
// named for what it found.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "byte_reader.h"
#include "main/graph/graph_plot.h"
#include "numbers/real.h"

namespace tarnwhistle {
namespace {

// The edges of the number type, or an ordinary number at one of four
// scales.
Real ValueOf(ByteReader& bytes) {
  static const double kEdges[] = {0.0,  1.0,   -1.0, 9.9e25, 1.7e38, -1.7e38, 3e-39, -3e-39,
                                  1e-6, -1e-6, 1e30, -1e30,  0.5,    1e-30,   1e10,  -1e10};
  static const double kScales[] = {1.0, 0.001, 1e30, 1e-30};
  const uint8_t kind = bytes.Next();
  const int16_t number = bytes.Next16();
  if (kind < 16) return Real::Nearest(kEdges[kind]);
  if (kind < 32) return Real::FromExact(1.0 + number * 0x1p-39);  // a unit in the last place
  return Real::FromInt(number) * Real::Nearest(kScales[kind % 4]);
}

void Check(bool holds) {
  if (!holds) abort();
}

// At most 80 cells, no blank at the end, and each cell printable ASCII or,
// with `braille`, a Braille cell.
void CheckRow(const std::string& row, bool braille) {
  Check(row.empty() || row.back() != ' ');
  size_t cells = 0;
  for (size_t at = 0; at < row.size(); ++cells) {
    const auto byte = static_cast<unsigned char>(row[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      ++at;
      continue;
    }
    Check(braille && at + 3 <= row.size() && byte == 0xE2 &&
          (static_cast<unsigned char>(row[at + 1]) & 0xFC) == 0xA0 &&
          (static_cast<unsigned char>(row[at + 2]) & 0xC0) == 0x80);
    at += 3;
  }
  Check(cells <= 80);
}

void RunPlot(const uint8_t* data, size_t size) {
  ByteReader bytes(data, size);
  SearchRange range;
  range.low = ValueOf(bytes);
  range.high = ValueOf(bytes);
  range = range.InOrder();  // as the graph is handed it
  SolutionList solutions;
  solutions.count = static_cast<int16_t>(bytes.Next() % (SolutionList::kCapacity + 1));
  for (int number = 1; number <= solutions.count; ++number) {
    solutions.Solution(number) = ValueOf(bytes);
  }
  std::vector<GraphSample> samples;
  while (!bytes.AtEnd()) {
    GraphSample sample;
    sample.failed = (bytes.Next() & 1) != 0;
    sample.x = ValueOf(bytes);
    sample.y = ValueOf(bytes);
    samples.push_back(sample);
  }
  for (bool braille : {false, true}) {
    const std::vector<std::string> rows = PlotGraph(samples, range, solutions, "X", braille);
    Check(rows.size() == static_cast<size_t>(kGraphRows));
    for (const std::string& row : rows) CheckRow(row, braille);
  }
}

}  // namespace
}  // namespace tarnwhistle

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarnwhistle::RunPlot(data, size);
  return 0;
}
