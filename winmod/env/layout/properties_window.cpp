// Builds PROPERTIES, which shows where the selected element of a LINE statement stands on its line
// and, unless it is a text, its format.
#include <string>

#include "winmod/commands/list_commands.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kShownName = 16;
constexpr std::size_t kPositionWidth = 8;
constexpr std::size_t kFormatWidth = 16;

/// A text that is too long for its field ends in "...".
std::string shortened(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string{text};
  return std::string{text.substr(0, width - 3)} + "...";
}

void show_element(const Window& window, const LineElement& element) {
  Field& shown = entry(window, Label::element);
  const std::size_t width = static_cast<std::size_t>(shown.width());
  shown.set_centred(element.kind == ElementKind::string
                        ? shortened(element.string(), width)
                        : std::string{element.name.whole().substr(0, kShownName)});
}

void show_position(const Window& window, const LineElement& element) {
  const LineElement* control = element.previous;
  const bool placed = control && control->is_pointer_control();
  set_choice_number(window, placed && control->kind == ElementKind::position ? 2 : 1);
  Field& position = entry(window, Label::position_value);
  position.fill(' ');
  if (!placed) return;
  if (control->position > 0) {
    set_entry(window, Label::position_value, control->position);
  } else if (control->name.whole().front() != ' ') {
    set_entry(window, Label::position_value, control->name.whole().substr(0, kPositionWidth));
  }
}

/// A text has no format: the entry is blank and takes nothing.
void show_format(const Window& window, const LineElement& element) {
  Field& format = entry(window, Label::shown_format);
  if (element.kind == ElementKind::string) {
    caption(window, Label::shown_format).fill(' ');
    format.fill(' ');
    format.kind = FieldKind::label;
    return;
  }
  if (element.format.whole().front() == ' ') return;
  format.fill(' ');
  set_entry(window, Label::shown_format, element.format.whole().substr(0, kFormatWidth));
}

}  // namespace

/// The builder of PROPERTIES.
NextWindow getbrkl(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtbrkl, cmdcls));
  const LayoutView* view = layout_view();
  if (const LineElement* element = view ? view->selected_element() : nullptr) {
    show_element(window, *element);
    show_position(window, *element);
    show_format(window, *element);
  }
  focus(window, Label::position_value);
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
