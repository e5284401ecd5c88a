/*
 * Turns a typed answer into a Real: a zero goes before a leading point, the length is checked,
 * leading blanks are dropped, and DecimalValue judges the rest.
 */
#include "main/number_syntax.h"

#include <algorithm>
#include <optional>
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

Result<Real> AnswerValue(std::string_view answer) {
  const std::string adjusted = AdjustLeadingPoint(answer);
  // Forty characters beginning with a point are refused, since the zero makes them 41.
  if (answer.size() > kAnswerCapacity || adjusted.size() > kAnswerCapacity) {
    return Failure("longer than " + std::to_string(kAnswerCapacity) + " characters");
  }
  std::string_view text = adjusted;
  // For blanks alone the search gives npos, which min cuts to the length.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (const std::optional<Real> value = DecimalValue(text)) return *value;
  return Failure("not a number, or beyond the number range");
}

}  // namespace tarnwhistle
