#ifndef TARNWHISTLE_SOLVER_THOROUGH_PROOF_WORDS_H_
#define TARNWHISTLE_SOLVER_THOROUGH_PROOF_WORDS_H_

#include <string>
#include <string_view>

namespace tarnwhistle {

// What the list says under it when the proof left nothing undecided, and
// how it names a stretch that it could not decide.
inline constexpr std::string_view kNoOtherRoot =
    "The rest of the range holds no root: checked by interval arithmetic.";
std::string NoDecision(std::string_view low, std::string_view high);

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_SOLVER_THOROUGH_PROOF_WORDS_H_
