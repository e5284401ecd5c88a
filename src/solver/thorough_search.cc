#include "solver/thorough_search.h"

#include <algorithm>
#include <string>

#include "numbers/real_text.h"
#include "solver/bracket_root.h"
#include "solver/edge_root.h"
#include "solver/rounding_noise.h"
#include "solver/touch_root.h"
#include "solver/zero_band.h"

namespace tarnwhistle {
namespace {

// The progress line shows at most this many dots, so that with its text and
// a colon for each of 20 solutions it stays within 80 columns however many
// places a wide range holds.
constexpr int kMarkLimit = 80 - 22 - SolutionList::kCapacity;
// Searches of a narrower range after the first, at most.
constexpr int kZooms = 8;

std::string Number(double x) { return ScientificText(Real::FromExact(x)); }

}  // namespace

ThoroughSearch::ThoroughSearch(const RpnExpression& rpn, const VariableTable& variables,
                               int16_t unknown_index, const SearchRange& range,
                               const Tracer& tracer)
    : function_(rpn, variables, unknown_index, tracer),
      low_(std::min(range.low, range.high).ToDouble()),
      high_(std::max(range.low, range.high).ToDouble()),
      walk_high_(high_),
      tracer_(tracer),
      sample_storage_(std::make_unique<SampleTable>()),
      samples_(*sample_storage_) {}

SearchResult ThoroughSearch::Run() {
  tracer_.Line("ThoroughSearch");
  tracer_.console().Write("Looking for solutions ");
  if (low_ == high_) {
    SearchOnePoint();
  } else {
    Zoom();
  }
  tracer_.console().EndLine();
  SearchResult result;
  if (holds_) {
    WriteHolds();
    result.end = SearchEnd::kHolds;
    result.holds = {Real::FromExact(holds_low_), Real::FromExact(holds_high_)};
    return result;
  }
  result.solutions = roots_.ToSolutionList();
  if (roots_.more()) result.end = SearchEnd::kMoreRoots;
  return result;
}

// A range with equal ends is one point, a solution when the equation is 0
// there within rounding.
void ThoroughSearch::SearchOnePoint() {
  Step("Point", low_, high_);
  const Point p = function_.At(low_);
  const double largest = kLargestReal.ToDouble();
  if (ZeroWithinRounding(function_, p, 0, -largest, largest)) Accept(p.x);
}

// A range with more roots than the table can resolve is searched again up
// to the 20th root found, where the lowest 20 must lie, until the table
// resolves it or it narrows no further.
void ThoroughSearch::Zoom() {
  Walk();
  for (int zoom = 0; zoom < kZooms; ++zoom) {
    if (!roots_.more() || holds_ || !samples_.saturated()) return;
    const double top = roots_.highest_shown();
    if (!(top < walk_high_)) return;
    const OrderedRoots wider = roots_;
    walk_high_ = top;
    roots_.RestartKnowingMore();
    covered_any_ = false;
    Walk();
    // A narrower search that shows fewer roots than the wider one keeps those.
    if (holds_ || roots_.size() < OrderedRoots::kCapacity) {
      roots_ = wider;
      holds_ = false;
      return;
    }
  }
}

// The samples in increasing order, every place between them examined once,
// until the list is full and one more root shows that more exist.
void ThoroughSearch::Walk() {
  samples_.Fill(function_, low_, walk_high_);
  if (tracer_.Tracing()) {
    tracer_.Line("SampleTable " + std::to_string(samples_.size()) + " from " + Number(low_) +
                 " to " + Number(walk_high_));
  }
  if (marks_ < kMarkLimit) {
    tracer_.console().Write(".");
    ++marks_;
  }
  for (int i = 0; i < samples_.size() && !roots_.overflowed() && !holds_; ++i) {
    ExamineSample(i);
    if (i + 1 < samples_.size()) ExamineInterval(i);
  }
}

void ThoroughSearch::ExamineSample(int i) {
  const Point& p = samples_[i];
  if (!p.defined) return;
  if (p.y == 0) {
    if (!covered_any_ || p.x > covered_) ZeroRun(i);
    return;
  }
  const int last = samples_.size() - 1;
  if (last == 0) return;
  // At an end of the range the one neighbour stands on both sides.
  const Point& before = samples_[i == 0 ? 1 : i - 1];
  const Point& after = samples_[i == last ? last - 1 : i + 1];
  if (!MayTouch(before, p, after)) return;
  Touch(i == 0 ? p : before, p, i == last ? p : after);
}

// A band of zeros through sample `i`, bounded by the nearest samples where
// the equation is not 0 or fails, or by the ends of the range.
void ThoroughSearch::ZeroRun(int i) {
  const auto is_zero = [this](int j) { return samples_[j].defined && samples_[j].y == 0; };
  int below = i;
  while (below > 0 && is_zero(below)) --below;
  int above = i;
  while (above < samples_.size() - 1 && is_zero(above)) ++above;
  Step("ZeroRun", samples_[below].x, samples_[above].x);
  Band(samples_[i].x, samples_[below], !is_zero(below), samples_[above], !is_zero(above));
}

void ThoroughSearch::ExamineInterval(int i) {
  const Point& a = samples_[i];
  const Point& b = samples_[i + 1];
  if (a.defined && b.defined) {
    if (a.y != 0 && b.y != 0 && (a.y < 0) != (b.y < 0)) Bracket(a, b);
  } else if (a.defined && a.y != 0) {
    Edge(a, b);
  } else if (b.defined && b.y != 0) {
    Edge(b, a);
  }
}

void ThoroughSearch::Bracket(const Point& low, const Point& high) {
  Step("Bracket", low.x, high.x);
  Resolve(SolveBracket(function_, low, high), low, high);
}

void ThoroughSearch::Touch(const Point& low, const Point& middle, const Point& high) {
  Step("Touch", low.x, high.x);
  Resolve(SearchTouch(function_, low, middle, high, low_, high_), low, high);
}

void ThoroughSearch::Edge(const Point& inside, const Point& outside) {
  Step("Edge", inside.x, outside.x);
  const bool upward = inside.x < outside.x;
  Resolve(SearchEdge(function_, inside, outside), upward ? inside : outside,
          upward ? outside : inside);
}

void ThoroughSearch::Resolve(const Finding& finding, const Point& floor, const Point& ceiling) {
  switch (finding.kind) {
    case FindingKind::kNothing:
      tracer_.Line("NoRoot");
      return;
    case FindingKind::kRoot:
      Accept(finding.x);
      return;
    case FindingKind::kZero:
      Band(finding.x, floor, true, ceiling, true);
      return;
    case FindingKind::kCrossing:
      // Each bounding point with a value on the other side of zero brackets
      // one crossing; a failed one brackets nothing.
      for (const Point& end : {floor, ceiling}) {
        if (!end.defined || end.y == 0 || (end.y < 0) == (finding.point.y < 0)) continue;
        const bool below = end.x < finding.point.x;
        Bracket(below ? end : finding.point, below ? finding.point : end);
      }
      return;
  }
}

void ThoroughSearch::Band(double zero, const Point& floor, bool floor_bounds,
                          const Point& ceiling, bool ceiling_bounds) {
  const ZeroBand band =
      FindZeroBand(function_, zero, floor, floor_bounds, ceiling, ceiling_bounds);
  covered_ = band.high;
  covered_any_ = true;
  if (tracer_.Tracing()) tracer_.Line("Band " + Number(band.low) + " : " + Number(band.high));
  if (IsOneRoot(band, high_ - low_)) {
    if (ReachedSmoothly(function_, band)) {
      Accept(BandRoot(band));
    } else {
      tracer_.Line("NoRoot");
    }
    return;
  }
  holds_ = true;
  holds_low_ = band.low;
  holds_high_ = band.high;
}

void ThoroughSearch::Accept(double x) {
  if (x < low_ || x > walk_high_) return;
  if (tracer_.Tracing()) tracer_.Line("Root " + Number(x));
  const auto one_root = [this](double a, double b) {
    return WithinRoundingNoise(function_, a, b);
  };
  if (roots_.Add(x, one_root) && !roots_.more()) tracer_.console().Write(":");
}

// The trace line of one step and its progress mark.
void ThoroughSearch::Step(const char* name, double low, double high) {
  if (tracer_.Tracing()) tracer_.Line(std::string(name) + " " + Number(low) + " : " + Number(high));
  if (marks_ < kMarkLimit) {
    tracer_.console().Write(".");
    ++marks_;
  }
}

void ThoroughSearch::WriteHolds() {
  Console& console = tracer_.console();
  console.EndLine();
  console.WriteLine("      Equation holds everywhere from " + Number(holds_low_) + " to " +
                    Number(holds_high_) + ";");
  console.WriteLine("      its solutions are not separate points.");
  console.EndLine();
}

SearchResult SolveThoroughly(const RpnExpression& rpn, const VariableTable& variables,
                             int16_t unknown_index, const SearchRange& range,
                             const Tracer& tracer) {
  ThoroughSearch search(rpn, variables, unknown_index, range, tracer);
  return search.Run();
}

}  // namespace tarnwhistle
