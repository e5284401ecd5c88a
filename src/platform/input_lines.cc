#include "platform/input_lines.h"

namespace tarnwhistle {
namespace {

std::string Typed(std::string_view raw) {
  std::string line;
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) line += c;
  }
  return line;
}

}  // namespace

InputLines::Status InputLines::Next(std::string& line) {
  const size_t end = pending_.find('\n');
  std::string_view raw(pending_);
  if (end != std::string::npos) {
    raw = raw.substr(0, end);
  } else if (raw.size() > kCapacity + 1) {
    // Too long whatever follows (one more byte could be the CR of CR LF);
    // said now, so a line without end cannot fill the memory.
    return Status::kTooLong;
  } else if (!ended_) {
    return Status::kNeedMore;
  } else if (raw.empty()) {
    return Status::kEnded;
  }
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  if (raw.size() > kCapacity) return Status::kTooLong;
  line = Typed(raw);
  pending_.erase(0, end == std::string::npos ? pending_.size() : end + 1);
  return Status::kLine;
}

}  // namespace tarnwhistle
