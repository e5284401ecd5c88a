#include "terminal/input_lines.h"

#include <algorithm>

#include "numbers/characters.h"

namespace tarnwhistle {

void InputLines::Add(std::string_view bytes) {
  pending_.erase(0, start_);
  start_ = 0;
  pending_ += bytes;
}

InputLines::Status InputLines::Next(std::string& line) {
  if (after_cr_ && start_ < pending_.size()) {
    if (pending_[start_] == '\n') ++start_;
    after_cr_ = false;
  }
  std::string_view raw = std::string_view(pending_).substr(start_);
  // A plain loop: find_first_of searches its set once for every character.
  const auto line_end = std::find_if(raw.begin(), raw.end(), [](char c) {
    return c == '\r' || c == '\n';
  });
  const size_t end = line_end == raw.end() ? std::string_view::npos
                                           : static_cast<size_t>(line_end - raw.begin());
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
  after_cr_ = end != std::string::npos && pending_[start_ + end] == '\r';
  start_ = end == std::string::npos ? pending_.size() : start_ + end + 1;
  return Status::kLine;
}

}  // namespace tarnwhistle
