#ifndef TARNWHISTLE_INTERFACE_INPUT_ENDED_H_
#define TARNWHISTLE_INTERFACE_INPUT_ENDED_H_

#include <string>

namespace tarnwhistle {

// Thrown by the console when the input ends (a script has run out) at a
// question that must be answered. It is no fault of the program: like
// UserBreak only the top-level handler catches it, and the program ends
// with kInputEndedExitCode and one line that names the question.
struct InputEnded {
  std::string question;  // the prompt that was waiting for its answer
};

inline constexpr int kInputEndedExitCode = 100;

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_INTERFACE_INPUT_ENDED_H_
