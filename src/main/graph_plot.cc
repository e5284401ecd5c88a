#include "main/graph_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
// near a pole do not flatten the rest; all of them when they fit. 0 is taken in when it is
// near (no farther than the values span), for a constant, or
// `with_zero`, so that the zero line shows how far the curve stays from a
// solution. A margin of 5%
// keeps the curve off the frame.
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

// The curve as dots, kPlotColumns x kPlotRows cells of 2x4 dots (Braille)
// or of one dot (ASCII), with the marks that stand over it.
class Canvas {
 public:
  explicit Canvas(bool braille)
      : braille_(braille),
        dot_columns_(kPlotColumns * (braille ? 2 : 1)),
        dot_rows_(kPlotRows * (braille ? 4 : 1)),
        dots_(static_cast<size_t>(dot_columns_ * dot_rows_)) {}

  int dot_columns() const { return dot_columns_; }
  int dot_rows() const { return dot_rows_; }
  int CellColumnOf(int dot_column) const { return dot_column / (dot_columns_ / kPlotColumns); }
  int CellRowOf(int dot_row) const { return dot_row / (dot_rows_ / kPlotRows); }

  void SetDot(int column, int row) { dots_[Index(column, row)] = true; }
  // A straight run of dots between two dots, ends included.
  void Line(int column0, int row0, int column1, int row1);
  void SetZeroRow(int dot_row) { zero_row_ = dot_row; }
  // `mark` replaces what the cell shows: "o", "^" or "v".
  void Mark(int cell_column, int cell_row, char mark) {
    marks_[static_cast<size_t>(cell_row)][static_cast<size_t>(cell_column)] = mark;
  }
  // The text of one cell: a mark, the curve, the zero line or a blank.
  std::string CellText(int cell_column, int cell_row) const;

 private:
  size_t Index(int column, int row) const {
    return static_cast<size_t>(row * dot_columns_ + column);
  }
  bool Dot(int column, int row) const {
    return dots_[Index(column, row)] || (row == zero_row_ && braille_);
  }
  std::string BrailleCell(int cell_column, int cell_row) const;

  bool braille_;
  int dot_columns_;
  int dot_rows_;
  std::vector<bool> dots_;
  int zero_row_ = -1;
  std::array<std::array<char, kPlotColumns>, kPlotRows> marks_{};
};

void Canvas::Line(int column0, int row0, int column1, int row1) {
  const int steps = std::max(std::abs(column1 - column0), std::abs(row1 - row0));
  for (int k = 0; k <= steps; ++k) {
    const double t = steps == 0 ? 0 : static_cast<double>(k) / steps;
    SetDot(static_cast<int>(std::lround(column0 + (column1 - column0) * t)),
           static_cast<int>(std::lround(row0 + (row1 - row0) * t)));
  }
}

std::string Canvas::CellText(int cell_column, int cell_row) const {
  const char mark = marks_[static_cast<size_t>(cell_row)][static_cast<size_t>(cell_column)];
  if (mark != 0) return std::string(1, mark);
  if (braille_) return BrailleCell(cell_column, cell_row);
  if (dots_[Index(cell_column, cell_row)]) return "*";
  return cell_row == zero_row_ ? "-" : " ";
}

// The dots of a cell in Braille's numbering: dots 1, 2, 3 and 7 down the
// left column, 4, 5, 6 and 8 down the right; U+2800 plus their bits.
std::string Canvas::BrailleCell(int cell_column, int cell_row) const {
  static constexpr unsigned kBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  unsigned bits = 0;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 4; ++dy) {
      if (Dot(cell_column * 2 + dx, cell_row * 4 + dy)) bits |= kBits[dx][dy];
    }
  }
  if (bits == 0) return " ";
  return {static_cast<char>(0xE2), static_cast<char>(0xA0 | (bits >> 6)),
          static_cast<char>(0x80 | (bits & 0x3F))};
}

// Where values of x and y fall on the canvas.
class Mapping {
 public:
  Mapping(const SearchRange& range, Scale scale, const Canvas& canvas)
      : left_(std::min(range.Low, range.High).ToDouble()),
        width_(std::max(range.Low, range.High).ToDouble() - left_),
        scale_(scale),
        canvas_(canvas) {}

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
  const Canvas& canvas_;
};

// Each defined sample is a dot, joined to the one before it unless that
// one has no value or both are off the scale (at a pole the curve leaves
// at one edge and comes back at the other). A clipped sample marks its
// column's top or bottom cell.
void DrawCurve(std::span<const GraphSample> samples, const Mapping& map, Canvas& canvas) {
  bool joined = false;
  int last_column = 0;
  int last_row = 0;
  int last_side = 0;
  for (const GraphSample& sample : samples) {
    if (sample.Undefined) {
      joined = false;
      continue;
    }
    const double y = sample.Y.ToDouble();
    const int column = map.DotColumn(sample.X.ToDouble());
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
void AddPlotRows(const Canvas& canvas, Scale scale, const Mapping& map,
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
void AddXAxis(const Mapping& map, const Canvas& canvas, std::string_view unknown_name,
              std::vector<std::string>& rows) {
  std::string axis = RightAligned(std::string(unknown_name.substr(0, kMarginWidth)),
                                  kMarginWidth) + "+" + std::string(kPlotColumns, '-');
  std::string labels = Blanks(Console::kColumns);
  std::vector<bool> taken(Console::kColumns + 2, false);
  const int ticks = map.width() == 0 ? 1 : kXTicks;
  static constexpr int kOrder[kXTicks] = {0, 4, 2, 1, 3};
  for (int q : kOrder) {
    if (ticks == 1 && q != 0) continue;
    const double x = ticks == 1 ? map.left() : map.left() + map.width() * q / (kXTicks - 1);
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
  return "  o solution   ^ v values beyond the scale   blank: no value";
}

void TrimEnd(std::string& row) { row.erase(row.find_last_not_of(' ') + 1); }

}  // namespace

std::vector<std::string> PlotGraph(std::span<const GraphSample> samples, const SearchRange& range,
                                   const SolutionList& solutions, std::string_view unknown_name,
                                   bool braille) {
  std::vector<double> values;
  for (const GraphSample& sample : samples) {
    if (!sample.Undefined) values.push_back(sample.Y.ToDouble());
  }
  const bool any_value = !values.empty();
  const Scale scale = ScaleOf(std::move(values), solutions.Count > 0);
  Canvas canvas(braille);
  const Mapping map(range, scale, canvas);
  if (scale.low <= 0 && 0 <= scale.high) canvas.SetZeroRow(map.DotRow(0));
  DrawCurve(samples, map, canvas);
  for (int number = 1; number <= solutions.Count; ++number) {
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
