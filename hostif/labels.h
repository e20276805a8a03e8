// The labels of the windows. A label also names the entry or the control that it stands beside.
#pragma once

#include <cstdint>

#include "hostif/messages.h"

namespace vyx {

#define LABEL(name, slot, text) SHARED_LABEL(name, slot, label_##name)
#define MOVED_LABEL(name, slot, number, text) SHARED_LABEL(name, slot, label_##name)

/// The values are the slots of the label table.
enum class Label : std::int16_t {
  none = 0,
#define SHARED_LABEL(name, slot, message) name = slot,
#include "hostif/messages/labels.def"
#undef SHARED_LABEL
};
inline constexpr int kLabels = 267;

/// The message that holds a label's text.
constexpr Msg message_of(Label label) {
  switch (label) {
#define SHARED_LABEL(name, slot, message) \
  case Label::name:                       \
    return Msg::message;
#include "hostif/messages/labels.def"
#undef SHARED_LABEL
    case Label::none: break;
  }
  return {};
}

#undef LABEL
#undef MOVED_LABEL

}  // namespace vyx
