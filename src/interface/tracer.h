#ifndef TARNWHISTLE_INTERFACE_TRACER_H_
#define TARNWHISTLE_INTERFACE_TRACER_H_

#include <cstdint>
#include <string_view>

#include "interface/console.h"

namespace tarnwhistle {

// What the trace switch asks for: no trace, the procedures' trace (/t), or
// that trace with the evaluator's single steps (/n).
enum class TraceMode : uint8_t { kOff, kTrace, kSingleStep };

// The mode that the switch `text` asks for; kOff for any text that is no
// trace switch.
constexpr TraceMode TraceModeOf(std::string_view text) {
  if (text == "/t") return TraceMode::kTrace;
  if (text == "/n") return TraceMode::kSingleStep;
  return TraceMode::kOff;
}

// The console together with the trace mode: what the compiler, the
// evaluator and the root finder are handed for their screen output.
class Tracer {
 public:
  Tracer(Console& console, TraceMode mode) : console_(console), mode_(mode) {}

  // /t or /n: procedures write their line on entry.
  bool Tracing() const { return mode_ != TraceMode::kOff; }
  // /n: the evaluator also stops after every operator step.
  bool SingleStepping() const { return mode_ == TraceMode::kSingleStep; }

  // Writes `text` as one line when tracing.
  void Line(std::string_view text) const {
    if (Tracing()) console_.WriteLine(text);
  }

  Console& console() const { return console_; }

 private:
  Console& console_;
  TraceMode mode_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_TRACER_H_
