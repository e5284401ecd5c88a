#include "main/constant_value.h"

#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "evaluator/point_value.h"
#include "interface/console.h"
#include "interface/null_console.h"
#include "interface/tracer.h"
#include "main/number_syntax.h"
#include "main/shown_argument.h"
#include "main/upper_string.h"
#include "numbers/characters.h"

namespace tarnwhistle {
namespace {

// The names of the variables that the compiled form adds hold a control
// character, which no text that reaches the compiler can hold: no name
// typed can be one of them.
//
// "EXPRESSION=Z" is an equation even without a variable; its value with Z
// at 0 is the expression's exactly, since x - 0 is x.
constexpr std::string_view kZeroName = "Z\x01";
// A stand-in is this and its number, counted from 1.
constexpr std::string_view kStandInPrefix = "N\x01";

// A number in the prompts' syntax that the equation language cannot read,
// compiled as a variable that holds its value.
struct StandIn {
  std::string name;
  std::string typed;
  Real value;
};

bool EndsOperand(char c) { return IsDelimiter(c) || c == '='; }

class ConstantExpression {
 public:
  explicit ConstantExpression(std::string_view text) : tracer_(screen_, TraceMode::kOff) {
    for (const char c : text) {
      if (c != ' ') text_ += c;
    }
  }

  Result<Real> Evaluate() {
    if (text_.empty()) return Refused("empty");
    const std::string expression = WithStandIns();
    if (expression.size() + kZeroName.size() + 1 > LongString::kCapacity) {
      return Refused("too long");
    }
    if (const auto compiled = Compile(expression + "=" + std::string(kZeroName)); !compiled) {
      // An equation without a variable outweighs the fault at which the
      // compiler stopped reading, which lies before Z: with Z in front
      // (and the expression put inside parentheses, whose pairs the first
      // compilation has checked) that fault shows.
      const LongString& message = compiled.error().message;
      if (message == kNoVariableMessage) {
        if (const auto again = Compile(std::string(kZeroName) + "=" + expression); !again) {
          return Refused(TypedForm(again.error().message.str()));
        }
      }
      return Refused(TypedForm(message.str()));
    }
    // Z is always one of the variables, so a PI beside it stands for pi.
    GivePiItsValue(variables_);
    int zero_entry = 0;
    for (int entry = 1; entry <= VariableCount(variables_); ++entry) {
      VariableEntry& variable = variables_.Entry(entry);
      if (variable.name == kZeroName) {
        zero_entry = entry;
      } else if (!IsConstantPi(variables_, entry) && !GiveStandInValue(variable)) {
        return Refused(variable.name.str() + " is a variable; only PI may be named");
      }
    }
    const Outcome outcome =
        ValueByItemLoop(rpn_, variables_, static_cast<int16_t>(zero_entry), tracer_);
    if (outcome.failed) {
      return Refused(
          "no value (a division by 0, a function outside its domain or a result beyond the "
          "number range)");
    }
    return outcome.value;
  }

 private:
  Result<void, CompileError> Compile(const std::string& equation) {
    LongString working(equation);
    return MakeExpression(working, rpn_, variables_, tracer_);
  }

  // The reason may quote the text, which may hold anything a script passed.
  static Failure<std::string> Refused(const std::string& reason) {
    return Failure(ShownText(reason));
  }

  // The text with a stand-in for every number that only a prompt reads.
  // Operands run from one delimiter to the next, as the compiler reads
  // them; a name is left alone, however it goes on.
  std::string WithStandIns() {
    std::string text;
    for (size_t at = 0; at < text_.size();) {
      if (EndsOperand(text_[at])) {
        text += text_[at++];
        continue;
      }
      const size_t length = PromptNumberLength(at);
      if (length > 0) {
        text += AddStandIn(text_.substr(at, length));
        at += length;
      } else {
        const size_t end = OperandEnd(at);
        text += text_.substr(at, end - at);
        at = end;
      }
    }
    return text;
  }

  size_t OperandEnd(size_t at) const {
    while (at < text_.size() && !EndsOperand(text_[at])) ++at;
    return at;
  }

  // The length of the number at `at` that a prompt reads and the language
  // does not: one with a signed power of ten, or one that begins with a
  // point; 0 when there is none.
  size_t PromptNumberLength(size_t at) const {
    if (IsUpperLetter(UpperCase(text_[at]))) return 0;
    size_t end = OperandEnd(at);
    const bool power_follows = end + 1 < text_.size() && UpperCase(text_[end - 1]) == 'E' &&
                               (text_[end] == '+' || text_[end] == '-');
    if (power_follows) {
      const size_t signed_end = OperandEnd(end + 1);
      if (AnswerValue(std::string_view(text_).substr(at, signed_end - at))) return signed_end - at;
    }
    const std::string_view operand = std::string_view(text_).substr(at, end - at);
    if (HasConstantForm(UpperString(operand)) || !AnswerValue(operand)) return 0;
    return end - at;
  }

  std::string AddStandIn(std::string_view typed) {
    const std::string name = std::string(kStandInPrefix) + std::to_string(stand_ins_.size() + 1);
    stand_ins_.push_back({name, std::string(typed), *AnswerValue(typed)});
    return name;
  }

  // A stand-in's value; false for a typed name.
  bool GiveStandInValue(VariableEntry& variable) const {
    for (const StandIn& stand_in : stand_ins_) {
      if (variable.name == stand_in.name) {
        variable.value = stand_in.value;
        return true;
      }
    }
    return false;
  }

  // A compiler message as it would read without the stand-ins. The longest
  // names first, so that N1 does not take the start of N12.
  std::string TypedForm(std::string message) const {
    for (auto stand_in = stand_ins_.rbegin(); stand_in != stand_ins_.rend(); ++stand_in) {
      for (size_t at = message.find(stand_in->name); at != std::string::npos;
           at = message.find(stand_in->name, at + stand_in->typed.size())) {
        message.replace(at, stand_in->name.size(), stand_in->typed);
      }
    }
    return message;
  }

  std::string text_;  // as typed, without blanks
  std::vector<StandIn> stand_ins_;
  NullConsole screen_;
  const Tracer tracer_;
  RpnExpression rpn_;
  VariableTable variables_;
};

}  // namespace

Result<Real> ConstantValue(std::string_view text) {
  if (const Result<Real> number = AnswerValue(text)) return *number;
  if (text.size() > Console::kLineCapacity) {
    return Failure("longer than " + std::to_string(Console::kLineCapacity) + " characters");
  }
  if (HoldsControl(text)) return Failure("holds a control character");
  return ConstantExpression(text).Evaluate();
}

}  // namespace tarnwhistle
