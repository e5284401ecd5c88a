#include "solver/solve_rpn_expression.h"

#include "solver/solver_context.h"

namespace tarnwhistle {
namespace {

// One coarse pass makes at most one record per sample; a full pass means
// the equation holds (or may hold) nearly everywhere in the range.
constexpr int kFullPass = SolverContext::kSamples;

void WriteTooManySolutions(Console& console) {
  console.EndLine();
  console.EndLine();
  console.WriteLine("      Equation has too many possible solutions.");
  console.WriteLine("       Please decrease the width of the range.");
  console.EndLine();
}

}  // namespace

void SolverContext::Run() {
  tracer_.Line("SolveRpnExpression");
  Console& console = tracer_.console();
  console.Write("Looking for solutions ");

  Solutions = SolutionList();
  for (CriticalRecord& record : CriticalList) record.Status = CriticalStatus::Empty;
  CriticalCount = 0;
  RecordsDropped = false;
  TooManyCandidates = false;
  Evaluations = 0;

  if (Range.Low == Range.High) {
    SearchSinglePoint();
    console.EndLine();
    return;
  }

  LoadPoints(Range.Low, Range.High);
  if (FindCritical(CriticalStatus::Coarse) == kFullPass) {
    TooManyCandidates = true;
    WriteTooManySolutions(console);
    return;
  }
  WriteMark(".");

  // Coarse records fill the first slots, so every refinement comes before
  // the first evaluation; records that BinSearch appends are reached later
  // in this same walk. The slots behind the last record in use are empty,
  // and the walk ends at once with the 20th solution.
  for (Current = 1; Current <= CriticalCount && Solutions.Count < SolutionList::kCapacity;
       ++Current) {
    const CriticalRecord& record = Critical(Current);
    if (record.Status == CriticalStatus::Coarse) {
      WriteMark(".");
      LoadPoints(record.LowX, record.HighX);
      FindCritical(CriticalStatus::Fine);
    } else if (record.Status == CriticalStatus::Fine) {
      Evaluate(Current);
    }
  }
  console.EndLine();
  if (RecordsDropped) console.WriteLine("      Not every possible solution could be examined.");
}

// The walk stops at the 20th solution; records behind it are unexamined.
SearchEnd SolverContext::End() const {
  if (TooManyCandidates) return SearchEnd::kTooManyCandidates;
  if (RecordsDropped) return SearchEnd::kRecordsDropped;
  if (Solutions.Count == SolutionList::kCapacity && Current <= CriticalCount) {
    return SearchEnd::kListFull;
  }
  return SearchEnd::kComplete;
}

// Sampling needs a spacing; a range with equal ends is one value of the
// unknown, a solution exactly when the equation is near zero there.
void SolverContext::SearchSinglePoint() {
  bool failed = false;
  const Real y = ValueAt(Range.Low, failed);
  WriteMark(".");
  if (!failed && NearZero(y)) LoadSolv(Range.Low);
}

SearchEnd SolveRpnExpression(const RpnExpression& rpn, const VariableTable& variables,
                             int16_t unknown_index, const SearchRange& range,
                             SolutionList& solutions, const Tracer& tracer) {
  // About 18 KB, all fixed tables: well within the stack of the one thread.
  SolverContext context(rpn, variables, unknown_index, range, solutions, tracer);
  context.Run();
  return context.End();
}

}  // namespace tarnwhistle
