#include "platform/output_buffer.h"

#include <cerrno>
#include <utility>

#include "platform/write_all.h"

namespace tarnwhistle {

OutputBuffer::OutputBuffer(int fd, Interrupted interrupted)
    : fd_(fd), interrupted_(std::move(interrupted)) {
  pending_.reserve(2 * kBlockSize);
}

bool OutputBuffer::Flush() {
  if (failed_) pending_.clear();
  if (pending_.empty()) return true;
  if (WriteOut()) return true;
  failed_ = true;
  pending_.clear();
  return false;
}

void OutputBuffer::WriteWhatFitsAndDiscard() {
  std::string_view rest(pending_);
  if (!failed_) WriteWhatFits(fd_, rest);
  pending_.clear();
}

// The written bytes leave the buffer as they go, so that an interruption
// that throws keeps exactly the rest.
bool OutputBuffer::WriteOut() {
  for (;;) {
    std::string_view rest(pending_);
    const int error = WriteAll(fd_, rest);
    pending_.erase(0, pending_.size() - rest.size());
    if (error == 0) return true;
    if (error != EINTR) {
      error_ = error;
      return false;
    }
    if (!interrupted_()) {
      pending_.clear();
      return true;
    }
  }
}

}  // namespace tarnwhistle
