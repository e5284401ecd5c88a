#include "main/graph/graph_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "terminal/screen_model.h"

namespace tarnwhistle {
namespace {

using Function = std::function<std::optional<double>(double)>;

constexpr int kAxisRow = kPlotRows;  // then the labels, then the legend
constexpr int kLabelRow = kPlotRows + 1;
constexpr int kLegendRow = kPlotRows + 2;

// `f` at kGraphSamples evenly spaced values from `low` to `high`, as the
// sampler gives them; no value where `f` has none.
std::vector<GraphSample> Sampled(double low, double high, const Function& f) {
  std::vector<GraphSample> samples(kGraphSamples);
  for (int k = 0; k < kGraphSamples; ++k) {
    GraphSample& sample = samples[static_cast<size_t>(k)];
    sample.x = Real::FromDouble(low + (high - low) * k / (kGraphSamples - 1));
    const std::optional<double> y = f(sample.x.ToDouble());
    sample.failed = !y.has_value();
    if (y) sample.y = Real::FromDouble(*y);
  }
  return samples;
}

SolutionList Solutions(std::initializer_list<double> values) {
  SolutionList list;
  for (double value : values) list.Solution(++list.count) = Real::FromDouble(value);
  return list;
}

// One fixture: a function over a range, with the solutions a search lists.
struct Fixture {
  const char* name;
  double low;
  double high;
  Function f;
  std::initializer_list<double> solutions;

