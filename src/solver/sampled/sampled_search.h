#ifndef TARNWHISTLE_SOLVER_SAMPLED_SAMPLED_SEARCH_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SAMPLED_SEARCH_H_

#include <array>
#include <cstdint>
#include <optional>

#include "evaluator/outcome.h"
#include "interface/tracer.h"
#include "numbers/one_based.h"
#include "numbers/real.h"
#include "solver/common/equation_function.h"
#include "solver/common/problem.h"
#include "solver/common/search_result.h"
#include "solver/common/solution_list.h"
#include "solver/sampled/sign_tests.h"
#include "solver/sampled/search_records.h"
#include "solver/sampled/search_trace.h"
#include "solver/sampled/settle_candidate.h"

namespace tarnwhistle {

// Told each value of the unknown at which a search evaluates the equation,
// in order: for measuring what a search costs.
class TriedValueRecorder {
 public:
  virtual void Tried(Real x) = 0;

 protected:
  ~TriedValueRecorder() = default;
};

// The state of one search, shared by its steps. It works on its own copies
// of the equation, the variables and the range, whose ends it puts in
// order: a range typed from high to low is searched as the same range
// typed from low to high. Only the solution list is the caller's. Every
// table has a fixed size, so the search itself never allocates.
//
// The steps are named for what they do, and report to the trace what they
// did (see SearchTrace). Each passes the name that the /t trace prints for
// it (SolveRpnExpression, LoadPoints, FindCritical, Evaluate, Newton,
// BinSearch, SignSearch, Settle, LoadSolv) as a literal in its own body, so
// that a search for a word of a trace finds its code.
// The source is laid out by concept: the driver, the sampling, the
// refinement of one record, and the solution list.
class SampledSearch final : private EquationAt {
 public:
  static constexpr int kSamples = 50;
  static constexpr int kCriticalSlots = 250;

  SampledSearch(const Problem& problem, SolutionList& solutions, const Tracer& tracer);

  // The driver. Run is the whole search: the progress line, the passes and
  // the walk over the candidate list, ended by a line end.
  void Run();
  // After Run: whether every candidate was examined.
  SearchEnd End() const;
  // After Run: whether the search saw a sign of a root that it could not
  // settle, or of roots it cannot reach.
  bool may_be_incomplete() const { return may_be_incomplete_; }

  // The sampling. Fills the point table with 50 samples from `low` towards
  // `high`, and the top end with `high` itself.
  void LoadPoints(Real low, Real high);
  // Appends a record with status `pass` for every critical sample, and for
  // every change of sign between neighbours that those records miss: the
  // first two samples, and the last sample and the top end. Returns how
  // many records the samples' own rules appended, which is what tells an
  // equation that holds nearly everywhere.
  int FindCritical(CriticalStatus pass);

  // The refinement. Examines the Fine record `current` and starts what it
  // calls for.
  void ExamineRecord(int current);
  // Newton and secant steps from the record's lower end, and halving on
  // the sign within the record where they find no root inside it.
  void Newton(CriticalRecord record);
  // Halving search for the turning point inside the record.
  void BinSearch(CriticalRecord record);
  // Halving towards the steeper half for a jump whose own point is 0,
  // where BinSearch found a turn that keeps away from zero.
  void SearchJumpToZero(const CriticalRecord& record);
  // Halving on the sign for the crossing inside a record whose curve also
  // turns.
  void SignSearch(CriticalRecord record);

  // The solution list. Offers a candidate to it, settled first to the root
  // near it (see SettleCandidate), within the width of the record being
  // examined. Returns the root it settled to, listed or not (a duplicate,
  // beyond the range, or with a full list), or nothing for no root.
  std::optional<Real> OfferCandidate(Real candidate,
                                     CandidateValue own = CandidateValue::kBounds);

  // A read-only view of the search's state, for tests only.
  // The range in order, low end first.
  const SearchRange& range_for_testing() const { return range_; }
  const SamplePoint& PointForTesting(int number) const { return Point(number); }
  // The top end of the latest pass's interval, which no sample reaches.
  const SamplePoint& top_end_for_testing() const { return top_end_; }
  const CriticalRecord& CriticalForTesting(int number) const { return Critical(number); }
  int critical_count_for_testing() const { return critical_count_; }
  // Whether a record found no free slot: the search was incomplete.
  bool records_dropped_for_testing() const { return records_dropped_; }

  // For the benchmark only: tells `recorder` every value of the unknown at
  // which the search evaluates the equation from here on.
  void RecordEvaluationsForBenchmark(TriedValueRecorder& recorder) {
    recorder_ = &recorder;
    watched_ = true;
  }

