// How builders and handlers reach the parts of a window: panes by their names, and entries and
// controls by their labels. Asking for a part that the window's tables don't have is a bug, and
// throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hostif/services/windows.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {

// Panes and fields.

/// What the `name` of a field is made from its label.
constexpr int entry_name(Label label) { return static_cast<int>(label); }
constexpr int caption_name(Label label) { return -entry_name(label); }

/// The first pane of that name.
Pane& pane(const Window& window, PaneName name);

/// The entry that stands beside a label, or the shown text that the label names.
Field& entry(const Window& window, Label label);

/// The field that shows a label.
Field& caption(const Window& window, Label label);

/// What was typed into an entry: its text without the blanks and underscores at its end and the
/// underscores at its start. Blanks at its start are kept.
std::string entry_text(const Field& field);

/// The same without blanks at its start.
std::string entry_word(const Field& field);

inline std::string entry_text(const Window& window, Label label) {
  return entry_text(entry(window, label));
}
inline std::string entry_word(const Window& window, Label label) {
  return entry_word(entry(window, label));
}

/// The number in an entry, without its fraction; none when it is empty or holds something else.
std::optional<int> entry_number(const Window& window, Label label);

/// Writes an entry, from its left. This does not count as the user's change.
void set_entry(const Window& window, Label label, std::string_view text);
void set_entry(const Window& window, Label label, int number);

/// Whether an entry holds the text of a label, in any case, as a pick list leaves it.
bool entry_holds(const Window& window, Label label, Label choice);

// Check boxes, and the one group of radio buttons that a window may have.

bool is_checked(const Window& window, Label label);
void set_checked(const Window& window, Label label, bool on);

/// The label of the chosen radio button; `Label::none` while none is chosen.
Label choice(const Window& window);
void set_choice(const Window& window, Label label);

/// The same by the buttons' numbers, from 1; 0 is none.
int choice_number(const Window& window);
void set_choice_number(const Window& window, int number);

// Setting a window up.

/// Puts the cursor on the entry, check box or radio button of a label, or at the start of a pane.
/// Without this it starts on the first thing that takes input.
void focus(const Window& window, Label label);
void focus(const Window& window, PaneName name);

/// Gives the window another title than its tables do.
void set_title(const Window& window, Msg title);

/// Has a routine mark the lines of every pane of that name.
void set_pane_mark(Window& window, PaneName name, PaneMark* mark);

enum class Menu { report, list, compute, layout };

/// Attaches the standard menus of that kind, or those that the user's profile names instead.
void attach_menu(const Window& window, Menu menu);

/// Places a window in the frame, at the dialog row and in the size that it has in the tables or
/// with the given height.
void place_dialog(const Window& window);
void place_dialog(const Window& window, int rows);

}  // namespace vyx::winmod
