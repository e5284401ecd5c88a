#ifndef TARNWHISTLE_NUMBERS_RESULT_H_
#define TARNWHISTLE_NUMBERS_RESULT_H_

#include <cassert>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace tarnwhistle {

// The one way a step that can fail says so: it returns a Result, which
// holds either its value or what failed (by default one line for the
// user, in a few words). A failure is made with `return Failure(why);`, a
// success by returning the value (or Ok() where there is none).
// std::optional stays for what may be absent; a failure is never an empty
// optional, an empty string or a false. Run-time errors are no Result:
// they are exceptions that only the top level catches.
template <typename Error>
struct Failure {
  explicit Failure(Error why) : error(std::move(why)) {}
  Error error;
};
template <typename Error>
Failure(Error) -> Failure<Error>;
Failure(const char*) -> Failure<std::string>;

// The success of a Result<void>: `return Ok();`.
struct Ok {};

// A view error made from a text that the failure owns would dangle
// (Failure("words") owns its text; a view needs Failure(kWords) or a
// std::string_view of a text that outlives it).
template <typename Error, typename E>
inline constexpr bool ViewOfDyingText =
    std::is_same_v<Error, std::string_view> && std::is_same_v<E, std::string>;

template <typename T, typename Error = std::string>
class [[nodiscard]] Result {
 public:
  Result(const T& value) : state_(std::in_place_index<0>, value) {}  // NOLINT: implicit
  Result(T&& value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  template <typename E>
  Result(Failure<E> failure)  // NOLINT: implicit, as std::unexpected
      : state_(std::in_place_index<1>, std::move(failure.error)) {
    static_assert(!ViewOfDyingText<Error, E>, "the error would view a text that dies here");
  }

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& {
    assert(ok());
    return std::get<0>(state_);
  }
  T& value() & {
    assert(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    assert(ok());
    return std::get<0>(std::move(state_));
  }
  const T& operator*() const& { return value(); }
  T& operator*() & { return value(); }
  const T* operator->() const { return &value(); }
  T* operator->() { return &value(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  // By index, so that a value and an error of one type stay apart.
  std::variant<T, Error> state_;
};

// Done, or what failed.
template <typename Error>
class [[nodiscard]] Result<void, Error> {
 public:
  Result(Ok /*done*/) {}  // NOLINT: implicit
  template <typename E>
  Result(Failure<E> failure)  // NOLINT: implicit, as std::unexpected
      : state_(std::in_place_index<1>, std::move(failure.error)) {
    static_assert(!ViewOfDyingText<Error, E>, "the error would view a text that dies here");
  }

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const Error& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

 private:
  std::variant<std::monostate, Error> state_;
};

}  // namespace tarnwhistle

#endif  // TARNWHISTLE_NUMBERS_RESULT_H_
