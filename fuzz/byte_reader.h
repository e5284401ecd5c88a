#ifndef TARNWHISTLE_FUZZ_BYTE_READER_H_
#define TARNWHISTLE_FUZZ_BYTE_READER_H_

#include <cstddef>
#include <cstdint>

namespace tarnwhistle {

// A fuzzer's input, read front to back; past the end it gives zeros, so a
// short input still makes a whole case.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return at_ >= size_; }
  uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
  int8_t NextSigned() { return static_cast<int8_t>(Next()); }
  int16_t Next16() { return static_cast<int16_t>(Next() << 8 | Next()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_FUZZ_BYTE_READER_H_
