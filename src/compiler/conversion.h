#ifndef TARNWHISTLE_COMPILER_CONVERSION_H_
#define TARNWHISTLE_COMPILER_CONVERSION_H_

#include <cstdint>
#include <string_view>

#include "compiler/compilation_context.h"
#include "compiler/rpn_expression.h"

namespace tarnwhistle {

// One run of the infix to RPN conversion over the working text. Operators
// wait on a stack whose priorities grow by 10 for every enclosing pair of
// parentheses or function argument, so a ")" only has to move the
// operators of its own depth. The output fills the expression's places
// from 1 upward and the stack the same places from 100 downward; together
// they never take more than 99, so an EndItem always fits behind the output.
class Conversion {
 public:
  explicit Conversion(CompilationContext& context);

  void Run();

 private:
  static constexpr int kNoneWaiting = RpnExpression::kPlaces + 1;
  static constexpr int kMostPlaces = RpnExpression::kPlaces - 1;

  // An operator or a function marker has been read into `pending_`.
  void CheckStatus();
  // The operand text in front of the position becomes one output item.
  void PushInStack();
  // Moves the waiting operators of at least `priority` to the output.
  void DropOpStack(int16_t priority);
  // Puts `pending_` on the stack.
  void SavePending();
  // The function number written in front of the "{" at the position.
  int16_t GetFuncNum();

  void PushVariable(std::string_view name, RpnItem& item);
  void PushConstant(std::string_view operand, RpnItem& item);
  void NoteTextBeforeFunction();
  void CloseOutput();
  // False, and remembered, once one more item or operator would not fit.
  bool HasRoom();
  bool Waiting() const { return stack_top_ < kNoneWaiting; }
  const RpnItem& Top() const { return context_.rpn.Place(stack_top_); }

  CompilationContext& context_;
  const std::string_view text_;
  int position_ = 1;
  int operand_start_ = 1;
  int16_t level_ = 0;
  int output_count_ = 0;
  int stack_top_ = kNoneWaiting;
  RpnItem pending_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_COMPILER_CONVERSION_H_
