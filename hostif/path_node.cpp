// Filling a path node, which is the same for one that the host makes and one that is used again.
#include <algorithm>

#include "hostif/services/output_delivery.h"

namespace vyx {

// Appends a node to a doubly linked path and marks whether its name needs quotes: `total_1` does
// not, `1total` does.
bool needs_quotes(std::string_view element) {
  constexpr unsigned kLetter = kUpperLetter | kLowerLetter;
  const auto is_of = [](unsigned classes, unsigned char c) {
    return c == '_' || ((*control_block().character_classes)[c] & classes);
  };
  return element.empty() || !is_of(kLetter, element.front()) ||
         !std::ranges::all_of(element, [&](char c) { return is_of(kLetter | kDigit, c); });
}

Status PathNode::become_last(PathNode*& path, std::string_view element, int number,
                             std::uint32_t options) {
  element = trimmed(element);
  // Checked before anything changes, so a refused name leaves both node and path as they were.
  if (element.empty() || element.size() > name_area.size()) return Status::bad_path_name;
  // Must precede the reset below, which would lose the only pointer held here.
  pool->free(extra_text);
  *this = {.capacity = capacity,
           .previous = path,
           .first = path ? path->first : this,
           .pool = pool,
           .sequence = number,
           .flags = options,
           .depth = static_cast<std::uint16_t>(path ? path->depth + 1 : 1),
           .needs_quotes = vyx::needs_quotes(element)};
  // The reset has already overwritten `name_area`, so `element` must not view this node's old
  // name.
  name_length = static_cast<std::int32_t>(element.copy(name_area.data(), name_area.size()));
  // Links the old tail while `path` still points to it.
  if (path) path->next = this;
  path = this;
  return Status::ok;
}

}  // namespace vyx
