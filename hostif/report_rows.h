// The main module's records of columns and crossings, as far as the column stacks use them.
#pragma once

#include <cstdint>
#include <limits>

#include "hostif/fields.h"

namespace vyx {

/// In a data row: a number that has no value at all, as against a missing one.
inline constexpr double kEmptyCell = std::numeric_limits<double>::lowest();

enum class CellKind : char { number = 1, text = 2, class_text = 5, computed = 'C' };

/// Where one report column has its value in a data row: a double, or `length` characters.
struct ColumnRecord {
  ColumnRecord* next = nullptr;
  ColumnRecord* previous = nullptr;
  std::int16_t number = 0;
  CellKind kind = CellKind::number;
  std::int32_t offset = 0;
  std::int32_t length = 0;

  bool holds_text() const { return kind == CellKind::text || kind == CellKind::class_text; }
};

/// How far a traversal has come through the values of the ACROSS columns of some stacks.
struct CrossNode {
  CrossNode* next = nullptr;
  std::int32_t index = 0;
  std::int64_t* positions = nullptr;  // values used so far, by the column's class index
  Flag16 tracking;
  std::int64_t carry = 0;
  Flag16 pending;
  Flag16 load_mark;
  Flag16 suppressed;
  std::int64_t first_width = 0;
  std::int32_t second_width = 0;
  const std::uint8_t* markers = nullptr;

  /// The record that many links further on, or null.
  CrossNode* after(int links) {
    CrossNode* node = this;
    while (node && links-- > 0) node = node->next;
    return node;
  }
};

/// Says whether suppressed cross nodes are passed over.
struct SuppressionCheck {
  std::int32_t on = 0;
};

/// Holds the cross node that was used last.
struct CrossNodeHolder {
  void* reserved = nullptr;
  CrossNode* node = nullptr;
};

}  // namespace vyx
