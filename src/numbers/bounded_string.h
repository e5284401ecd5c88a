#ifndef TARNWHISTLE_NUMBERS_BOUNDED_STRING_H_
#define TARNWHISTLE_NUMBERS_BOUNDED_STRING_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnwhistle {

// A character string of at most `Capacity` characters (at most 255), held in
// place with its length so that records holding one copy without
// allocating. A longer value assigned to it is cut to the capacity.
template <size_t Capacity>
class BoundedString {
  static_assert(Capacity >= 1 && Capacity <= 255);

 public:
  static constexpr size_t kCapacity = Capacity;

  constexpr BoundedString() = default;
  constexpr BoundedString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design

  constexpr BoundedString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  constexpr void Assign(std::string_view text) {
    length_ = static_cast<uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.data(), length_, chars_);
  }

  // Appends what fits; the rest is cut.
  constexpr void Append(std::string_view text) {
    const size_t room = Capacity - length_;
    const size_t n = std::min(room, text.size());
    std::copy_n(text.data(), n, chars_ + length_);
    length_ = static_cast<uint8_t>(length_ + n);
  }

  constexpr std::string_view view() const { return {chars_, length_}; }
  std::string str() const { return std::string(view()); }
  constexpr size_t size() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr char operator[](size_t index) const { return chars_[index]; }

  friend constexpr bool operator==(const BoundedString& a, const BoundedString& b) {
    return a.view() == b.view();
  }
  friend constexpr bool operator==(const BoundedString& a, std::string_view b) {
    return a.view() == b;
  }

 private:
  char chars_[Capacity] = {};
  uint8_t length_ = 0;
};

// The equation text, the compiler's message and the other long texts.
using LongString = BoundedString<255>;

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_BOUNDED_STRING_H_
