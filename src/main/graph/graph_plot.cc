#include "main/graph/graph_plot.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

#include "interface/console.h"
#include "main/graph/dot_canvas.h"
#include "numbers/real_text.h"

namespace tarnwhistle {
namespace {

constexpr int kMarginWidth = 10;  // the y labels, right-aligned
constexpr int kFirstPlotColumn = kMarginWidth + 2;
constexpr int kXTicks = 5;  // the ends and the quarters between

// The values of the y axis from bottom to top.
struct Scale {
  double low;
  double high;
};

// Where the bulk of `values` lies: the values within the 5% to 95%
// quantiles widened by their distance on each side, so that a few values
// near a pole do not flatten the rest; all of them when they fit. 0 is
// taken in when it is near (no farther than the values span), for a
// constant, or `with_zero`, so that the zero line shows how far the curve
// stays from a solution. A margin of 5% keeps the curve off the frame.
Scale ScaleOf(std::vector<double> values, bool with_zero) {
  if (values.empty()) return {-1, 1};
  std::sort(values.begin(), values.end());
  double low = values.front();
  double high = values.back();
  const size_t tail = (values.size() - 1) / 20;
  const double bulk_low = values[tail];
  const double bulk_high = values[values.size() - 1 - tail];
  const double spread = bulk_high - bulk_low;
  if (spread > 0) {
    low = *std::lower_bound(values.begin(), values.end(), bulk_low - spread);
    high = *(std::upper_bound(values.begin(), values.end(), bulk_high + spread) - 1);
  }
  const double distance = low > 0 ? low : high < 0 ? -high : 0;
  if (with_zero || distance <= high - low || low == high) {
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
  }
  if (low == high) return {-1, 1};  // everywhere 0
  const double margin = (high - low) * 0.05;
  return {low - margin, high + margin};
}

// 1, 2 or 5 times a power of ten, at least `raw`.
double NiceStep(double raw) {
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double fraction = raw / power;
  const double nice = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  return nice * power;
}

// `value` with enough digits to tell it from its neighbours `step` away, 6
// at least, and at most `width` characters where that is possible.
std::string AxisNumber(double value, double step, size_t width) {
  if (std::abs(value) < step * 1e-9) return "0";
  int digits = 6;
  if (step > 0) {
    const double needed = std::floor(std::log10(std::abs(value))) - std::floor(std::log10(step));
    digits = std::clamp(static_cast<int>(needed) + 2, 6, 12);
  }
  char text[32];
  for (;; --digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (std::string_view(text).size() <= width || digits == 1) return text;
  }
}

// Where values of x and y fall on the canvas.
class Mapping {
 public:
  Mapping(const SearchRange& range, Scale scale, const DotCanvas& canvas)
      : left_(range.low.ToDouble()),
        width_(range.high.ToDouble() - left_),
        scale_(scale),
        canvas_(canvas) {
    assert(!(range.high < range.low));
  }

  double left() const { return left_; }
  double width() const { return width_; }
  int DotColumn(double x) const {
    const int columns = canvas_.dot_columns();
    if (width_ == 0) return columns / 2;
    return Place((x - left_) / width_, columns);
  }
  // Clamped to the frame, so a clipped value stands at its edge.
  int DotRow(double y) const { return RowOn(y, canvas_.dot_rows()); }
  int CellRow(double y) const { return RowOn(y, kPlotRows); }
  // +1 above the scale, -1 below it, 0 on it.
  int Side(double y) const { return y > scale_.high ? 1 : y < scale_.low ? -1 : 0; }

 private:
  int RowOn(double y, int rows) const {
    return Place((scale_.high - y) / (scale_.high - scale_.low), rows);
  }
  // The place (0 to count - 1) of `fraction` of the way across `count`
  // places, clamped before it becomes an integer: a clipped value may lie
  // far beyond.
  static int Place(double fraction, int count) {
    return static_cast<int>(std::clamp(std::floor(fraction * count), 0.0, count - 1.0));
  }

