/*
 * Builds the text of the trace lines that carry numbers; the inline functions that call in here
 * have already tested that tracing is on.
 */
#include "solver/thorough/thorough_trace.h"

#include <string>

#include "numbers/real.h"
#include "numbers/real_text.h"
#include "solver/thorough/proof_words.h"

namespace tarnwhistle {
namespace {

// The search's values are Reals held as doubles.
std::string Number(double x) { return ScientificText(Real::FromExact(x)); }

}  // namespace

void ThoroughTrace::WriteTable(const char* routine, int size, double low, double high) const {
  tracer_.Line(std::string(routine) + " " + std::to_string(size) + " from " + Number(low) +
               " to " + Number(high));
}

void ThoroughTrace::WriteStep(const char* routine, double low, double high) const {
  tracer_.Line(std::string(routine) + " " + Number(low) + " : " + Number(high));
}

void ThoroughTrace::WriteRoot(const char* name, double low, double high) const {
  // A root found at one point arrives with the same double as both ends, so exact equality is
  // enough to choose the short form.
  tracer_.Line(std::string(name) + " " + Number(low) + (low == high ? "" : " : " + Number(high)));
}

void ThoroughTrace::WriteUndecided(const RangeProof& proof) const {
  for (int i = 0; i < proof.Shown(); ++i) {
    // These ends are already Reals, so they skip Number's conversion; with none shown, no line is
    // written.
    const SearchRange& s = proof.stretches[static_cast<size_t>(i)];
    tracer_.Line(NoDecision(ScientificText(s.low), ScientificText(s.high)));
  }
}

}  // namespace tarnwhistle
