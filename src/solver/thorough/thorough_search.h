#ifndef TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_SEARCH_H_
#define TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_SEARCH_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "interface/tracer.h"
#include "solver/common/problem.h"
#include "solver/common/search_result.h"
#include "solver/thorough/ordered_roots.h"
#include "solver/thorough/root_proof.h"
#include "solver/thorough/sample_table.h"
#include "solver/thorough/thorough_function.h"
#include "solver/thorough/thorough_trace.h"
#include "solver/thorough/zero_band.h"

namespace tarnwhistle {

// The state of one thorough search. The sample table is large (about 200
// KB), so it is allocated with the search, off the stack, which a search
// must keep small; nothing is allocated while the search runs.
//
// The steps that the /t trace shows keep its names (ZeroRun, Bracket,
// Touch, Edge, Band), so that a user reading a trace finds the code by them.
class ThoroughSearch final : private FoundRoots {
 public:
  ThoroughSearch(const Problem& problem, const Tracer& tracer);

  SearchResult Run();

  int32_t evaluations() const { return function_.evaluations(); }

 private:
  void Zoom();
  void Walk();
  void ExamineSample(int i);
  void ExamineInterval(int i);
  void ZeroRun(int i);
  int ZeroRunEnd(int from, int step) const;
  void Bracket(const Point& low, const Point& high);
  void Touch(const Point& low, const Point& middle, const Point& high);
  void Edge(const Point& inside, const Point& outside);
  // Acts on what a step found between `floor` and `ceiling`, the points
  // that bound the place it examined.
  void Resolve(const Finding& finding, const Point& floor, const Point& ceiling);
  // The band of zeros, when it is a root: nullptr when it holds on it.
  const ZeroBand* Band(double low_zero, double high_zero, const Point& floor, bool floor_bounds,
                       const Point& ceiling, bool ceiling_bounds);
  void CrossingBeside(const Point& low, const Point& high);
  void Accept(double low, double high);
  void Step(const char* name, double low, double high);
  void Colon();
  void Prove();
  bool Take(const OrderedRoots::Run& root, bool found) override;

  ThoroughFunction function_;
  double low_;
  double high_;
  double walk_high_;  // the top of the range that the current walk searches
  const Tracer& tracer_;  // the progress line's console
  ThoroughTrace trace_;
  OrderedRoots roots_;   // the search's own list, which the proof certifies
  OrderedRoots proven_;  // the proof's list: the answer
  ZeroBand band_;            // the last band examined
  double largest_ = 0;       // the largest magnitude sampled
  double covered_ = 0;       // zero bands examined reach up to here
  bool covered_any_ = false;
  bool holds_ = false;
  double holds_low_ = 0;
  double holds_high_ = 0;
  int marks_ = 0;
  int colons_ = 0;
  RangeProof proof_;
  std::unique_ptr<SampleTable> sample_storage_;
  SampleTable& samples_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_SEARCH_H_
