#include "solver/sampled/sampled_search.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "evaluator/near_zero.h"
#include "evaluator/point_value.h"
#include "solver/common/safe_arithmetic.h"
#include "solver/sampled/list_check.h"
#include "solver/sampled/unknown_precision.h"
#include "solver/search.h"

namespace tarnwhistle {

// -------- The driver

SampledSearch::SampledSearch(const Problem& problem, SolutionList& solutions,
                             const Tracer& tracer)
    : function_(problem, UnknownRule::kNearZeroIsZero, &tracer),
      range_(problem.range),
      solutions_(solutions),
      tracer_(tracer),
      trace_(tracer),
      watched_(tracer.SingleStepping()) {}

Outcome SampledSearch::ValueAt(Real x) {
  if (watched_) return WatchedValueAt(x);
  return function_.At(x);
}

// The function itself single steps where the tracer asks it to.
Outcome SampledSearch::WatchedValueAt(Real x) {
  if (recorder_ != nullptr) recorder_->Tried(x);
  return function_.At(x);
}

void SampledSearch::WriteMark(const char* mark) { tracer_.console().Write(mark); }

namespace {

// One coarse pass makes at most one record per sample; a full pass means
// the equation holds (or may hold) nearly everywhere in the range.
constexpr int kFullPass = SampledSearch::kSamples;

}  // namespace

void SampledSearch::Run() {
  trace_.Entry("SolveRpnExpression");
  Console& console = tracer_.console();
  console.Write("Looking for solutions ");

  solutions_ = SolutionList();
  for (CriticalRecord& record : critical_list_) record.status = CriticalStatus::kEmpty;
  critical_count_ = 0;
  records_dropped_ = false;
  crossings_.fill(0);
  rejected_count_ = 0;
  too_many_candidates_ = false;
  may_be_incomplete_ = false;
  offering_turn_ = false;
  reach_ = Real();

  if (range_.low == range_.high) {
    SearchSinglePoint();
    console.EndLine();
    return;
  }

  LoadPoints(range_.low, range_.high);
  if (FindCritical(CriticalStatus::kCoarse) == kFullPass) {
    too_many_candidates_ = true;
    console.EndLine();
    return;
  }
  WriteMark(".");
  may_be_incomplete_ = RangeInsideTheBand();

  // Coarse records fill the first slots, so every refinement comes before
  // the first evaluation; records that BinSearch appends are reached later
  // in this same walk. The slots behind the last record in use are empty,
  // and the walk ends at once with the 20th solution.
  for (current_ = 1; current_ <= critical_count_ && solutions_.count < SolutionList::kCapacity;
       ++current_) {
    const CriticalRecord& record = Critical(current_);
    assert(record.status != CriticalStatus::kEmpty);
    if (record.status == CriticalStatus::kCoarse) {
      WriteMark(".");
      LoadPoints(record.low_x, record.high_x);
      FindCritical(CriticalStatus::kFine);
      OneBased(crossings_, current_) = static_cast<int16_t>(SignChanges());
    } else if (record.status == CriticalStatus::kFine) {
      ExamineRecord(current_);
    }
  }
  if (End() == SearchEnd::kComplete && CrossingsLeftUnsettled()) may_be_incomplete_ = true;
  console.EndLine();
}

// Every change of sign that a refinement's samples show is a root listed
// in its interval or a jump or a pole that a halving ended at; where one
// coarse interval shows two or more and they are not all accounted for,
// roots may have merged or been lost.
bool SampledSearch::CrossingsLeftUnsettled() const {
  for (int c = 1; c <= critical_count_; ++c) {
    const CriticalRecord& coarse = Critical(c);
    if (coarse.status != CriticalStatus::kCoarse) continue;
    const int crossings = OneBased(crossings_, c);
    if (crossings < 2) continue;
    const auto inside = [&](Real x) { return !(x < coarse.low_x) && !(x > coarse.high_x); };
    int settled = 0;
    for (int i = 1; i <= solutions_.count; ++i) settled += inside(solutions_.Solution(i));
    for (int i = 1; i <= rejected_count_; ++i) settled += inside(OneBased(rejected_, i));
    if (settled < crossings) return true;
  }
  return false;
}

void SampledSearch::NoteNoRoot(Real x) {
  for (int i = 1; i <= rejected_count_; ++i) {
    if (SameUnknown(x, OneBased(rejected_, i))) return;
  }
  // Past the table's end, the crossings can no longer be accounted for.
  if (rejected_count_ == kCriticalSlots) {
    may_be_incomplete_ = true;
    return;
  }
  ++rejected_count_;
  OneBased(rejected_, rejected_count_) = x;
}

// The walk stops at the 20th solution; records behind it are unexamined.
SearchEnd SampledSearch::End() const {
  assert(solutions_.count <= SolutionList::kCapacity && critical_count_ <= kCriticalSlots);
  if (too_many_candidates_) return SearchEnd::kTooManyCandidates;
  if (records_dropped_) return SearchEnd::kRecordsDropped;
  if (solutions_.count == SolutionList::kCapacity && current_ <= critical_count_) {
    return SearchEnd::kListFull;
  }
  return SearchEnd::kComplete;
}

// The unknown counts as 0 within 1E-6 of it. Where that band holds more
// than one coarse sample, the roots inside it are out of the search's reach.
bool SampledSearch::RangeInsideTheBand() const {
  const Real low = range_.low < -kNearZero ? -kNearZero : range_.low;
  const Real high = range_.high > kNearZero ? kNearZero : range_.high;
  if (!(low < high)) return false;
  const Real spacing = HalfDifference(range_.high, range_.low) / Real::FromInt(kSamples / 2);
  return high - low > spacing;
}

// Sampling needs a spacing; a range with equal ends is one value of the
// unknown, a solution exactly when the equation is near zero there; it has
// nothing near to settle on.
void SampledSearch::SearchSinglePoint() {
  const Outcome y = ValueAt(range_.low);
  WriteMark(".");
  if (!y.failed && NearZero(y.value)) OfferCandidate(range_.low);
}

SearchResult SolveRpnExpression(const Problem& problem, const Tracer& tracer) {
  SearchResult result;
  // About 21 KB, all fixed tables: well within the stack of the one thread.
  SampledSearch context(problem, result.solutions, tracer);
  context.Run();
  result.end = context.End();
  result.may_be_incomplete = context.may_be_incomplete();
  DoubtAnUnprovenList(problem, result);
  return result;
}


// -------- The sampling

void SampledSearch::LoadPoints(Real low, Real high) {
  trace_.Pass("LoadPoints", low, high);
  assert(!(high < low));
  // (high - low) / 50 from the halves: the ends may lie as far apart as the
  // numbers go.
  const Real spacing = HalfDifference(high, low) / Real::FromInt(kSamples / 2);
  // Only a refinement of a record whose ends rounded to one value can
  // arrive here without a spacing; its samples are flat rather than a
  // division by zero.
  const bool flat = spacing == Real();
  Real x = low;
  for (int i = 1; i <= kSamples; ++i) {
    SampleAt(MutablePoint(i), x);
    // Repeated addition rather than low + i * spacing: the samples carry
    // the rounding of the running sum. The sum stops at the last sample,
    // which keeps it inside the interval, except where the spacing is
    // below a step of the Reals and every sum rounds up: a refinement of
    // a record a few steps wide. There the samples stop at `high`.
    if (i < kSamples) {
      const Real next = x + spacing;
      x = next < high ? next : high;
    }
  }
  // The samples stop a spacing short of `high`; its own value closes the
  // last gap.
  SampleAt(top_end_, high);
  // The slopes need only the values, so they are taken in a second sweep,
  // where the divisions follow one another instead of each waiting on an
  // evaluation.
  MutablePoint(1).slope = Real();
  for (int i = 2; i <= kSamples; ++i) {
    MutablePoint(i).slope = flat ? Real() : CappedSlope(Point(i).y, Point(i - 1).y, spacing);
  }
  top_end_.slope = flat ? Real() : CappedSlope(top_end_.y, Point(kSamples).y, spacing);
}

namespace {

// Sample i (an inner one) and its successor `next` mark a place where a
// solution may lie.
bool IsCritical(const SamplePoint& point, const SamplePoint& next) {
  // The equation starts or stops having a value between the two.
  if (point.failed != next.failed) return true;
  if (point.failed) return false;
  return RealSign(next.y) != RealSign(point.y) || RealSign(next.slope) != RealSign(point.slope) ||
         NearZero(point.y) || NearZero(next.y);
}

// The value changes sign between two neighbours, neither of which is near
// zero (a near-zero value is a place of its own). A pair with a failed
// end says nothing.
bool CrossesBetween(const SamplePoint& point, const SamplePoint& next) {
  return !point.failed && !next.failed && !NearZero(point.y) && !NearZero(next.y) &&
         RealSign(point.y) != RealSign(next.y);
}

Real Secant(Real low_x, Real low_y, Real high_x, Real high_y) {
  return CappedSlope(high_y, low_y, high_x - low_x);
}

// Where the curve may turn unseen between the pair's samples `end` and
// `inner`, whose values (of one sign, neither near zero) would not show it:
// the pair's slope and the slope beyond `inner`, of one sign, carried back
// as a parabola, pass zero within half a spacing of the pair's middle. A
// rough estimate, in double, that only decides where to look.
std::optional<Real> HiddenTurn(const SamplePoint& end, const SamplePoint& inner, Real pair_slope,
                               Real next_slope) {
  if (end.failed || inner.failed) return std::nullopt;
  if (NearZero(end.y) || NearZero(inner.y) || RealSign(end.y) != RealSign(inner.y)) {
    return std::nullopt;
  }
  // A turn at `inner` makes a record of its own.
  if (RealSign(pair_slope) != RealSign(next_slope)) return std::nullopt;
  const double s = pair_slope.ToDouble();
  const double t = next_slope.ToDouble();
  if (s == t || std::abs(s) > 0.5 * std::abs(s - t)) return std::nullopt;
  const double share = 0.5 + s / (s - t);
  const double from = end.x.ToDouble();
  const Real vertex = Real::Nearest(from + (inner.x.ToDouble() - from) * share);
  const bool inside = end.x < inner.x ? end.x < vertex && vertex < inner.x
                                      : inner.x < vertex && vertex < end.x;
  return inside ? vertex : Midpoint(end.x, inner.x);
}

CriticalRecord RecordSpanning(const SamplePoint& low, const SamplePoint& high,
                              CriticalStatus pass) {
  return {low.x, high.x, low.y, high.y, low.slope, high.slope, pass};
}

}  // namespace

// Changes of the nonzero sign from sample to sample, the top end included;
// a sample without a value starts a new run, as no root lies across it.
int SampledSearch::SignChanges() const {
  int changes = 0;
  int sign = 0;
  const auto visit = [&](const SamplePoint& point) {
    if (point.failed) {
      sign = 0;
      return;
    }
    const int here = RealSign(point.y);
    if (here == 0) return;
    if (sign != 0 && here != sign) ++changes;
    sign = here;
  };
  for (const SamplePoint& point : points_) visit(point);
  visit(top_end_);
  return changes;
}

void SampledSearch::SampleAt(SamplePoint& point, Real x) {
  point.x = x;
  const Outcome y = ValueAt(x);
  point.y = y.value;
  point.failed = y.failed;
}

int SampledSearch::FindCritical(CriticalStatus pass) {
  trace_.Entry("FindCritical");
  int sample_records = 0;
  const SamplePoint& first = Point(1);
  if (!first.failed && NearZero(first.y)) {
    AppendCritical(RecordSpanning(first, Point(2), pass));
    ++sample_records;
  }
  const SamplePoint& last = Point(kSamples);
  if (!last.failed && NearZero(last.y)) {
    AppendCritical(RecordSpanning(Point(kSamples - 1), last, pass));
    ++sample_records;
  }
  // The rules of sample 2 look only at samples 2 and 3.
  if (CrossesBetween(first, Point(2))) AppendTraced(RecordSpanning(first, Point(2), pass));
  // An end without a value hides where the value starts.
  if (first.failed && !Point(2).failed) AppendFromEdge(first.x, Point(2), pass);
  // Sample 1 has no slope before it, so a turn between the first two
  // samples shows only where a point between them is looked at.
  if (const std::optional<Real> x = HiddenTurn(first, Point(2), Point(2).slope, Point(3).slope)) {
    AppendHiddenTurn(first, Point(2), *x, pass);
  }

  for (int i = 2; i < kSamples; ++i) {
    const SamplePoint& point = Point(i);
    trace_.Sample(point);
    if (!IsCritical(point, Point(i + 1))) continue;
    AppendTraced(RecordSpanning(Point(i - 1), Point(i + 1), pass));
    ++sample_records;
  }
  // Where the equation starts or stops having a value between neighbours,
  // the record across the edge holds no value at one end; the edge itself
  // may lie beside a root.
  for (int i = 2; i < kSamples; ++i) {
    const SamplePoint& point = Point(i);
    const SamplePoint& next = Point(i + 1);
    if (point.failed == next.failed) continue;
    AppendFromEdge(point.failed ? point.x : next.x, point.failed ? next : point, pass);
  }

  // No sample lies on the top end: near zero it is a place of its own, and
  // it closes the gap behind the last sample.
  trace_.TopEnd(top_end_);
  const bool top_pair_recorded =
      (!top_end_.failed && NearZero(top_end_.y)) || CrossesBetween(last, top_end_);
  if (top_pair_recorded) AppendTraced(RecordSpanning(last, top_end_, pass));
  if (top_end_.failed && !last.failed) AppendFromEdge(top_end_.x, last, pass);
  // The curve turns at the last sample of the range, and no record covers
  // the gap behind it: the top end's slope tells. (A refinement's last
  // sample lies inside its coarse record.)
  if (pass == CriticalStatus::kCoarse && !top_pair_recorded && !last.failed &&
      !top_end_.failed && !Point(kSamples - 1).failed && !NearZero(last.y) &&
      OppositeSigns(last.slope, top_end_.slope)) {
    AppendTraced(RecordSpanning(Point(kSamples - 1), top_end_, pass));
  } else if (pass == CriticalStatus::kCoarse && !top_pair_recorded) {
    // Nor does the last pair's slope show a turn inside the pair.
    if (const std::optional<Real> x = HiddenTurn(top_end_, last, top_end_.slope, last.slope)) {
      AppendHiddenTurn(last, top_end_, *x, pass);
    }
  }
  assert(sample_records <= kFullPass);
  return sample_records;
}

// The turn that the parabola puts between `low` and `high`: where the value
// there lies beyond both ends', the curve turns, and the pair is a record
// whose slopes say so.
void SampledSearch::AppendHiddenTurn(const SamplePoint& low, const SamplePoint& high, Real x,
                                     CriticalStatus pass) {
  if (!(low.x < x && x < high.x)) return;
  const Outcome at = ValueAt(x);
  if (at.failed) return;
  const Real before = Secant(low.x, low.y, x, at.value);
  const Real after = Secant(x, at.value, high.x, high.y);
  if (RealSign(before) == RealSign(after)) return;
  AppendTraced({low.x, high.x, low.y, high.y, before, after, pass});
}

// Halving on whether the equation has a value, from `failed_x` towards
// `defined`, down to neighbouring Reals: a few hundred steps at most.
// Where the value starts, near zero or of the other sign than `defined`,
// is the end of a record.
void SampledSearch::AppendFromEdge(Real failed_x, const SamplePoint& defined, CriticalStatus pass) {
  SamplePoint edge = defined;
  for (Real m = Midpoint(failed_x, edge.x); m != failed_x && m != edge.x;
       m = Midpoint(failed_x, edge.x)) {
    const Outcome at = ValueAt(m);
    if (at.failed) {
      failed_x = m;
    } else {
      edge.x = m;
      edge.y = at.value;
    }
  }
  if (!NearZero(edge.y) && !CrossesBetween(edge, defined)) return;
  const bool below = edge.x < defined.x;
  const Real chord = Secant(below ? edge.x : defined.x, below ? edge.y : defined.y,
                            below ? defined.x : edge.x, below ? defined.y : edge.y);
  edge.slope = chord;
  SamplePoint other = defined;
  other.slope = chord;
  AppendTraced(below ? RecordSpanning(edge, other, pass) : RecordSpanning(other, edge, pass));
}

void SampledSearch::AppendCritical(const CriticalRecord& record) {
  assert(record.status != CriticalStatus::kEmpty && !(record.high_x < record.low_x));
  if (critical_count_ == kCriticalSlots) {
    records_dropped_ = true;
    return;
  }
  ++critical_count_;
  MutableCritical(critical_count_) = record;
}

void SampledSearch::AppendTraced(const CriticalRecord& record) {
  trace_.Found(record);
  AppendCritical(record);
}


// -------- The refinement of one record

void SampledSearch::StartHalving(const char* name, const CriticalRecord& record) {
  ReachAcross(record);
  trace_.HalvingStart(name, record.low_x, record.high_x);
  WriteMark(".");
}

// A candidate from a record settles within the record's width.
void SampledSearch::ReachAcross(const CriticalRecord& record) {
  const std::optional<Real> width = Difference(record.high_x, record.low_x);
  reach_ = width ? Abs(*width) : kLargestReal;
}

void SampledSearch::ExamineRecord(int current) {
  const CriticalRecord record = Critical(current);
  assert(current <= critical_count_ && record.status == CriticalStatus::kFine);
  ReachAcross(record);
  trace_.Examined("Evaluate", record);
  // A near-zero end is the sample itself, not refined further.
  if (NearZero(record.low_y)) {
    OfferCandidate(record.low_x);
    return;
  }
  if (NearZero(record.high_y)) {
    OfferCandidate(record.high_x);
    return;
  }
  const bool value_changes_sign = RealSign(record.low_y) != RealSign(record.high_y);
  const bool curve_turns = RealSign(record.low_slope) != RealSign(record.high_slope);
  if (value_changes_sign && !curve_turns) {
    Newton(record);
  } else if (!value_changes_sign && curve_turns) {
    BinSearch(record);
  } else if (value_changes_sign) {
    SignSearch(record);
  }
}

namespace {

// Only a run that settles within this many steps, less one, yields a
// candidate.
constexpr int kStepLimit = 35;

// How far beyond its ends a root still counts as the record's own, in
// widths of the record: large values round onto a plateau some Reals wide,
// which may reach past an end.
constexpr Real kBesideRecord = Real::Nearest(0x1p-6);

// The ends of a halving and the values there.
struct Bracket {
  Real a;
  Real ya;
  Real b;
  Real yb;

