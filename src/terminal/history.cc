/*
 * Add screens a line through IsTypedLine, then drops the oldest entry of a full history before
 * appending, which moves every remaining index down by one.
 */
#include "terminal/history.h"

#include "interface/utf8.h"

namespace tarnwhistle {

bool History::Add(std::string_view line) {
  if (line.empty() || !IsTypedLine(line)) return false;
  if (!lines_.empty() && lines_.back() == line) return false;
  if (lines_.size() == kLines) lines_.pop_front();
  lines_.emplace_back(line);
  return true;
}

bool IsTypedLine(std::string_view line) {
  if (line.size() > Console::kLineCapacity) return false;
  for (size_t k = 0; k < line.size();) {
    const auto lead = static_cast<unsigned char>(line[k]);
    const size_t length = Utf8Length(lead);
    // Testing `k + length` first refuses a character cut short at the end, so the loop below stays
    // inside the line.
    if (length == 0 || lead < 0x20 || lead == 0x7F || k + length > line.size()) return false;
    for (size_t c = 1; c < length; ++c) {
      if (!IsUtf8Continuation(static_cast<unsigned char>(line[k + c]))) return false;
    }
    k += length;
  }
  return true;
}

}  // namespace tarnwhistle