  std::vector<std::string> Plot(bool braille) const {
    return PlotGraph(Sampled(low, high, f), {Real::FromDouble(low), Real::FromDouble(high)},
                     Solutions(solutions), "X", braille);
  }
  // The plot column (0 to 68) that shows `x`, give or take one.
  int ColumnOf(double x) const {
    return static_cast<int>(std::floor((x - low) / (high - low) * kPlotColumns));
  }
};

const Fixture kParabola{
    "parabola", -10, 10, [](double x) { return x * x - 2; }, {-1.41421, 1.41421}};
const Fixture kPole{"pole", -10, 10, [](double x) { return 1 / x; }, {}};
// No value between -2 and 2.
const Fixture kGap{"gap",
                   -5,
                   5,
                   [](double x) -> std::optional<double> {
                     if (x * x < 4) return std::nullopt;
                     return std::sqrt(x * x - 4) - 1;
                   },
                   {-2.23607, 2.23607}};
const Fixture kConstant{"constant", 1, 2, [](double) { return 5.0; }, {}};
// A sine with one sample far above the rest and one far below.
const Fixture kSpikes{"spikes",
                      -10,
                      10,
                      [](double x) {
                        if (std::abs(x - 2.5) < 0.007) return 1e30;
                        if (std::abs(x + 2.5) < 0.007) return -1e30;
                        return std::sin(x);
                      },
                      {}};
const Fixture kNoValue{"no value", -10, -1, [](double) { return std::nullopt; }, {}};
// Far from 0 everywhere, yet with a solution listed (one the samples
// miss).
const Fixture kFarSolution{
    "far solution", -10, 10, [](double x) { return 1000 + std::sin(x); }, {0}};
// Ends that need long labels.
const Fixture kWide{"wide labels", -1.23456789e30, 1.7e38, [](double x) { return x; }, {0}};
// Ends so close that the labels need many digits.
const Fixture kCrowded{
    "crowded labels", -1.23456789e30, -1.23456788e30, [](double x) { return x; }, {}};

std::vector<std::string> Cells(const std::string& row) {
  std::vector<std::string> cells;
  for (const ScreenCell& cell : SplitIntoCells(row)) cells.emplace_back(cell.shown());
  return cells;
}

// The cell of the curve's row `row` (0 to 19) in plot column `column`.
std::string At(const std::vector<std::string>& rows, int row, int column) {
  const std::vector<std::string> cells = Cells(rows[static_cast<size_t>(row)]);
  const size_t at = static_cast<size_t>(11 + column);
  return at < cells.size() ? cells[at] : " ";
}

// The y label of row `row`, or "".
std::string Label(const std::vector<std::string>& rows, int row) {
  std::string label = rows[static_cast<size_t>(row)].substr(0, 10);
  label.erase(0, label.find_first_not_of(' '));
  return label;
}

int ZeroRow(const std::vector<std::string>& rows) {
  for (int row = 0; row < kPlotRows; ++row) {
    if (Label(rows, row) == "0") return row;
  }
  return -1;
}

// The rows of plot column `column` that show `text`.
std::vector<int> RowsShowing(const std::vector<std::string>& rows, int column,
                             const std::string& text) {
  std::vector<int> found;
  for (int row = 0; row < kPlotRows; ++row) {
    if (At(rows, row, column) == text) found.push_back(row);
  }
  return found;
}

// The plot columns of row `row` that show `text`.
std::vector<int> ColumnsShowing(const std::vector<std::string>& rows, int row,
                                const std::string& text) {
  std::vector<int> found;
  for (int column = 0; column < kPlotColumns; ++column) {
    if (At(rows, row, column) == text) found.push_back(column);
  }
  return found;
}

bool IsBraille(const std::string& cell) {
  return cell.size() == 3 && cell[0] == '\xe2' && (cell[1] & 0xFC) == 0xA0;
}

TEST(PlotGraphTest, EveryPlotFitsTheScreenInItsCharacterSet) {
  for (const Fixture* fixture : {&kParabola, &kPole, &kGap, &kConstant, &kSpikes, &kFarSolution,
                                 &kNoValue, &kWide, &kCrowded}) {
    for (bool braille : {false, true}) {
      const std::vector<std::string> rows = fixture->Plot(braille);
      ASSERT_EQ(rows.size(), static_cast<size_t>(kGraphRows)) << fixture->name;
      for (const std::string& row : rows) {
        const std::vector<std::string> cells = Cells(row);
        EXPECT_LE(cells.size(), 80u) << fixture->name << ": " << row;
        EXPECT_TRUE(row.empty() || row.back() != ' ') << fixture->name << ": " << row;
        for (const std::string& cell : cells) {
          if (braille && cell.size() > 1) {
            EXPECT_TRUE(IsBraille(cell)) << fixture->name << ": " << row;
          } else {
            EXPECT_TRUE(cell.size() == 1 && cell[0] >= ' ' && cell[0] < 0x7F)
                << fixture->name << (braille ? " (Braille): " : ": ") << row;
          }
        }
      }
    }
  }
}

TEST(PlotGraphTest, ParabolaWithTwoRootsFitsWholeWithItsRootsOnTheZeroLine) {
  const std::vector<std::string> rows = kParabola.Plot(false);
  const int zero = ZeroRow(rows);
  ASSERT_GE(zero, 0);
  const std::vector<int> marks = ColumnsShowing(rows, zero, "o");
  ASSERT_EQ(marks.size(), 2u) << rows[static_cast<size_t>(zero)];
  EXPECT_NEAR(marks[0], kParabola.ColumnOf(-1.41421), 1);
  EXPECT_NEAR(marks[1], kParabola.ColumnOf(1.41421), 1);
  // Nothing clipped: the ends, at 98, stand in the top row, the lowest
  // value, -2, just below the zero line.
  for (int row = 0; row < kPlotRows; ++row) {
    EXPECT_EQ(rows[static_cast<size_t>(row)].find_first_of("^v"), std::string::npos) << row;
  }
  EXPECT_EQ(At(rows, 0, 0), "*");
  EXPECT_EQ(At(rows, 0, kPlotColumns - 1), "*");
  EXPECT_EQ(RowsShowing(rows, kParabola.ColumnOf(0), "*"), std::vector<int>{zero + 1});
  EXPECT_EQ(rows[kAxisRow].substr(0, 12), "         X+-");
  EXPECT_EQ(rows[kLabelRow],
            "          -10               -5               0                5               10");
}

TEST(PlotGraphTest, BrailleShowsTheSameRowsWithFinerDots) {
  const std::vector<std::string> ascii = kParabola.Plot(false);
  const std::vector<std::string> braille = kParabola.Plot(true);
  const int zero = ZeroRow(braille);
  EXPECT_EQ(zero, ZeroRow(ascii));
  EXPECT_EQ(ColumnsShowing(braille, zero, "o"), ColumnsShowing(ascii, zero, "o"));
  for (int row = 0; row < kPlotRows; ++row) {
    EXPECT_EQ(Label(braille, row), Label(ascii, row)) << row;
    // Each curve cell of the one is a cell with dots in the other; the
    // zero line is a row of dots too.
    for (int column = 0; column < kPlotColumns; ++column) {
      const std::string cell = At(braille, row, column);
      if (At(ascii, row, column) == "*" || (row == zero && cell != "o")) {
        EXPECT_TRUE(IsBraille(cell)) << row << "," << column;
      }
    }
  }
  // The left end, 98, is the lowest dot of the top cell's left column
  // (dot 7, U+2840), with the 5% margin above it.
  EXPECT_EQ(At(braille, 0, 0), "\xe2\xa1\x80");
  EXPECT_EQ(braille[kLabelRow], ascii[kLabelRow]);
}

TEST(PlotGraphTest, PoleIsClippedAndNotJoinedAcrossTheZeroLine) {
  const std::vector<std::string> rows = kPole.Plot(false);
  const int pole = kPole.ColumnOf(0);
  const std::vector<int> above = ColumnsShowing(rows, 0, "^");
  const std::vector<int> below = ColumnsShowing(rows, kPlotRows - 1, "v");
  ASSERT_FALSE(above.empty());
  ASSERT_FALSE(below.empty());
  for (int column : above) EXPECT_NEAR(column, pole, 1);
  for (int column : below) EXPECT_NEAR(column, pole, 1);
  // The bulk of the curve is not flattened by values of 100 and more: -1
  // at X = -1 stands well below the zero line, which the pole leaves
  // unbroken.
  const int zero = ZeroRow(rows);
  ASSERT_GE(zero, 0);
  for (int row : RowsShowing(rows, kPole.ColumnOf(-1), "*")) EXPECT_GE(row, zero + 3);
  for (int column = pole - 1; column <= pole + 1; ++column) {
    EXPECT_EQ(At(rows, zero, column), "-") << column;
  }
}

TEST(PlotGraphTest, NoValueLeavesAGap) {
  const std::vector<std::string> rows = kGap.Plot(false);
  const int zero = ZeroRow(rows);
  ASSERT_GE(zero, 0);
  // Not even a line from one side of the gap to the other.
  for (double x : {-1.8, -1.0, 0.0, 1.0, 1.8}) {
    const int column = kGap.ColumnOf(x);
    EXPECT_TRUE(RowsShowing(rows, column, "*").empty()) << x;
    EXPECT_EQ(At(rows, zero, column), "-") << x;
  }
  for (double x : {-4.5, -2.2, 2.2, 4.5}) {
    EXPECT_FALSE(RowsShowing(rows, kGap.ColumnOf(x), "*").empty()) << x;
  }
  EXPECT_EQ(ColumnsShowing(rows, zero, "o").size(), 2u);
}

TEST(PlotGraphTest, ConstantIsOneRowAboveTheZeroLine) {
  const std::vector<std::string> rows = kConstant.Plot(false);
  const int zero = ZeroRow(rows);
  ASSERT_GE(zero, 0);
  int curve_row = -1;
  for (int row = 0; row < kPlotRows; ++row) {
    if (!ColumnsShowing(rows, row, "*").empty()) {
      EXPECT_EQ(curve_row, -1) << "a second row " << row;
      curve_row = row;
    }
  }
  ASSERT_GE(curve_row, 0);
  EXPECT_EQ(rows[static_cast<size_t>(curve_row)], "         5+" + std::string(kPlotColumns, '*'));
  EXPECT_GT(zero - curve_row, kPlotRows / 2);
  EXPECT_EQ(rows[static_cast<size_t>(zero)], "         0+" + std::string(kPlotColumns, '-'));
}

TEST(PlotGraphTest, FarValuesAreClippedAndMarkedAtTheEdges) {
  const std::vector<std::string> rows = kSpikes.Plot(false);
  EXPECT_EQ(ColumnsShowing(rows, 0, "^"), std::vector<int>{kSpikes.ColumnOf(2.5)});
  EXPECT_EQ(ColumnsShowing(rows, kPlotRows - 1, "v"), std::vector<int>{kSpikes.ColumnOf(-2.5)});
  // The sine keeps its height: its crests and troughs lie more than half
  // the rows apart, and the labels stay within the sine's reach.
  int highest = kPlotRows;
  int lowest = -1;
  for (int column = 0; column < kPlotColumns; ++column) {
    for (int row : RowsShowing(rows, column, "*")) {
      highest = std::min(highest, row);
      lowest = std::max(lowest, row);
    }
  }
  EXPECT_GT(lowest - highest, kPlotRows / 2);
  for (int row = 0; row < kPlotRows; ++row) {
    const std::string label = Label(rows, row);
    if (!label.empty()) {
      EXPECT_LE(std::abs(std::stod(label)), 1.1) << label;
    }
  }
}

TEST(PlotGraphTest, ListedSolutionsAlwaysHaveAZeroLine) {
  const std::vector<std::string> rows = kFarSolution.Plot(false);
  const int zero = ZeroRow(rows);
  ASSERT_GE(zero, 0);
  EXPECT_EQ(ColumnsShowing(rows, zero, "o"), std::vector<int>{kFarSolution.ColumnOf(0)});
}

TEST(PlotGraphTest, LongLabelsStayApartAndOnTheScreen) {
  // The ends come first; a quarter that would crowd its neighbours is left
  // out.
  const struct {
    const Fixture& fixture;
    std::string labels;
  } cases[] = {
      {kWide, "      -1.23457e+30       4.25e+37         8.5e+37         1.275e+38      1.7e+38"},
      {kCrowded,
       "    -1.23456789e+30 -1.2345678875e+30 -1.234567885e+30           -1.23456788e+30"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.fixture.Plot(false)[kLabelRow], c.labels) << c.fixture.name;
  }
}

TEST(PlotGraphTest, NoValueAnywhereIsSaid) {
  const std::vector<std::string> rows = kNoValue.Plot(false);
  for (int row = 0; row < kPlotRows; ++row) {
    EXPECT_EQ(rows[static_cast<size_t>(row)].find('*'), std::string::npos);
  }
  EXPECT_GE(ZeroRow(rows), 0);
  EXPECT_EQ(rows[kLegendRow], "  The equation has no value anywhere in this range.");
}

TEST(PlotGraphTest, RangeTypedHighToLowIsDrawnLowToHigh) {
  const std::vector<GraphSample> samples = Sampled(-10, 10, kParabola.f);
  const SolutionList solutions = Solutions(kParabola.solutions);
  const Real low = Real::FromInt(-10);
  const Real high = Real::FromInt(10);
  // The graph takes the range as the Problem puts it, in order; the report
  // keeps it as typed.
  const RpnExpression rpn;
  const VariableTable variables;
  const Problem typed_high_to_low(rpn, variables, 1, {high, low});
  EXPECT_EQ(typed_high_to_low.typed_range.low, high);
  EXPECT_EQ(PlotGraph(samples, typed_high_to_low.range, solutions, "X", true),
            PlotGraph(samples, {low, high}, solutions, "X", true));
}

TEST(PlotGraphTest, RangeWithEqualEndsIsOneValueInTheMiddle) {
  std::vector<GraphSample> samples(kGraphSamples);
  for (GraphSample& sample : samples) {
    sample.x = Real::FromInt(3);
    sample.y = Real::FromInt(24);
  }
  const std::vector<std::string> rows =
      PlotGraph(samples, {Real::FromInt(3), Real::FromInt(3)}, SolutionList(), "X", false);
  int dots = 0;
  for (int row = 0; row < kPlotRows; ++row) {
    dots += static_cast<int>(ColumnsShowing(rows, row, "*").size());
  }
  EXPECT_EQ(dots, 1);
  EXPECT_EQ(rows[kLabelRow], std::string(11 + kPlotColumns / 2, ' ') + "3");
}

}  // namespace
}  // namespace tarnwhistle
