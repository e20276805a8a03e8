// Small field types for records with a fixed layout: texts that cannot overrun, and flags.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace vyx {

/// The text without its trailing blanks.
constexpr std::string_view trimmed(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

/// N characters, padded with blanks. A longer text is cut.
template <std::size_t N>
struct Padded {
  constexpr Padded(std::string_view text = {}) {
    chars.fill(' ');
    text.copy(chars.data(), N);
  }
  constexpr Padded(const char* text) : Padded(std::string_view{text}) {}

  constexpr std::string_view whole() const { return {chars.data(), N}; }

  /// The text without its padding. A field that was only zero-filled is empty too.
  constexpr std::string_view view() const { return trimmed(whole().substr(0, whole().find('\0'))); }
  constexpr bool empty() const { return view().empty(); }
  constexpr bool operator==(const Padded&) const = default;

  std::array<char, N> chars;
};

/// A 16-bit length and N characters, padded with blanks. A longer text is cut.
template <std::size_t N>
struct Counted {
  constexpr Counted(std::string_view text = {})
      : length(static_cast<std::int16_t>(std::min(text.size(), N))), field(text) {}
  constexpr Counted(const char* text) : Counted(std::string_view{text}) {}

  constexpr std::string_view view() const { return field.whole().substr(0, length); }
  constexpr bool empty() const { return length == 0; }

  std::int16_t length;
  Padded<N> field;
};

using LibraryName = Padded<8>;
using MemberName = Counted<32>;  // of a catalog, an entry or a data set

struct CatalogName {
  LibraryName library;
  MemberName catalog;
};

/// A yes or no that is stored as an integer of a given width.
template <class Integer>
struct Switch {
  constexpr Switch(bool on = false) : value(on) {}
  constexpr operator bool() const { return value != 0; }

  Integer value;
};
using Flag16 = Switch<std::int16_t>;
using Flag32 = Switch<std::int32_t>;

/// A 16-bit flag that travels in the count of an argument item, not in its value.
struct CountFlag {
  constexpr CountFlag(bool on = false) : value(on) {}
  constexpr operator bool() const { return value != 0; }

  std::int16_t value;
};

}  // namespace vyx
