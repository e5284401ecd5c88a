#ifndef TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TRACE_H_
#define TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TRACE_H_

#include "interface/tracer.h"
#include "solver/common/search_result.h"

namespace tarnwhistle {

// The /t trace of the thorough search, one function per kind of line: the
// search says what it did, and only this says how the line reads. A line
// that begins with a routine's name takes the name from the routine, which
// writes it as a literal, so that a word of a trace finds its code. Each
// function tests the switch inline, so that a search without a trace
// builds no text. Values of the unknown are in scientific form.
class ThoroughTrace {
 public:
  explicit ThoroughTrace(const Tracer& tracer) : tracer_(tracer) {}

  // "ThoroughSearch": the search's entry, its name alone.
  void Entry(const char* routine) const { tracer_.Line(routine); }
  // "SampleTable N from L to H": a walk's table of N samples over L to H.
  void Table(const char* routine, int size, double low, double high) const {
    if (On()) WriteTable(routine, size, low, high);
  }
  // "Bracket L : H", "Band L : H" and the like: a step over L to H.
  void Step(const char* routine, double low, double high) const {
    if (On()) WriteStep(routine, low, high);
  }
  // "NoRoot": a step found no root.
  void NoRoot() const { tracer_.Line("NoRoot"); }
  // "Root X", or "Root L : H" for a root known only to lie from L to H; the
  // same with "NearRoot" for a near root that the proof found.
  void Root(double low, double high) const {
    if (On()) WriteRoot("Root", low, high);
  }
  void NearRoot(double low, double high) const {
    if (On()) WriteRoot("NearRoot", low, high);
  }
  // "No decision from L to H": each undecided stretch that the proof shows.
  void Undecided(const RangeProof& proof) const {
    if (On()) WriteUndecided(proof);
  }

 private:
  bool On() const { return tracer_.Tracing(); }
  void WriteTable(const char* routine, int size, double low, double high) const;
  void WriteStep(const char* routine, double low, double high) const;
  void WriteRoot(const char* name, double low, double high) const;
  void WriteUndecided(const RangeProof& proof) const;

  const Tracer& tracer_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_THOROUGH_TRACE_H_
