#ifndef TARNWHISTLE_PLATFORM_OUTPUT_BUFFER_H_
#define TARNWHISTLE_PLATFORM_OUTPUT_BUFFER_H_

#include <functional>
#include <string>
#include <string_view>

namespace tarnwhistle {

// Output collected in memory and written to a descriptor in blocks, so that
// a screen update or a stretch of transcript costs one write, not one per
// console call. The owner decides when to flush; full() says when enough is
// waiting that it should not wait longer.
//
// A write that fails is reported by the flush that tried it, once; from then
// on output is dropped, so what follows (the exit procedure) cannot fail
// again.
class OutputBuffer {
 public:
  static constexpr size_t kBlockSize = 64 * 1024;

  // Called when a signal interrupts a write. It may throw (a user break),
  // leaving the unwritten bytes pending; it returns false to give up and
  // drop them (nobody will read them in time).
  using Interrupted = std::function<bool()>;

  OutputBuffer(int fd, Interrupted interrupted);

  void Add(std::string_view bytes) { pending_ += bytes; }
  bool full() const { return pending_.size() > kBlockSize; }

  // Writes out every pending byte. False when the write failed now, with
  // the failure's errno in error().
  bool Flush();
  // Drops what is pending: nobody can read it any more.
  void Discard() { pending_.clear(); }
  // Writes what the descriptor takes without waiting and drops the rest:
  // nobody may be reading, but a file or a pipe with room still takes it.
  // A failure only drops the rest too.
  void WriteWhatFitsAndDiscard();

  bool failed() const { return failed_; }
  int error() const { return error_; }

 private:
  bool WriteOut();

  int fd_;
  Interrupted interrupted_;
  std::string pending_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_PLATFORM_OUTPUT_BUFFER_H_
