// The edit handler of PROPERTIES: the pointer control that places an element of a LINE statement,
// and the element's format.
#include <cmath>
#include <limits>
#include <string>

#include "hostif/ascii.h"
#include "hostif/services/formats.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/layout.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// The choice that choice_number reads from the window. place treats whatever is not kRelative as
// absolute, so kNone has to be dealt with before it is called.
enum Choice { kNone = 0, kRelative = 1, kAbsolute = 2 };

/// An entry without the blanks and underscores at either end.
std::string stripped(const Window& window, Label label) {
  std::string text = entry_word(window, label);
  // Blanks and underscores inside the text survive: "DOLLAR8.2__" has its last kept character at
  // index 8 and becomes "DOLLAR8.2".
  const std::size_t last = text.find_last_not_of(" _");
  return last == std::string::npos ? std::string{} : text.substr(0, last + 1);
}

/// A new pointer control, linked in before the element. An element that no LINE statement holds
/// yet has no owner to learn of it.
Result<LineElement*> new_pointer_control(LineElement& element) {
  LineElement* control = TRY(report_data().state_pool->make<LineElement>());
  control->next = &element;
  control->previous = element.previous;
  control->line = element.line;
  // With no element before it, the control becomes the head of the line's list, so the line must
  // point to it.
  if (element.previous) {
    element.previous->next = control;
  } else if (element.line) {
    element.line->elements = control;
  }
  // This comes last because the steps above still need the old neighbour.
  element.previous = control;
  return control;
}

// A usable number becomes a fixed position and clears the name; other text is kept in upper case
// as a name, with position 0. Fractions are cut off, so 12.7 is stored as 12.
void place(LineElement& control, int choice, std::string_view text) {
  control.kind = choice == kRelative ? ElementKind::offset : ElementKind::position;
  constexpr double kLargest = std::numeric_limits<std::int32_t>::max();
  const Result<double> number = xfxin(text);
  // The range is tested before the cast, since converting a double that does not fit an int is
  // undefined.
  if (number.status == Status::ok && !is_missing(*number) && std::abs(*number) <= kLargest) {
    control.name = {};
    control.position = static_cast<int>(*number);
  } else {
    control.name = std::string_view{upper_case(text)};
    control.position = 0;
  }
}

Status apply_position(const Window& window, LineElement& element) {
  const std::string text = stripped(window, Label::position_value);
  const int choice = choice_number(window);
  // An element's pointer control, if it has one, is its direct neighbour in the list.
  LineElement* control = element.previous;
  if (control && control->is_pointer_control()) {
    if (text.empty() || choice == kNone) {
      // The control stays linked and is only made inert, so the neighbours' pointers need no
      // repair.
      control->kind = ElementKind::inert;
      return Status::ok;
    }
  } else {
    if (text.empty() || choice == kNone) return Status::ok;
    control = TRY(new_pointer_control(element));
  }
  place(*control, choice, text);
  return Status::ok;
}

// Clears the numbers derived from a format but not its text, which apply_format empties itself
// when the entry is blank.
void drop_format(LineElement& element) {
  element.width = element.decimals = 0;
  element.format_reference = 0;
}

void apply_format(const Window& window, LineElement& element) {
  if (element.kind == ElementKind::string) return;
  const std::string text = stripped(window, Label::shown_format);
  const std::string_view name = element.name.view();
  if (text.empty()) {
    element.format = {};
    element.format_length = 0;
    return drop_format(element);
  }
  // A format needs its period: "DOLLAR8" is turned down here without being looked up.
  if (text.find('.') == std::string::npos) {
    log_error(Msg::format_not_found, text, name);
    return drop_format(element);
  }
  FormatParts parts = zspltfm(text);
  parts.name = upper_case(parts.name);
  // Only the name used for the lookup is completed to "$F"; the element stores the text as typed.
  if (parts.name == "$") parts.name += 'F';
  const Result<FormatInfo> found = xfrname(parts.name, FormatKind::format);
  if (failed(found)) {
    log_error(Msg::format_not_found, text, name);
    return drop_format(element);
  }
  const bool wants_text =
      element.kind == ElementKind::character || element.kind == ElementKind::varying;
  // Returns before anything is assigned, so the element keeps its earlier format, width and
  // decimals.
  if (wants_text && !parts.name.starts_with('$'))
    return log_error(Msg::numeric_format_for_text, name);
  element.format = std::string_view{text};
  element.format_length = static_cast<int>(text.size());
  element.format_reference = (*found).reference;
  element.width = parts.width != FormatParts::kNotGiven ? parts.width : (*found).default_width;
  element.decimals =
      parts.decimals != FormatParts::kNotGiven ? parts.decimals : (*found).default_decimals;
}

}  // namespace

/// The edit handler of PROPERTIES.
NextWindow edtbrkl(Window& window, HandlerContext) {
  if (window.code != Command::end) return &window;
  const LayoutView* view = layout_view();
  LineElement* element = view ? view->selected_element() : nullptr;
  if (!element) return &window;
  // A failure here returns before the format is touched.
  TRY(apply_position(window, *element));
  apply_format(window, *element);
  return &window;
}

}  // namespace vyx::winmod
