#ifndef TARNWHISTLE_SOLVER_SOLVER_CONTEXT_H_
#define TARNWHISTLE_SOLVER_SOLVER_CONTEXT_H_

#include <array>
#include <cstdint>
#include <span>

#include "compiler/rpn_expression.h"
#include "evaluator/compiled_expression.h"
#include "interface/tracer.h"
#include "numbers/real.h"
#include "solver/real_sign.h"
#include "solver/search_range.h"
#include "solver/solution_list.h"
#include "solver/solve_rpn_expression.h"

namespace tarnwhistle {

// One sample of the equation.
struct SamplePoint {
  Real X;
  Real Y;          // meaningless when Undefined
  Real Slope;      // backward difference over the spacing; 0 for sample 1
  bool Undefined = false;
};

enum class CriticalStatus : uint8_t { Empty = 0, Coarse = 1, Fine = 2 };

// One candidate interval, from the earlier sample to the later one.
struct CriticalRecord {
  Real LowX;
  Real HighX;
  Real LowY;
  Real HighY;
  Real LowSlope;
  Real HighSlope;
  CriticalStatus Status = CriticalStatus::Empty;
};

// The state of one search, shared by its steps. It works on its own copies
// of the equation, the variables and the range, whose ends it puts in
// order: a range typed from high to low is searched as the same range
// typed from low to high. Only the solution list is the caller's. Every
// table has a fixed size, so the search itself never allocates.
class SolverContext {
 public:
  static constexpr int kSamples = 50;
  static constexpr int kCriticalSlots = 250;

  SolverContext(const RpnExpression& rpn, const VariableTable& variables, int16_t unknown_index,
                const SearchRange& range, SolutionList& solutions, const Tracer& tracer);

  // The whole search: the progress line, the passes and the walk over the
  // candidate list, ended by a line end.
  void Run();
  // After Run: whether every candidate was examined.
  SearchEnd End() const;

  // Fills the PointTable with 50 samples from `low` towards `high`, and
  // TopEnd with `high` itself.
  void LoadPoints(Real low, Real high);
  // Appends a record with Status `pass` for every critical sample, and for
  // every change of sign between neighbours that those records miss: the
  // first two samples, and the last sample and the top end. Returns how
  // many records the samples' own rules appended, which is what tells an
  // equation that holds nearly everywhere.
  int FindCritical(CriticalStatus pass);
  // Examines the Fine record `current` and starts what it calls for.
  void Evaluate(int current);
  // Newton and secant steps from the record's lower end.
  void Newton(CriticalRecord record);
  // Halving search for the turning point inside the record.
  void BinSearch(CriticalRecord record);
  // Halving on the sign for the crossing inside a record whose curve also
  // turns.
  void SignSearch(CriticalRecord record);
  // Offers a candidate to the solution list.
  void LoadSolv(Real candidate);

  SamplePoint& Point(int number) { return PointTable[static_cast<size_t>(number - 1)]; }
  const SamplePoint& Point(int number) const {
    return PointTable[static_cast<size_t>(number - 1)];
  }
  CriticalRecord& Critical(int number) { return CriticalList[static_cast<size_t>(number - 1)]; }
  const CriticalRecord& Critical(int number) const {
    return CriticalList[static_cast<size_t>(number - 1)];
  }

  RpnExpression Rpn;
  VariableTable Variables;
  int16_t UnknownIndex;
  SearchRange Range;
  std::array<SamplePoint, kSamples> PointTable;
  // The top end of the latest pass's interval, which no sample reaches.
  SamplePoint TopEnd;
  std::array<CriticalRecord, kCriticalSlots> CriticalList;
  int16_t CriticalCount = 0;
  int16_t Current = 0;
  SolutionList& Solutions;
  // Set when a record found no free slot: the search was incomplete.
  bool RecordsDropped = false;
  // Set when the coarse pass was full and nothing more was searched.
  bool TooManyCandidates = false;
  // Calls of CalcPoint so far and, in a buffer that a caller lends, the
  // values of the unknown they were made at: for measuring what a search
  // costs.
  int32_t Evaluations = 0;
  std::span<Real> TriedValues;

 private:
  // The value of the equation at `x`; `failed` tells it has none there.
  Real ValueAt(Real x, bool& failed);
  // Stores `record` in the next free slot, or drops it when none is left.
  void AppendCritical(const CriticalRecord& record);
  // The same, after its "Critical = (" trace line.
  void AppendTraced(const CriticalRecord& record);
  // A range with equal ends holds one point, which has no spacing to sample.
  void SearchSinglePoint();
  void WriteMark(const char* mark);
  // The entry line of a halving method, "`name` low : high", and its mark.
  void StartHalving(const char* name, const CriticalRecord& record);

  const Tracer& tracer_;
  // The equation made ready for this search's evaluations, once; single
  // stepping evaluates through CalcPoint, which writes the steps.
  CompiledExpression compiled_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SOLVER_CONTEXT_H_
