// Report boxes: the rectangles of a shown page that belong to a column, header or break line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostif/codes.h"
#include "hostif/object.h"

namespace vyx {

struct LineElement;

/// What separates a piece of header text from the next piece when the text is put together again.
enum class Join : std::int16_t { nothing = 0, split_character = 1, blank = 2 };

struct BoxOwner {
  std::int32_t width = 0;
  const char* command = nullptr;  // run by the box command
  void* reserved[3] = {};
  LineElement* element = nullptr;  // in REPORT LAYOUT, what a line box stands for
  Object object;                   // a header or a break line; either knows its column as `owner`
  std::int16_t text_offset = -1;   // of this piece within the header text; negative for none
  Join join = Join::nothing;
};
static_assert(offsetof(BoxOwner, object) == 48);

struct ReportBox {
  ReportBox* next = nullptr;
  std::int32_t row = 0;
  std::int32_t column = 0;
  std::int32_t end_row = 0;
  std::int32_t end_column = 0;
  Colour colour = Colour::none;
  Flag16 dependent;  // a header lists the box, and clears `owner` when it is deleted
  BoxOwner* owner = nullptr;
};
static_assert(offsetof(ReportBox, owner) == 32);

}  // namespace vyx
