/*
 * Parses a typed answer by adjusting its leading point first and dropping blanks second, so " .5"
 * reaches DecimalValue without an added zero.
 */
#include "main/number_syntax.h"

#include <algorithm>
#include <string>

#include "numbers/decimal.h"

namespace tarnwhistle {
namespace {

// ".5" reads as "0.5" and "-.5" as "-0.5"; "+.5" stays as it is.
std::string AdjustLeadingPoint(std::string_view answer) {
  std::string adjusted(answer);
  if (adjusted.starts_with('.')) adjusted.insert(0, "0");
  if (adjusted.starts_with("-.")) adjusted.insert(1, "0");
  return adjusted;
}

}  // namespace

std::optional<Real> AnswerValue(std::string_view answer) {
  if (answer.size() > kAnswerCapacity) return std::nullopt;
  const std::string adjusted = AdjustLeadingPoint(answer);
  if (adjusted.size() > kAnswerCapacity) return std::nullopt;
  std::string_view text = adjusted;
  // For an all-blank answer the find gives npos; min cuts it to the size, since remove_prefix must
  // not go past the end.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  return DecimalValue(text);
}

}  // namespace tarnwhistle
