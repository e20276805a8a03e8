// The functions that expressions may call. Positions and lengths in texts count characters.
#pragma once

#include <optional>

#include "host/compiler/code.h"

namespace vyx::host {

using Arguments = std::span<Operand* const>;

/// What went wrong, if anything did. The result is then missing.
using Outcome = std::optional<Condition>;

struct Function {
  /// As a user writes it: "ROUND(number[, unit])". It begins with the name.
  std::string_view usage;
  /// A letter for each argument: n a number, t a text, ? either. Those after "|" may be left out,
  /// and "*" repeats the one before it.
  std::string_view parameters;
  SymbolType result;  // a text is at most as long as the first argument
  Outcome (*routine)(Arguments, Cell& result);

  bool accepts(std::size_t count) const;
  SymbolType parameter(std::size_t position) const;
};

/// The number of the function of that name, which is in upper case.
std::optional<std::uint16_t> find_function(std::string_view name);
const Function& function(std::uint16_t number);

// What is written like a function but has a grammar of its own.

/// SUBSTR as a target. `extent` is the position and perhaps the length.
Outcome store_substring(std::span<char> field, Arguments extent, std::string_view text,
                        std::string& scratch);
void put(const Operand& value, const Conversion& format, Cell& result);
Outcome input(std::string_view text, const Conversion& informat, Operand& result);

}  // namespace vyx::host
