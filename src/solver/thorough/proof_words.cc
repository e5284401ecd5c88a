/*
 * Names an undecided stretch in a string that outlives both views.
 */
#include "solver/thorough/proof_words.h"

namespace tarnwhistle {

std::string NoDecision(std::string_view low, std::string_view high) {
  return "No decision from " + std::string(low) + " to " + std::string(high);
}

}  // namespace tarnwhistle
