// Message references and their inserts. The texts are the host's; hostif/messages/ lists them.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

namespace vyx {

constexpr std::int32_t message_reference(int table, int number) { return table << 16 | number; }

/// A text of the message catalog, by table and number.
enum class Msg : std::int32_t {
#define MESSAGE(name, table, number, severity, text) name = message_reference(table, number),
#include "hostif/messages/all.def"
#undef MESSAGE
};

/// What stands in for a "{}" of a message. It is data: nothing in it is ever interpreted.
using Insert = std::variant<std::string_view, std::int64_t, double>;
using Inserts = std::span<const Insert>;

template <class T>
Insert to_insert(const T& value) {
  if constexpr (std::convertible_to<T, std::string_view>)
    return std::string_view{value};
  else if constexpr (std::floating_point<T>)
    return double{value};
  else
    return static_cast<std::int64_t>(value);
}

template <class... T>
std::array<Insert, sizeof...(T)> inserts(const T&... values) {
  return {to_insert(values)...};
}

}  // namespace vyx