  // The midpoint, or nothing once the ends are neighbouring Reals.
  std::optional<Real> Middle() const {
    const Real m = Midpoint(a, b);
    if (m == a || m == b) return std::nullopt;
    return m;
  }
  // Moves the end on a's side, or else b's, to `m`.
  void MoveEnd(bool a_side, Real m, Real ym) {
    (a_side ? a : b) = m;
    (a_side ? ya : yb) = ym;
  }
};

Bracket BracketOf(const CriticalRecord& record) {
  return {record.low_x, record.low_y, record.high_x, record.high_y};
}

// The smaller magnitude of the record's end values.
Real SmallerEnd(const CriticalRecord& record) {
  return Abs(record.low_y) < Abs(record.high_y) ? Abs(record.low_y) : Abs(record.high_y);
}

// Whether `x` lies in the record, or within rounding beyond one of its ends.
bool InsideRecord(Real x, const CriticalRecord& record) {
  const Real margin = HalfDifference(record.high_x, record.low_x) * kBesideRecord;
  const std::optional<Real> low = Difference(record.low_x, margin + margin);
  const std::optional<Real> high = Difference(record.high_x, -(margin + margin));
  return ((!low || !(x < *low)) && (!high || !(x > *high))) || SameUnknown(x, record.low_x) ||
         SameUnknown(x, record.high_x);
}

}  // namespace

void SampledSearch::Newton(CriticalRecord record) {
  ReachAcross(record);
  trace_.NewtonStart("Newton", record.low_x, record.high_x);
  WriteMark(".");
  const std::optional<Real> end = NewtonSteps(record);
  if (end) {
    const std::optional<Real> root = OfferCandidate(*end);
    if (root && InsideRecord(*root, record)) return;
  }
  // The steps stalled on a plateau of the values, left the bracket, ran
  // out, or met a point without a value: the change of sign is still
  // inside the record, and halving on the sign cannot lose it. It is part
  // of this run, so it writes no mark of its own.
  if (OppositeSigns(record.low_y, record.high_y)) HalveOnTheSign(record, AfterNewton::kYes);
}

std::optional<Real> SampledSearch::NewtonSteps(const CriticalRecord& record) {
  int steps = 0;
  Real x0 = record.low_x;
  Real y0 = record.low_y;
  Real slope = record.low_slope;
  Real x1;
  Real change;
  bool unmoved = false;
  // A flat start (a step-shaped equation) points nowhere, and a start as
  // steep as the numbers allow no farther than the point itself.
  if (slope == Real() || IsCapped(slope)) return std::nullopt;
  do {
    // A step, a rise or a slope beyond the numbers ends the run as a
    // point without a value does.
    const std::optional<Real> step = Quotient(y0, slope);
    if (!step) return std::nullopt;
    const std::optional<Real> next = Difference(x0, *step);
    if (!next) return std::nullopt;
    x1 = *next;
    const Outcome at_x1 = ValueAt(x1);
    if (at_x1.failed) return std::nullopt;
    const Real y1 = at_x1.value;
    const std::optional<Real> rise = Difference(y1, y0);
    if (!rise) return std::nullopt;
    change = Abs(*rise);
    if (change < kNearZero) {
      slope = Real();
    } else {
      const std::optional<Real> secant = Quotient(*rise, x1 - x0);
      if (!secant) return std::nullopt;
      slope = *secant;
    }
    trace_.NewtonStep("Newton", x0, y0, x1, y1, slope, change);
    // Large values change by more than 1E-6 from one Real to the next; a
    // step within the unknown's own precision has settled all the same.
    unmoved = Abs(x1 - x0) < RealSteps(x1);
    x0 = x1;
    y0 = y1;
    ++steps;
  } while (!(change < kNearZero) && !unmoved && steps < kStepLimit);
  if (steps == kStepLimit) return std::nullopt;
  // Settled values that are far from zero are a step too small to move
  // the unknown, beside a pole, not a root. A step within the unknown's
  // precision may also be the rounding of large values near a root, so
  // the candidate's settling tells which.
  if (!unmoved && !ZeroBeside(y0, record.low_y, record.high_y)) return std::nullopt;
  return x1;
}

namespace {

// The secant slope of one half, from its end to the midpoint `offset`
// away; 0 when the half is too narrow to tell.
inline Real HalfSlope(Real offset, Real end_y, Real ym) {
  return NearZero(offset) ? Real() : CappedSlope(end_y, ym, offset);
}

// A record that brackets one change of sign, for Newton, which starts at
// its lower end with `slope`. Both ends carry that slope, so that
// ExamineRecord sends the record to Newton.
CriticalRecord BracketForNewton(Real low_x, Real low_y, Real high_x, Real high_y, Real slope) {
  return {low_x, high_x, low_y, high_y, slope, slope, CriticalStatus::kFine};
}

// A half is level when its ends have one value, or values that differ by
// no more than the rounding of the sampled places beside the other half's
// rise: its slope of about 0 then says nothing of a dip between its ends.
constexpr Real kLevelBeside = Real::Nearest(0x1p-20);

bool Level(Real end_y, Real ym, Real kept_slope, Real other_slope) {
  return end_y == ym || Abs(kept_slope) < Abs(other_slope) * kLevelBeside;
}


}  // namespace

void SampledSearch::BinSearch(CriticalRecord record) {
  StartHalving("BinSearch", record);
  Real a = record.low_x;
  Real ya = record.low_y;
  Real b = record.high_x;
  Real yb = record.high_y;
  Real m;
  Real ym;
  Real width;
  Real flatness;
  bool level;
  do {
    m = Midpoint(a, b);
    const Outcome at_m = ValueAt(m);
    if (at_m.failed) return;
    ym = at_m.value;
    const Real a_offset = a - m;
    const Real b_offset = b - m;
    const Real sa = HalfSlope(a_offset, ya, ym);
    const Real sb = HalfSlope(b_offset, yb, ym);
    // Keep the flatter half; a tie keeps b's side.
    if (Abs(sa) < Abs(sb)) {
      level = Level(ya, ym, sa, sb);
      b = m;
      yb = ym;
      width = Abs(a_offset);
      flatness = Abs(sa);
    } else {
      level = Level(yb, ym, sb, sa);
      a = m;
      ya = ym;
      width = Abs(b_offset);
      flatness = Abs(sb);
    }
    trace_.BinStep(m, ym);
    // A half whose ends are level has no slope, though the curve may dip
    // between them: only the width ends its halving, or, where the Reals
    // are spaced wider than 1E-6, neighbouring Reals.
  } while ((level || !(flatness < kNearZero)) && !(width < kNearZero) &&
           Midpoint(a, b) != a && Midpoint(a, b) != b);

  // A turn just beyond zero, within the zero test, is two crossings close
  // together, each found on the sign; settling the turn would find one.
  if (NearZero(ym) && ym != Real() && RealSign(ym) != RealSign(record.low_y)) {
    // Two roots inside one fine interval: others as close may hide.
    may_be_incomplete_ = true;
    SignSearch(
        {record.low_x, m, record.low_y, ym, record.low_slope, Real(), CriticalStatus::kFine});
    SignSearch(
        {m, record.high_x, ym, record.high_y, Real(), record.high_slope, CriticalStatus::kFine});
    return;
  }
  if (NearZero(ym)) {
    offering_turn_ = true;
    OfferCandidate(m);
    offering_turn_ = false;
    return;
  }
  // The turn lies beyond zero: the curve crosses twice inside the record.
  // The chord from the outer end of the lower part would overshoot its
  // crossing towards the turn, as the curve bends that way; the sampled
  // slope there is steeper and keeps Newton on the crossing's side. The
  // upper part starts at the turn, where the curve is flat, so it takes the
  // chord, which stops short of its crossing.
  if (RealSign(ym) == RealSign(record.low_y)) {
    SearchJumpToZero(record);
    return;
  }
  may_be_incomplete_ = true;
  if (RealSign(ym) != RealSign(record.low_y)) {
    const Real chord = Secant(record.low_x, record.low_y, m, ym);
    const Real slope = RealSign(record.low_slope) == RealSign(chord) ? record.low_slope : chord;
    AppendCritical(BracketForNewton(record.low_x, record.low_y, m, ym, slope));
  }
  if (RealSign(ym) != RealSign(record.high_y)) {
    const Real chord = Secant(m, ym, record.high_x, record.high_y);
    AppendCritical(BracketForNewton(m, ym, record.high_x, record.high_y, chord));
  }
}

// A turn that keeps its distance from zero may be a jump (INT, SGN) whose
// own point is 0 (INT(X)-X at each integer), which the flatter halves of
// BinSearch lead away from. Halving towards the steeper half, a few
// hundred steps at most, closes in on the jump; its side within the zero
// test is offered. A smooth turn leads to an end of the record, far from
// zero; a pole, to values of the other sign beyond it.
void SampledSearch::SearchJumpToZero(const CriticalRecord& record) {
  Bracket bracket = BracketOf(record);
  for (std::optional<Real> m = bracket.Middle(); m; m = bracket.Middle()) {
    const Outcome at_m = ValueAt(*m);
    if (at_m.failed) return;
    // Past a pole the value comes back through zero: a root beside the
    // pole, inside one fine interval. Each side brackets a change of sign.
    if (OppositeSigns(at_m.value, record.low_y)) {
      HalveOnTheSign({record.low_x, *m, record.low_y, at_m.value, Real(), Real(),
                      CriticalStatus::kFine},
                     AfterNewton::kNo);
      HalveOnTheSign({*m, record.high_x, at_m.value, record.high_y, Real(), Real(),
                      CriticalStatus::kFine},
                     AfterNewton::kNo);
      return;
    }
    const bool a_flatter = Abs(CappedSlope(bracket.ya, at_m.value, bracket.a - *m)) <
                           Abs(CappedSlope(bracket.yb, at_m.value, bracket.b - *m));
    bracket.MoveEnd(a_flatter, *m, at_m.value);
  }
  const bool a_nearer = Abs(bracket.ya) < Abs(bracket.yb);
  if (NearZero(a_nearer ? bracket.ya : bracket.yb)) {
    OfferCandidate(a_nearer ? bracket.a : bracket.b);
  }
}

// The value changes sign across the record, but the curve turns as well, so
// neither end shows Newton the way. Halving on the sign keeps the change of
// sign inside the bracket, however the curve bends, until the bracket is as
// narrow as the numbers allow. Its ends are a root only where both are
// small, which a jump to or from zero is not.
void SampledSearch::SignSearch(CriticalRecord record) {
  StartHalving("SignSearch", record);
  HalveOnTheSign(record, AfterNewton::kNo);
}

void SampledSearch::HalveOnTheSign(const CriticalRecord& record, AfterNewton after) {
  assert(OppositeSigns(record.low_y, record.high_y));
  Bracket bracket = BracketOf(record);
  // Each step halves the bracket, which ends at neighbouring Reals: a few
  // hundred steps span the whole range of the Reals.
  for (std::optional<Real> m = bracket.Middle(); m; m = bracket.Middle()) {
    const Outcome at_m = ValueAt(*m);
    // The change of sign was the edge of the domain, or a pole, which the
    // values rise towards on both sides. Where they do not, a root may lie
    // beside the point without a value.
    if (at_m.failed) {
      if (!(Abs(bracket.ya) < SmallerEnd(record)) && !(Abs(bracket.yb) < SmallerEnd(record))) {
        NoteNoRoot(*m);
      }
      return;
    }
    trace_.SignStep(*m, at_m.value);
    // A value of exactly 0 goes with b's side, whose sign differs from a's.
    bracket.MoveEnd(RealSign(at_m.value) == RealSign(bracket.ya), *m, at_m.value);
  }
  const Real a = bracket.a;
  const Real ya = bracket.ya;
  const Real b = bracket.b;
  const Real yb = bracket.yb;
  // Neighbouring Reals of opposite signs. Values far from zero beside the
  // record's ends may still be the rounding noise of a root (powers through
  // EXP and LNE, long sums), or a jump or a pole: settling judges them
  // against the values around, which it alone looks at. An exact 0 is a
  // solution wherever it lies, at a jump's own point (SGN at its step) too;
  // settling takes it as it is.
  // Where Newton failed, the ends are a root's only where settling finds
  // them rounding beside the values around, not by the candidate's own
  // value, which is one of them: the noise of a removable 0/0 changes sign
  // too. A record whose curve turns brackets its crossing by its samples,
  // and ends small beside its own are a root's.
  const bool small = ZeroBeside(ya, record.low_y, record.high_y) &&
                     ZeroBeside(yb, record.low_y, record.high_y);
  const Real nearer = Abs(ya) < Abs(yb) ? a : b;
  const CandidateValue own =
      small && after == AfterNewton::kNo ? CandidateValue::kBounds : CandidateValue::kBoundsNothing;
  if (!OfferCandidate(nearer, own)) NoteNoRoot(nearer);
}


// -------- The solution list

std::optional<Settled> SampledSearch::Settle(Real candidate, CandidateValue own) {
  const Settled settled = SettleCandidate(*this, candidate, reach_, own);
  if (!settled.root) {
    trace_.NoRootNear("Settle");
    // A turn within the zero test that is no root may hide two roots, or
    // touch zero more closely than the default search can tell.
    if (offering_turn_) may_be_incomplete_ = true;
    return std::nullopt;
  }
  if (!CloserThan(settled.x, candidate, kNearZero)) {
    trace_.Settled("Settle", settled.x);
  }
  return settled;
}

namespace {

// Between two solutions, the points where a flat root's stretch is tested:
// the middle first, where two separate roots leave the zero test.
constexpr int kFlatTests = 16;

}  // namespace

bool SampledSearch::OneFlatRoot(int number, const Settled& root) {
  assert(number >= 1 && number <= solutions_.count);
  const Real solution = solutions_.Solution(number);
  const Real low = solution < root.x ? solution : root.x;
  const Real high = solution < root.x ? root.x : solution;
  const Real step = HalfDifference(high, low) / Real::FromInt(kFlatTests / 2);
  int sign = 0;  // of every value between, while they have one
  // The middle, then the quarters, and so on: bit-reversed order.
  for (int i = 1; i < kFlatTests; ++i) {
    int reversed = 0;
    for (int bit = 1, rest = i; bit < kFlatTests; bit <<= 1, rest >>= 1) {
      reversed = (reversed << 1) | (rest & 1);
    }
    const Outcome at = ValueAt(low + step * Real::FromInt(reversed));
    if (at.failed || !NearZero(at.value)) return false;
    if (i == 1) sign = RealSign(at.value);
    if (RealSign(at.value) != sign) sign = 0;
  }
  if (sign == 0) return true;
  // A shallow dip of one sign between two crossings, the other sign on
  // both sides beyond them, is two roots.
  for (const std::optional<Real> beyond : {Difference(low, step), Difference(high, -step)}) {
    if (!beyond) return true;
    const Outcome at = ValueAt(*beyond);
    if (at.failed || RealSign(at.value) != -sign) return true;
  }
  return false;
}

std::optional<Real> SampledSearch::OfferCandidate(Real candidate, CandidateValue own) {
  trace_.Offered("LoadSolv", candidate);
  // Both ends belong to the range.
  if (candidate < range_.low || candidate > range_.high) return std::nullopt;
  std::optional<Settled> root = Settle(candidate, own);
  if (!root) return std::nullopt;
  // A root a rounding beyond an end is the end.
  for (const Real end : {range_.low, range_.high}) {
    if ((root->x < range_.low || root->x > range_.high) && SameUnknown(root->x, end)) root->x = end;
  }
  if (root->x < range_.low || root->x > range_.high) return root->x;
  for (int i = 1; i <= solutions_.count; ++i) {
    if (SameUnknown(root->x, solutions_.Solution(i))) return root->x;
  }
  // A flat root found again further along its stretch is the point of its
  // least value.
  const int last = solutions_.count;
  if (last > 0 && OneFlatRoot(last, *root)) {
    // Two changes of sign with rounding noise between may be two roots
    // closer than the numbers can tell apart.
    if (root->crossing && OneBased(solution_crossings_, last)) may_be_incomplete_ = true;
    if (Abs(root->y) < Abs(OneBased(solution_values_, last))) {
      solutions_.Solution(last) = root->x;
      OneBased(solution_values_, last) = root->y;
    }
    return root->x;
  }
  // The driver stops at a full list; this only keeps a stray offer out of it.
  if (solutions_.count == SolutionList::kCapacity) return root->x;
  WriteMark(":");
  ++solutions_.count;
  solutions_.Solution(solutions_.count) = root->x;
  OneBased(solution_values_, solutions_.count) = root->y;
  OneBased(solution_crossings_, solutions_.count) = root->crossing;
  return root->x;
}

}  // namespace tarnwhistle
