// What the main module knows of one class column while it summarizes the data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostif/codes.h"
#include "hostif/fields.h"

namespace vyx {

/// The records form an array that is indexed by the columns' id numbers.
struct ClassVariable {
  void* spare_1 = nullptr;
  std::int16_t width = 0;  // of the formatted values
  std::int16_t spare_2 = 0;
  Order order = Order::formatted;
  std::int64_t value_count = 0;
  std::int64_t format = 0;  // the format reference plus the decimals; 0 for none
  void* spare_3[5] = {};
  Flag16 descending;
  std::int16_t spare_4[9] = {};
  Flag16 preloadfmt;
  Flag16 exclusive;
  Flag16 missing;
  Flag16 mlf;
  Flag32 weight_given;
};
static_assert(offsetof(ClassVariable, width) == 8 && offsetof(ClassVariable, order) == 12);
static_assert(offsetof(ClassVariable, value_count) == 16 && offsetof(ClassVariable, format) == 24);
static_assert(offsetof(ClassVariable, descending) == 72);
static_assert(offsetof(ClassVariable, preloadfmt) == 92);
static_assert(offsetof(ClassVariable, weight_given) == 100 && sizeof(ClassVariable) == 104);

}  // namespace vyx
