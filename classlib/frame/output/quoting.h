// Quoting texts for the host's macro language and as name literals. The class library exports this.
#pragma once

#include <cstdint>
#include <span>

namespace vyx::classlib {

enum class QuoteMode : std::int32_t { macro_text = 1, text = 2, name_literal = 3 };

/// Room that is enough for quoting a text of that length in any mode.
constexpr std::size_t room_for_quoting(std::size_t length) {
  return 2 * length + sizeof "%nrstr(\"\")";
}

/// Quotes the first `length` characters of `room` in place, or only the first `inner_length` of
/// them when that is not 0. Answers the new length, or -1, with nothing changed, when the result
/// would not fit.
extern "C" int quote_me(std::span<char> room, int length, QuoteMode mode, int inner_length);

}  // namespace vyx::classlib
