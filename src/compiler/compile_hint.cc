#include "compiler/compile_hint.h"

#include <array>
#include <cassert>
#include <utility>

#include "compiler/compiler_messages.h"
#include "compiler/constant_text.h"
#include "compiler/working_text.h"
#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

// Other languages' names for the sixteen functions, and the name here.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kForeignNames = {{
    {"SQRT", "SQR"},  {"LN", "LNE"},     {"LOG10", "LOG"},  {"LG", "LOG"},
    {"ATAN", "ATN"},  {"ARCTAN", "ATN"}, {"ASIN", "ASN"},   {"ARCSIN", "ASN"},
    {"ACOS", "ACS"},  {"ARCCOS", "ACS"}, {"SIGN", "SGN"},   {"SIGNUM", "SGN"},
    {"TRUNC", "INT"}, {"FIX", "INT"},    {"FABS", "ABS"},   {"COSEC", "CSC"},
    {"COTAN", "COT"}, {"CTG", "COT"},    {"TG", "TAN"},     {"ABSOLUTE", "ABS"},
}};

// `text` as the compiler reads it: upper case, without blanks.
std::string WorkingForm(std::string_view text) {
  std::string working;
  for (const char c : text) {
    if (c != ' ') working += UpperCase(c);
  }
  return working;
}

// The piece that `message` quotes in front of `words`, if it ends so.
std::optional<std::string_view> QuotedBefore(std::string_view message, std::string_view words) {
  if (!message.ends_with(words)) return std::nullopt;
  return message.substr(0, message.size() - words.size());
}

bool EndsOperand(char c) { return IsDelimiter(c) || c == '='; }

// `longer` where it fits kHintWidth, else `shorter`.
std::string Fitting(std::string longer, std::string shorter) {
  return longer.size() <= kHintWidth ? std::move(longer) : std::move(shorter);
}

// `quoted` is a constant that lost its signed exponent (4E of 4E-18): where
// the text carries it so, the whole of it and how to give it instead.
std::optional<std::string> SignedExponentHint(std::string_view quoted, std::string_view text) {
  if (!quoted.ends_with('E') || !HasConstantForm(quoted.substr(0, quoted.size() - 1))) {
    return std::nullopt;
  }
  for (size_t at = text.find(quoted); at != std::string_view::npos;
       at = text.find(quoted, at + 1)) {
    if (at > 0 && !EndsOperand(text[at - 1])) continue;
    size_t end = at + quoted.size();
    if (end == text.size() || (text[end] != '+' && text[end] != '-')) continue;
    const char sign = text[end++];
    if (!SkipDigits(text, end)) continue;
    const std::string written(text.substr(at, end - at));
    if (sign == '+') {
      std::string unsigned_form = written;
      unsigned_form.erase(quoted.size(), 1);
      return Fitting("No sign after E in a constant: write " + unsigned_form + " for " + written,
                     "No sign after E in a constant: leave out the +");
    }
    return Fitting("No sign after E in a constant: use a variable and give it " + written,
                   "No sign after E in a constant: give its value to a variable");
  }
  return std::nullopt;
}

// `operand` is a number written against a name (2X, 2.5ALPHA): how the
// product is written. An operand ending in a bare E may be an exponent cut
// short, so it gets none.
std::optional<std::string> ProductHint(std::string_view operand) {
  if (operand.empty() || !IsDigit(operand[0]) || HasConstantForm(operand)) return std::nullopt;
  size_t number = operand.size();
  while (number > 0 && !HasConstantForm(operand.substr(0, number))) --number;
  const std::string_view name = operand.substr(number);
  if (number == 0 || !IsUpperLetter(name[0]) || name == "E") return std::nullopt;
  const std::string product = std::string(operand.substr(0, number)) + "*" + std::string(name);
  return Fitting("Multiplication is written with *: " + product + ", not " + std::string(operand),
                 "Multiplication is written with *, as in 2*X");
}

// The hint for the first operand of `text` that has a signed exponent or
// is such a product: the message that there is no variable hides them.
std::optional<std::string> FirstOperandHint(std::string_view text) {
  size_t start = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && !EndsOperand(text[at])) continue;
    const std::string_view operand = text.substr(start, at - start);
    if (auto hint = SignedExponentHint(operand, text)) return hint;
    if (auto hint = ProductHint(operand)) return hint;
    start = at + 1;
  }
  return std::nullopt;
}

// `quoted` is a name and its "(" that is no function here.
std::optional<std::string> ForeignNameHint(std::string_view quoted) {
  if (!quoted.ends_with('(')) return std::nullopt;
  const std::string_view name = quoted.substr(0, quoted.size() - 1);
  for (const auto& [foreign, own] : kForeignNames) {
    if (name == foreign) {
      return "Write " + std::string(own) + "( for " + std::string(quoted) +
             ": every function has a three-letter name";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CompileHint(std::string_view message, std::string_view equation) {
  const std::string text = WorkingForm(equation);
  std::optional<std::string> hint;
  if (const auto quoted = QuotedBefore(message, kIncorrectConstantWords)) {
    hint = SignedExponentHint(*quoted, text);
    if (!hint) hint = ProductHint(*quoted);
  } else if (message == kNoVariableMessage) {
    hint = FirstOperandHint(text);
  } else if (const auto unknown = QuotedBefore(message, kUnknownFunctionWords)) {
    hint = ForeignNameHint(*unknown);
  } else if (const auto joined = QuotedBefore(message, kTextBeforeFunctionWords)) {
    hint = ForeignNameHint(*joined);
  }
  assert(!hint || hint->size() <= kHintWidth);
  return hint;
}

}  // namespace tarnwhistle
