#ifndef TARNWHISTLE_SOLVER_SAMPLED_SEARCH_TRACE_H_
#define TARNWHISTLE_SOLVER_SAMPLED_SEARCH_TRACE_H_

#include <optional>
#include <string_view>

#include "interface/tracer.h"
#include "numbers/real.h"
#include "solver/sampled/search_records.h"

namespace tarnwhistle {

// The /t trace of the default search, one function per kind of step: the
// search says what it did, and only this says how the line reads. A line
// that begins with a routine's name takes the name from the routine, which
// writes it as a literal, so that a word of a trace finds its code. Each
// function tests the switch inline, so that a search without a trace
// builds no text. Numbers are in the form (width, 5): 15 wide for places
// and values, 10 for records and candidates, 8 for Newton's steps.
class SearchTrace {
 public:
  explicit SearchTrace(const Tracer& tracer) : tracer_(tracer) {}

  // "SolveRpnExpression": a routine's entry, its name alone.
  void Entry(const char* routine) const { tracer_.Line(routine); }
  // "LoadPoints L to H": a sampling pass over L to H.
  void Pass(const char* routine, Real low, Real high) const {
    if (On()) WriteWide(routine, low, " to ", high);
  }
  // "  Points X : Y" for a sample and "  Top    X : Y" for the top end of a
  // pass, Y being "No Solution" where the point failed.
  void Sample(const SamplePoint& point) const {
    if (On()) WriteWide("  Points", point.x, " : ", ValueOf(point));
  }
  void TopEnd(const SamplePoint& point) const {
    if (On()) WriteWide("  Top   ", point.x, " : ", ValueOf(point));
  }
  // "Critical = (LX : LY)  (HX : HY) S": a record found, S its status as a
  // number.
  void Found(const CriticalRecord& record) const {
    if (On()) WriteFound(record);
  }
  // "Evaluate LX : LY   HX : HY": the record a routine examines.
  void Examined(const char* routine, const CriticalRecord& record) const {
    if (On()) WriteExamined(routine, record);
  }
  // "Newton L:H", in scientific form: Newton's start on the record from L
  // to H.
  void NewtonStart(const char* routine, Real low, Real high) const {
    if (On()) WriteNewtonStart(routine, low, high);
  }
  // "Newton X0 : Y0   X1 : Y1   S   C": one step from X0 to X1, the slope S
  // for the next, and C, how far the value changed.
  void NewtonStep(const char* routine, Real x0, Real y0, Real x1, Real y1, Real slope,
                  Real change) const {
    if (On()) WriteNewtonStep(routine, x0, y0, x1, y1, slope, change);
  }
  // "BinSearch L : H": a halving's start on the record from L to H.
  void HalvingStart(const char* routine, Real low, Real high) const {
    if (On()) WriteWide(routine, low, " : ", high);
  }
  // "    Bin   M : Y" and "    Sign  M : Y": a midpoint of BinSearch and of
  // SignSearch, and the value there.
  void BinStep(Real m, Real y) const {
    if (On()) WriteWide("    Bin  ", m, " : ", y);
  }
  void SignStep(Real m, Real y) const {
    if (On()) WriteWide("    Sign ", m, " : ", y);
  }
  // "Settle X": where a candidate settled. "Settle : no root near": it
  // settled nowhere.
  void Settled(const char* routine, Real x) const {
    if (On()) WriteCandidate(routine, x);
  }
  void NoRootNear(const char* routine) const {
    if (On()) WriteNoRootNear(routine);
  }
  // "LoadSolv X": a candidate offered to the solution list.
  void Offered(const char* routine, Real x) const {
    if (On()) WriteCandidate(routine, x);
  }

 private:
  bool On() const { return tracer_.Tracing(); }
  static std::optional<Real> ValueOf(const SamplePoint& point) {
    return point.failed ? std::nullopt : std::optional<Real>(point.y);
  }
  // "`head` A`between`B", both 15 wide, B "No Solution" when it has none.
  void WriteWide(std::string_view head, Real a, std::string_view between,
                 std::optional<Real> b) const;
  void WriteFound(const CriticalRecord& record) const;
  void WriteExamined(const char* routine, const CriticalRecord& record) const;
  void WriteNewtonStart(const char* routine, Real low, Real high) const;
  void WriteNewtonStep(const char* routine, Real x0, Real y0, Real x1, Real y1, Real slope,
                       Real change) const;
  void WriteCandidate(const char* routine, Real x) const;
  void WriteNoRootNear(const char* routine) const;

  const Tracer& tracer_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_SAMPLED_SEARCH_TRACE_H_
