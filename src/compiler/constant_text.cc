#include "compiler/constant_text.h"

#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

// Moves `at` past `c` and a run of digits behind it; false when `c` is
// there but no digit follows.
bool SkipOptionalPart(std::string_view text, char c, size_t& at) {
  if (at == text.size() || text[at] != c) return true;
  ++at;
  return SkipDigits(text, at);
}

}  // namespace

bool HasConstantForm(std::string_view text) {
  size_t at = 0;
  return SkipDigits(text, at) && SkipOptionalPart(text, '.', at) &&
         SkipOptionalPart(text, 'E', at) && at == text.size();
}

}  // namespace tarnwhistle