  double left_;
  double width_;
  Scale scale_;
  const DotCanvas& canvas_;
};

// Each defined sample is a dot, joined to the one before it unless that
// one has no value or both are off the scale (at a pole the curve leaves
// at one edge and comes back at the other). A clipped sample marks its
// column's top or bottom cell.
void DrawCurve(std::span<const GraphSample> samples, const Mapping& map, DotCanvas& canvas) {
  bool joined = false;
  int last_column = 0;
  int last_row = 0;
  int last_side = 0;
  for (const GraphSample& sample : samples) {
    if (sample.failed) {
      joined = false;
      continue;
    }
    const double y = sample.y.ToDouble();
    const int column = map.DotColumn(sample.x.ToDouble());
    const int row = map.DotRow(y);
    const int side = map.Side(y);
    if (side != 0) {
      canvas.Mark(canvas.CellColumnOf(column), side > 0 ? 0 : kPlotRows - 1, side > 0 ? '^' : 'v');
    }
    if (joined && (side == 0 || last_side == 0)) {
      canvas.Line(last_column, last_row, column, row);
    } else if (side == 0) {
      canvas.SetDot(column, row);
    }
    joined = true;
    last_column = column;
    last_row = row;
    last_side = side;
  }
}

std::string Blanks(size_t count) { return std::string(count, ' '); }

// The curve's rows: each with its y label, if a multiple of the label step
// falls in it, and the y axis.
void AddPlotRows(const DotCanvas& canvas, Scale scale, const Mapping& map,
                 std::vector<std::string>& rows) {
  std::array<std::string, kPlotRows> labels;
  const double step = NiceStep((scale.high - scale.low) / 6);
  // Counted, so that no rounding can keep the multiples from passing the
  // top.
  const double first = std::ceil(scale.low / step);
  for (int k = 0; k <= kPlotRows; ++k) {
    const double value = (first + k) * step;
    if (value > scale.high) break;
    std::string& label = labels[static_cast<size_t>(map.CellRow(value))];
    if (label.empty()) label = AxisNumber(value, step, kMarginWidth);
  }
  for (int row = 0; row < kPlotRows; ++row) {
    const std::string& label = labels[static_cast<size_t>(row)];
    std::string text = RightAligned(label, kMarginWidth) + (label.empty() ? "|" : "+");
    for (int column = 0; column < kPlotColumns; ++column) text += canvas.CellText(column, row);
    rows.push_back(std::move(text));
  }
}

// The x axis with a tick under each label, and the labels: the ends first,
// then the middle, then the quarters, each centred on its tick where it
// does not crowd one already placed.
void AddXAxis(const Mapping& map, const DotCanvas& canvas, std::string_view unknown_name,
              std::vector<std::string>& rows) {
  std::string axis = RightAligned(std::string(unknown_name.substr(0, kMarginWidth)), kMarginWidth) +
                     "+" + std::string(kPlotColumns, '-');
  std::string labels = Blanks(Console::kColumns);
  std::vector<bool> taken(Console::kColumns + 2, false);
  static constexpr int kOrder[kXTicks] = {0, 4, 2, 1, 3};
  for (int q : kOrder) {
    if (map.width() == 0 && q != 0) continue;  // one value, one label
    const double x = map.left() + map.width() * q / (kXTicks - 1);
    const int column = kFirstPlotColumn + canvas.CellColumnOf(map.DotColumn(x));
    // The corner already marks the left end.
    if (column > kFirstPlotColumn) axis[static_cast<size_t>(column - 1)] = '+';
    const std::string text = AxisNumber(x, map.width() / (kXTicks - 1), Console::kColumns);
    const int size = static_cast<int>(text.size());
    const int first = std::clamp(column - (size - 1) / 2, 1, Console::kColumns - size + 1);
    // One blank at least between labels.
    if (std::any_of(taken.begin() + first - 1, taken.begin() + first + size + 1,
                    [](bool t) { return t; })) {
      continue;
    }
    labels.replace(static_cast<size_t>(first - 1), text.size(), text);
    std::fill(taken.begin() + first, taken.begin() + first + size, true);
  }
  rows.push_back(std::move(axis));
  rows.push_back(std::move(labels));
}

std::string Legend(bool any_value) {
  if (!any_value) return "  The equation has no value anywhere in this range.";
  return "  o solution   ^ v values beyond the scale   a gap in the curve: no value";
}

void TrimEnd(std::string& row) { row.erase(row.find_last_not_of(' ') + 1); }

}  // namespace

std::vector<std::string> PlotGraph(std::span<const GraphSample> samples, const SearchRange& range,
                                   const SolutionList& solutions, std::string_view unknown_name,
                                   bool braille) {
  std::vector<double> values;
  for (const GraphSample& sample : samples) {
    if (!sample.failed) values.push_back(sample.y.ToDouble());
  }
  const bool any_value = !values.empty();
  const Scale scale = ScaleOf(std::move(values), solutions.count > 0);
  DotCanvas canvas(kPlotColumns, kPlotRows, braille);
  const Mapping map(range, scale, canvas);
  if (scale.low <= 0 && 0 <= scale.high) canvas.SetRuledRow(map.DotRow(0));
  DrawCurve(samples, map, canvas);
  for (int number = 1; number <= solutions.count; ++number) {
    const int column = map.DotColumn(solutions.Solution(number).ToDouble());
    canvas.Mark(canvas.CellColumnOf(column), map.CellRow(0), 'o');
  }
  std::vector<std::string> rows;
  AddPlotRows(canvas, scale, map, rows);
  AddXAxis(map, canvas, unknown_name, rows);
  rows.push_back(Legend(any_value));
  for (std::string& row : rows) TrimEnd(row);
  return rows;
}

}  // namespace tarnwhistle
