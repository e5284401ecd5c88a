#include "numbers/real_text.h"
#include "solver/safe_arithmetic.h"
#include "solver/solver_context.h"

namespace tarnwhistle {
namespace {

// Solutions closer than this are one.
constexpr Real kSameSolution = Real::Nearest(0.001);

}  // namespace

void SolverContext::LoadSolv(Real candidate) {
  if (tracer_.Tracing()) tracer_.Line("LoadSolv " + FixedText(candidate, 10, 5));
  // Both ends belong to the range.
  if (candidate < Range.Low || candidate > Range.High) return;
  for (int i = 1; i <= Solutions.Count; ++i) {
    if (CloserThan(candidate, Solutions.Solution(i), kSameSolution)) return;
  }
  // The driver stops at a full list; this only keeps a stray offer out of it.
  if (Solutions.Count == SolutionList::kCapacity) return;
  WriteMark(":");
  ++Solutions.Count;
  Solutions.Solution(Solutions.Count) = candidate;
}

}  // namespace tarnwhistle
