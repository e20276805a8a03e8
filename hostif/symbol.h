// A symbol of the statement compiler: a variable, an array, a label or a constant.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/fields.h"

namespace vyx {

/// A variable is `unknown` until its use tells.
enum class SymbolType : std::int32_t { unknown, numeric, character, label };

/// The type of a symbol that holds a value of that type.
constexpr SymbolType symbol_type_of(ValueType type) {
  switch (type) {
    case ValueType::numeric: return SymbolType::numeric;
    case ValueType::character: return SymbolType::character;
    case ValueType::unknown: break;
  }
  return SymbolType::unknown;
}

/// The sets of names in which a symbol is entered and looked up. One name may be in each.
enum class SymbolMask : std::uint32_t { variables = 0x3C7E1, others = 0x80E, labels = 0x1000 };

/// The class word of a report variable and of a label.
inline constexpr std::uint32_t kReportClass = 1;

/// The bits of a symbol's flag word.
enum SymbolFlag : std::uint32_t {
  kDefined = 0x01,   // something gives it a value
  kRetained = 0x02,  // keeps its value when a new snapshot buffer is made
  kKept = 0x04,      // gets a value cell even when no statement mentions it
  kBlockNumber = 0x10,
  kEntryPoint = 0x40,
  kNoSnapshot = 0x80,
  kSeen = 0x100,  // a statement mentions it
  kHasFormat = 0x10000,
  kHasInformat = 0x20000,
  kHasLabel = 0x40000,
};

/// The flags of a variable whose value the report supplies.
inline constexpr std::uint32_t kReportFlags = kDefined | kRetained | kKept | kNoSnapshot;

struct SymbolFormat {
  Padded<kNameLength> name;
  std::int16_t width = -1;
  std::int16_t decimals = -1;
};

struct SymbolAttributes {
  std::string_view label;
  SymbolFormat format;
  std::int64_t justification = 0;  // 0 left, 1 right
  SymbolFormat informat;
};

/// It lasts as long as its workspace, and so does its value cell, which never moves.
struct Symbol {
  Symbol* next = nullptr;  // in the order of entry
  std::string_view name;   // as it was first spelled
  std::uint32_t class_word = 0;
  std::uint32_t flags = 0;
  SymbolType type = SymbolType::unknown;
  std::int32_t length = 0;
  void* value = nullptr;  // the value cell; null until the program is bound
  SymbolAttributes* attributes = nullptr;

  bool is_numeric() const { return type == SymbolType::numeric; }
  bool is_character() const { return type == SymbolType::character; }

  // The value cell by type. A text is padded with blanks.
  double& number() const { return *static_cast<double*>(value); }
  std::span<char> text_area() const {
    return {static_cast<char*>(value), static_cast<std::size_t>(length)};
  }
  std::string_view text() const { return {text_area().data(), text_area().size()}; }
};

}  // namespace vyx
