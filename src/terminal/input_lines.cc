#include "terminal/input_lines.h"

#include "numbers/characters.h"

namespace tarnwhistle {

InputLines::Status InputLines::Next(std::string& line) {
  if (after_cr_ && !pending_.empty()) {
    if (pending_.front() == '\n') pending_.erase(0, 1);
    after_cr_ = false;
  }
  const size_t end = pending_.find_first_of("\r\n");
  std::string_view raw(pending_);
  if (end != std::string::npos) {
    raw = raw.substr(0, end);
  } else if (raw.size() > kCapacity) {
    // Too long whatever follows; said now, so a line without end cannot
    // fill the memory.
    return Status::kTooLong;
  } else if (!ended_) {
    return Status::kNeedMore;
  } else if (raw.empty()) {
    return Status::kEnded;
  }
  if (raw.size() > kCapacity) return Status::kTooLong;
  line = WithoutControls(raw);
  // The line is given at its CR at once, without waiting for what follows.
  after_cr_ = end != std::string::npos && pending_[end] == '\r';
  pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
  return Status::kLine;
}

}  // namespace tarnwhistle
