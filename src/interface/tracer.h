#ifndef TARNWHISTLE_INTERFACE_TRACER_H_
#define TARNWHISTLE_INTERFACE_TRACER_H_

#include <string_view>

#include "interface/console.h"
#include "numbers/bounded_string.h"

namespace tarnwhistle {

// The console together with the trace switch: what the compiler, the
// evaluator and the root finder are handed for their screen output.
class Tracer {
 public:
  Tracer(Console& console, TraceSwitch trace_switch)
      : console_(console), switch_(trace_switch) {}

  // "/t" or "/n": procedures write their line on entry.
  bool Tracing() const { return !switch_.empty(); }
  // "/n": the evaluator also stops after every operator step.
  bool SingleStepping() const { return switch_ == "/n"; }

  // Writes `text` as one line when tracing.
  void Line(std::string_view text) const {
    if (Tracing()) console_.WriteLine(text);
  }

  Console& console() const { return console_; }

 private:
  Console& console_;
  TraceSwitch switch_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_TRACER_H_
