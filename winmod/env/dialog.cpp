// Finding and using the parts of a window.
#include "winmod/env/dialog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "classlib/frame/text.h"
#include "hostif/display_text.h"
#include "hostif/services/formats.h"
#include "hostif/services/kernel.h"
#include "hostif/services/libraries.h"

namespace vyx::winmod {
namespace {

// Turns pane names and labels into the panes, fields and toggles of a window by searching its
// lists from the front on every call, so nothing is cached here. Entries and captions share one
// search, and the check boxes and the radio box share another. Readers and writers then work
// directly on the part found, so the host window holds the only state. Except in `focus`, which
// tries a toggle when there is no such entry, a failed search ends here in a throw.
[[noreturn]] void lacks(const Window& window, std::string_view part) {
  throw std::logic_error("the window " + window.host->title + " has no " + std::string{part});
}

struct FieldInPane {
  Pane* pane = nullptr;
  Field* field = nullptr;
};

// The first match in pane order wins. A label's entry and caption cannot be confused, since their
// names differ in sign: 5 and -5. Null pointers for no match leave it to the caller whether that
// is an error.
FieldInPane find_field(const Window& window, int name) {
  for (Pane& pane : window.host->panes) {
    const auto field = std::ranges::find(pane.fields, name, &Field::name);
    if (field != pane.fields.end()) return {&pane, &*field};
  }
  return {};
}

Field& named_field(const Window& window, Label label, int name) {
  Field* field = find_field(window, name).field;
  if (!field) lacks(window, label_text(label));
  return *field;
}

/// The toggle of `Label::none` is the radio box; its buttons follow it.
const Toggle& toggle(const Window& window, Label label) {
  const auto found = std::ranges::find(window.toggles, label, &Toggle::label);
  if (found == window.toggles.end()) {
    lacks(window, label == Label::none ? "radio buttons" : label_text(label));
  }
  return *found;
}

std::string_view without_leading(std::string_view text, std::string_view characters) {
  // When the text has nothing but such characters the search gives `npos`, which `substr` would
  // reject with an exception; `min` turns it into the size, and so into an empty result.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

EntryName standard_menu(Menu menu) {
  constexpr std::string_view kEntries[] = {"REPMENU1", "REPMENU2", "REPMENU3", "TRPMENU4"};
  // The enumerator is the index, so the entries must stay in the order of `Menu`: `Menu::compute`
  // is 2 and gives REPMENU3.
  return {kHelpLibrary, kWindowsCatalog, kEntries[static_cast<int>(menu)]};
}

/// The profile names entries for two kinds of window; of REPORT LAYOUT's only the library.
EntryName users_menu(Menu menu) {
  const GlobalReportBlock& block = report_block();
  EntryName name = standard_menu(menu);
  // For a list or layout menu this picks the compute name too, but the next condition keeps it
  // from being used.
  const MemberName& own = menu == Menu::report ? block.report_menu : block.compute_menu;
  if ((menu == Menu::report || menu == Menu::compute) && !own.empty()) {
    return {block.profile.library, block.profile.catalog, own};
  }
  if (menu == Menu::layout && !block.profile.library.empty()) name.library = block.profile.library;
  return name;
}

}  // namespace

Pane& pane(const Window& window, PaneName name) {
  const auto found = std::ranges::find(window.host->panes, static_cast<int>(name), &Pane::name);
  if (found == window.host->panes.end()) lacks(window, "such pane");
  return *found;
}

Field& entry(const Window& window, Label label) {
  return named_field(window, label, entry_name(label));
}

Field& caption(const Window& window, Label label) {
  return named_field(window, label, caption_name(label));
}

std::string entry_text(const Field& field) {
  const std::string_view text = field.text();
  // With nothing but blanks and underscores the search gives `npos`, and adding 1 wraps to 0, so
  // the result is empty. From "__ AB_ " the end is cut first, leaving "__ AB", then the start,
  // leaving " AB"; `entry_word` makes that "AB".
  return std::string{without_leading(text.substr(0, text.find_last_not_of(" _") + 1), "_")};
}

std::string entry_word(const Field& field) {
  return std::string{without_leading(entry_text(field), " _")};
}

std::optional<int> entry_number(const Window& window, Label label) {
  constexpr double kLargest = std::numeric_limits<int>::max();
  const Result<double> number = xfxin(entry_word(window, label));
  if (number.status != Status::ok || is_missing(*number)) return std::nullopt;
  // Clamping comes before the cast because converting a double outside the range of int is
  // undefined. So 1e12 gives 2147483647, while -2.7 just loses its fraction and gives -2.
  return static_cast<int>(std::clamp(*number, -kLargest, kLargest));
}

void set_entry(const Window& window, Label label, std::string_view text) {
  entry(window, label).set_text(text);
}

void set_entry(const Window& window, Label label, int number) {
  set_entry(window, label, std::to_string(number));
}

bool entry_holds(const Window& window, Label label, Label choice) {
  return same_name(entry_word(window, label), label_text(choice));
}

bool is_checked(const Window& window, Label label) {
  return wuxcsta(toggle(window, label).control) == 1;
}

void set_checked(const Window& window, Label label, bool on) {
  wuxssta(toggle(window, label).control, on);
}

Label choice(const Window& window) {
  const Toggle* box = &toggle(window, Label::none);
  const int number = wuxcsta(box->control);
  // The distance to the end counts the box itself, so it is one more than the highest usable
  // number. With the box at index 2 of 5 toggles it is 3: numbers 1 and 2 name a button, and 3
  // gives `Label::none` instead of a read past the end.
  if (number < 1 || number >= std::to_address(window.toggles.end()) - box) return Label::none;
  return box[number].label;
}

void set_choice(const Window& window, Label label) {
  // A button's number is its distance from the box, which relies on the buttons following it in
  // the list. `Label::none` finds the box itself, giving 0, and so clears the choice.
  set_choice_number(window,
                    static_cast<int>(&toggle(window, label) - &toggle(window, Label::none)));
}

int choice_number(const Window& window) { return wuxcsta(toggle(window, Label::none).control); }

void set_choice_number(const Window& window, int number) {
  wuxssta(toggle(window, Label::none).control, number);
}

void focus(const Window& window, Label label) {
  const auto [its_pane, field] = find_field(window, entry_name(label));
  if (!field) return focus_control(toggle(window, label).control);
  window.host->focus(*its_pane, *field);
}

void focus(const Window& window, PaneName name) {
  Pane& target = pane(window, name);
  target.cursor = {1, 1};
  window.host->focus(target);
}

void set_title(const Window& window, Msg title) {
  window.host->title = cut_to_width(*wkread(title), kTitleLength);
}

void set_pane_mark(Window& window, PaneName name, PaneMark* mark) {
  for (std::size_t i = 0; i < window.host->panes.size(); ++i) {
    // Marks are matched to panes by index, so both lists must keep the same order; `at` throws if
    // there is no slot for a pane. The loop goes on after a match because several panes may share
    // the name.
    if (window.host->panes[i].name == static_cast<int>(name)) window.pane_marks.at(i) = mark;
  }
}

void attach_menu(const Window& window, Menu menu) {
  // A user's menu that cannot be attached gives way to the standard one. If that fails too, the
  // status is dropped and the builder carries on.
  if (failed(wuxcmnu(window.host, users_menu(menu)))) {
    ignore(wuxcmnu(window.host, standard_menu(menu)));
  }
}

void place_dialog(const Window& window) { place_dialog(window, window.row->rows); }

void place_dialog(const Window& window, int rows) {
  const GlobalReportBlock& block = report_block();
  wuxmsub(block.frame, window.host, {block.dialog_row, 1, rows, window.row->columns});
}

}  // namespace vyx::winmod
