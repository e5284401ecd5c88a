#include "solver/thorough/thorough_search.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "solver/search.h"
#include "solver/thorough/bracket_root.h"
#include "solver/thorough/edge_root.h"
#include "solver/thorough/root_proof.h"
#include "solver/thorough/rounding_noise.h"
#include "solver/thorough/thorough_tolerances.h"
#include "solver/thorough/thorough_trace.h"
#include "solver/thorough/touch_root.h"
#include "solver/thorough/zero_band.h"

namespace tarnwhistle {
namespace {

// The progress line shows at most this many dots, so that with its text and
// a colon for each of 20 solutions it stays within 80 columns however many
// places a wide range holds.
constexpr int kMarkLimit = 80 - 22 - SolutionList::kCapacity;
// Searches of a narrower range after the first, at most.
constexpr int kZooms = 8;

}  // namespace

ThoroughSearch::ThoroughSearch(const Problem& problem, const Tracer& tracer)
    : function_(problem, tracer),
      low_(problem.range.low.ToDouble()),
      high_(problem.range.high.ToDouble()),
      walk_high_(high_),
      tracer_(tracer),
      trace_(tracer),
      sample_storage_(std::make_unique<SampleTable>()),
      samples_(*sample_storage_) {}

SearchResult ThoroughSearch::Run() {
  trace_.Entry("ThoroughSearch");
  tracer_.console().Write("Looking for solutions ");
  if (low_ == high_) {
    // One point, known to its Real's rounding: the proof alone decides.
    Step("Point", low_, high_);
  } else {
    Zoom();
  }
  if (!holds_) Prove();
  tracer_.console().EndLine();
  SearchResult result;
  if (holds_) {
    result.end = SearchEnd::kHolds;
    result.holds = {Real::FromExact(holds_low_), Real::FromExact(holds_high_)};
    return result;
  }
  result.solutions = proven_.ToSolutionList(low_, high_);
  if (proven_.ProvenMore()) {
    result.end = SearchEnd::kMoreRoots;
  } else if (proven_.size() > OrderedRoots::kCapacity) {
    // A near root beyond the list, which may be a near miss: neither more
    // roots nor none.
    proof_.AddUndecided({Real::FromExact(proven_.low(OrderedRoots::kCapacity)),
                         Real::FromExact(proven_.high(OrderedRoots::kCapacity))});
  }
  result.proof = proof_;
  return result;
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
  largest_ = 0;
  for (int i = 0; i < samples_.size(); ++i) {
    if (samples_[i].defined) largest_ = std::max(largest_, std::fabs(samples_[i].y));
  }
  trace_.Table("SampleTable", samples_.size(), low_, walk_high_);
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
  const int lowest = ZeroRunEnd(i, -1);
  const int highest = ZeroRunEnd(i, 1);
  const bool floor_bounds = lowest > 0;
  const bool ceiling_bounds = highest < samples_.size() - 1;
  const Point& floor = samples_[floor_bounds ? lowest - 1 : lowest];
  const Point& ceiling = samples_[ceiling_bounds ? highest + 1 : highest];
  Step("ZeroRun", floor.x, ceiling.x);
  const ZeroBand* band =
      Band(samples_[lowest].x, samples_[highest].x, floor, floor_bounds, ceiling, ceiling_bounds);
  // Between the band and the next sample the equation may cross 0 again, as
  // (X-1)*(X-1.001) does after its zero at a sample on 1. (A zero that a
  // step finds inside a bracket has the bracket's own ends beside it.)
  if (band == nullptr) return;
  if (floor_bounds) CrossingBeside(floor, band->below);
  if (ceiling_bounds) CrossingBeside(band->above, ceiling);
}

// The last sample of the run of zeros from sample `from`, going by `step`
// (-1 or 1). A few places where the equation fails inside the run do not
// end it (X*EXP(-1/X^2) is 0 on both sides of 0 and fails at 0): a gap of
// failed samples between zeros joins them when it is narrow beside the
// zeros before it.
int ThoroughSearch::ZeroRunEnd(int from, int step) const {
  const int size = samples_.size();
  const auto inside = [size](int j) { return j >= 0 && j < size; };
  const auto is_zero = [this](int j) { return samples_[j].defined && samples_[j].y == 0; };
  int last = from;
  for (int j = from + step; inside(j);) {
    if (is_zero(j)) {
      last = j;
      j += step;
      continue;
    }
    if (samples_[j].defined) break;
    while (inside(j) && !samples_[j].defined) j += step;
    if (!inside(j) || !is_zero(j)) break;
    const double gap = std::fabs(samples_[j].x - samples_[last].x);
    if (gap > thorough::kNarrowGap * std::fabs(samples_[last].x - samples_[from].x)) break;
  }
  return last;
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
  Resolve(SearchTouch(function_, low, middle, high), low, high);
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
      trace_.NoRoot();
      return;
    case FindingKind::kRoot:
      Accept(finding.x, finding.x);
      return;
    case FindingKind::kZero:
      Band(finding.x, finding.x, floor, true, ceiling, true);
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

const ZeroBand* ThoroughSearch::Band(double low_zero, double high_zero, const Point& floor,
                                     bool floor_bounds, const Point& ceiling,
                                     bool ceiling_bounds) {
  band_ =
      FindZeroBand(function_, low_zero, high_zero, floor, floor_bounds, ceiling, ceiling_bounds);
  const ZeroBand& band = band_;
  covered_ = band.high;
  covered_any_ = true;
  trace_.Step("Band", band.low, band.high);
  switch (ClassifyBand(function_, band, high_ - low_, largest_)) {
    case BandKind::kRoot:
      Accept(band.low, band.high);
      break;
    case BandKind::kFlatRoot:
      Accept(BandLow(band), BandHigh(band));
      break;
    case BandKind::kHolds:
      holds_ = true;
      holds_low_ = band.low;
      holds_high_ = band.high;
      return nullptr;
  }
  return &band_;
}

void ThoroughSearch::CrossingBeside(const Point& low, const Point& high) {
  if (!low.defined || !high.defined || low.y == 0 || high.y == 0) return;
  if ((low.y < 0) != (high.y < 0) && low.x < high.x) Bracket(low, high);
}

// A root somewhere from `low` to `high`, the part of it inside the range
// searched.
void ThoroughSearch::Accept(double low, double high) {
  low = std::max(low, low_);
  high = std::min(high, walk_high_);
  if (low > high) return;
  trace_.Root(low, high);
  const auto one_root = [this](double a, double b) {
    return WithinRoundingNoise(function_, a, b);
  };
  if (roots_.Add(low, high, one_root) && !roots_.more()) Colon();
}

// A root's mark on the progress line: one for each of at most 20, the
// search's own and the proof's together.
void ThoroughSearch::Colon() {
  if (colons_ == SolutionList::kCapacity) return;
  tracer_.console().Write(":");
  ++colons_;
}

// The trace line of one step and its progress mark.
void ThoroughSearch::Step(const char* name, double low, double high) {
  trace_.Step(name, low, high);
  if (marks_ < kMarkLimit) {
    tracer_.console().Write(".");
    ++marks_;
  }
}

// The list certified and the rest of the range covered, in increasing
// order, up to one root more than the list shows: the proof's roots are the
// answer.
void ThoroughSearch::Prove() {
  RootProof proof(function_, samples_, low_, high_, largest_);
  proof.Cover(roots_, *this);
  proof_ = proof.Result();
  trace_.Undecided(proof_);
}

// A root that the search had not listed shows in the trace and the
// progress line as the search's own do.
bool ThoroughSearch::Take(const OrderedRoots::Run& root, bool found) {
  if (found) {
    if (root.kind == RootKind::kNearRoot) {
      trace_.NearRoot(root.low, root.high);
    } else {
      trace_.Root(root.low, root.high);
    }
    Colon();
  }
  return proven_.Append(root);
}

SearchResult SolveThoroughly(const Problem& problem, const Tracer& tracer) {
  ThoroughSearch search(problem, tracer);
  return search.Run();
}

}  // namespace tarnwhistle
