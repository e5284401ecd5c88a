#include <string>

#include "compiler/conversion.h"

namespace tarnwhistle {
namespace {

bool IsDivision(const RpnItem& item) {
  return item.Kind == ItemKind::OpItem && item.Code == kDivide;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Equal priorities pile up and are applied from the right (P^Q^R is
// P^(Q^R)), which is harmless for + and * but reads a chain of divisions
// backwards; so behind a waiting division its equals leave first and
// P/Q/R is (P/Q)/R.
void Conversion::CheckStatus() {
  context_.tracer.Line("CheckStatus");
  if (operand_start_ < position_) PushInStack();
  operand_start_ = position_ + 1;
  if (Waiting() && (Top().Priority > pending_.Priority ||
                    (IsDivision(Top()) && Top().Priority == pending_.Priority))) {
    DropOpStack(pending_.Priority);
  }
  SavePending();
}

void Conversion::DropOpStack(int16_t priority) {
  if (context_.tracer.Tracing()) {
    context_.tracer.Line("DropOpStack (" + std::to_string(priority) + ")");
  }
  // The output never reaches the stack (HasRoom), so the copy cannot
  // overwrite a waiting operator.
  while (Waiting() && Top().Priority >= priority) {
    ++output_count_;
    context_.rpn.Place(output_count_) = Top();
    ++stack_top_;
  }
}

void Conversion::SavePending() {
  context_.tracer.Line("SavePending");
  if (!HasRoom()) return;
  --stack_top_;
  context_.rpn.Place(stack_top_) = pending_;
}

// The marker is the number right-aligned in three characters; numbers
// have at most two digits, the two places in front of the brace.
int16_t Conversion::GetFuncNum() {
  context_.tracer.Line("GetFuncNum");
  int16_t number = 0;
  for (int at = position_ - 2; at < position_; ++at) {
    if (at < 1) continue;
    const char c = text_[static_cast<size_t>(at - 1)];
    if (IsDigit(c)) number = static_cast<int16_t>(number * 10 + (c - '0'));
  }
  return number;
}

bool Conversion::HasRoom() {
  if (context_.places_exceeded) return false;
  const int waiting = kNoneWaiting - stack_top_;
  if (output_count_ + waiting + 1 > kMostPlaces) {
    context_.places_exceeded = true;
    return false;
  }
  return true;
}

}  // namespace tarnwhistle
