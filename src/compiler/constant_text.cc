#include "compiler/constant_text.h"

namespace tarnwhistle {
namespace {

// Moves `at` past a run of digits; false when there is none.
bool SkipDigits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at > start;
}

}  // namespace

size_t ConstantMisfit(std::string_view text) {
  size_t at = 0;
  if (!SkipDigits(text, at)) return at + 1;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!SkipDigits(text, at)) return at + 1;
  }
  if (at < text.size() && text[at] == 'E') {
    ++at;
    if (!SkipDigits(text, at)) return at + 1;
  }
  return at == text.size() ? 0 : at + 1;
}

}  // namespace tarnwhistle