 private:
  // Tests of FindCritical write hand-made samples through it.
  friend class SolverContextTestPeer;

  const SamplePoint& Point(int number) const { return OneBased(points_, number); }
  SamplePoint& MutablePoint(int number) { return OneBased(points_, number); }
  const CriticalRecord& Critical(int number) const { return OneBased(critical_list_, number); }
  CriticalRecord& MutableCritical(int number) { return OneBased(critical_list_, number); }
  // The value of the equation at `x`, or its failure there.
  Outcome ValueAt(Real x);
  // The same, when single stepping or recording.
  Outcome WatchedValueAt(Real x);
  Outcome At(Real x) override { return ValueAt(x); }
  // Sets the sample's place and its value there; the slope comes later.
  void SampleAt(SamplePoint& point, Real x);
  // Stores `record` in the next free slot, or drops it when none is left.
  void AppendCritical(const CriticalRecord& record);
  // The same, reported to the trace.
  void AppendTraced(const CriticalRecord& record);
  // Appends the pair `low`, `high` as a record where the value at `x`
  // between them shows a turn.
  void AppendHiddenTurn(const SamplePoint& low, const SamplePoint& high, Real x,
                        CriticalStatus pass);
  // Appends a record from where the equation's value starts, between
  // `failed_x` and the sample `defined`, to that sample, where the two
  // may hold a root.
  void AppendFromEdge(Real failed_x, const SamplePoint& defined, CriticalStatus pass);
  // A range with equal ends holds one point, which has no spacing to sample.
  void SearchSinglePoint();
  void WriteMark(const char* mark);
  // Newton's steps: where they settled, or nothing when they did not.
  std::optional<Real> NewtonSteps(const CriticalRecord& record);
  // Halving on the sign down to neighbouring Reals, whose one nearer zero
  // is offered; nothing where a midpoint has no value. After Newton failed
  // on the record, its values near zero may be noise rather than a root.
  enum class AfterNewton : uint8_t { kNo, kYes };
  void HalveOnTheSign(const CriticalRecord& record, AfterNewton after);
  // Sets how far a candidate from `record` settles.
  void ReachAcross(const CriticalRecord& record);
  // The entry of the halving method `name`: its trace line and its mark.
  void StartHalving(const char* name, const CriticalRecord& record);
  // The candidate settled to its root, with its trace line when it moved
  // by more than 1E-6 or had none; nothing for no root.
  std::optional<Settled> Settle(Real candidate, CandidateValue own);
  // Whether the solution `number` and `root` are one root: the equation
  // never leaves the zero test between them.
  bool OneFlatRoot(int number, const Settled& root);
  // How many times the sign changes along the latest pass's samples.
  int SignChanges() const;
  // Whether a coarse interval's changes of sign are not all accounted for
  // by the solutions in it and the jumps and poles found in it.
  bool CrossingsLeftUnsettled() const;
  // Notes where a halving found a change of sign that is no root.
  void NoteNoRoot(Real x);
  // Whether the range reaches into the band where the unknown counts as 0
  // for more than a coarse spacing: roots there are out of reach.
  bool RangeInsideTheBand() const;

  EquationFunction function_;
  SearchRange range_;
  std::array<SamplePoint, kSamples> points_;
  SamplePoint top_end_;
  std::array<CriticalRecord, kCriticalSlots> critical_list_;
  int16_t critical_count_ = 0;
  // For each coarse record, the changes of sign its refinement showed.
  std::array<int16_t, kCriticalSlots> crossings_{};
  // Where halvings ended on a jump or a pole, each once.
  std::array<Real, kCriticalSlots> rejected_;
  int16_t rejected_count_ = 0;
  int16_t current_ = 0;
  SolutionList& solutions_;
  // The equation's value at each solution, for telling the better of two
  // on one flat root.
  std::array<Real, SolutionList::kCapacity> solution_values_;
  // Whether each solution settled on a change of sign.
  std::array<bool, SolutionList::kCapacity> solution_crossings_{};
  // How far a candidate settles: the width of the record being examined.
  Real reach_;
  // Set while BinSearch offers the turn it found.
  bool offering_turn_ = false;
  bool may_be_incomplete_ = false;
  bool records_dropped_ = false;
  // Set when the coarse pass was full and nothing more was searched.
  bool too_many_candidates_ = false;
  // The console for the progress line, and the switch for single steps.
  const Tracer& tracer_;
  SearchTrace trace_;
  // Whether an evaluation is single stepped or recorded: the one test that
  // keeps both off the path of every other evaluation.
  bool watched_;
  TriedValueRecorder* recorder_ = nullptr;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SAMPLED_SEARCH_H_
