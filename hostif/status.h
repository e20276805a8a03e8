// Status codes, values that come with a status, and TRY, which passes failures upwards.
#pragma once

#include <cstdint>
#include <utility>

#include "hostif/invariant.h"

namespace vyx {

/// Zero is success and "yes", a positive value "no" or a soft end, a negative value an error.
enum class [[nodiscard]] Status : std::int32_t{
#define STATUS(name, value, text) name = static_cast<std::int32_t>(value),
#include "hostif/statuses.def"
#undef STATUS
};

constexpr bool failed(Status status) { return static_cast<std::int32_t>(status) < 0; }

/// A host status without the bits that only say where it arose; compare this, not the status.
constexpr Status masked(Status status) {
  return static_cast<Status>(static_cast<std::uint32_t>(status) & 0x803FFFFF);
}

/// A value with the status of the call that produced it. After a failure the value is empty.
template <class T>
struct [[nodiscard]] Result {
  Result(T answer) : value(std::move(answer)) {}
  Result(Status outcome) : status(outcome) {}
  Result(Status outcome, T answer) : status(outcome), value(std::move(answer)) {}

  /// The value of a result that has not failed. Taking it from a failed one is a fault: pass the
  /// status on with TRY, look at it first, or say with `ignore_failure` that it is dropped.
  const T& operator*() const& {
    VYX_INVARIANT(!failed(status), "the value of a failed result is not taken");
    return value;
  }
  T operator*() && {
    VYX_INVARIANT(!failed(status), "the value of a failed result is not taken");
    return std::move(value);
  }

  /// The value, which is empty after a failure, for a caller to whom an empty value says enough;
  /// the status is dropped on purpose.
  const T& ignore_failure() const& { return value; }
  T ignore_failure() && { return std::move(value); }

  Status status = Status::ok;
  T value{};
};

template <class T>
constexpr bool failed(const Result<T>& result) {
  return failed(result.status);
}

/// Says that a status is dropped on purpose.
template <class T>
constexpr void ignore(const T&) {}

namespace detail {
constexpr Status status_of(Status status) { return status; }
template <class T>
constexpr Status status_of(const Result<T>& result) {
  return result.status;
}
constexpr void unwrap(Status) {}
template <class T>
constexpr T unwrap(Result<T>& result) {
  return std::move(result.value);
}
}  // namespace detail

}  // namespace vyx

/// Returns a negative status from the enclosing function; otherwise yields a Result's value.
#define TRY(...) VYX_TRY_NUMBERED(__COUNTER__, __VA_ARGS__)
#define VYX_TRY_NUMBERED(number, ...) VYX_TRY_AS(VYX_TRY_NAME(number), __VA_ARGS__)
#define VYX_TRY_NAME(number) tried_##number
#define VYX_TRY_AS(tried, ...)                                        \
  ({                                                                  \
    auto tried = (__VA_ARGS__);                                       \
    if (::vyx::failed(tried)) return ::vyx::detail::status_of(tried); \
    ::vyx::detail::unwrap(tried);                                     \
  })
