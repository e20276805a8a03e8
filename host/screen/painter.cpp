// How windows, fields and the lines around them look.
#include "host/screen/painter.h"

#include <algorithm>

#include "host/screen/focus.h"
#include "host/screen/geometry.h"
#include "host/screen/keys.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// The whole screen is drawn from the state of the desktop, from back to front: the windows in
// their order, then the title line, the message and command line, and the key line. Within a
// window the border comes first, then each pane with its fields and controls, moved by how far the
// pane is scrolled. Only the active window has a focus, and through it the cursor and the entry
// editor reach the right field.
constexpr std::string_view kPrompt = "Command: ";

Look look_of(std::uint8_t attribute, bool focused) {
  return {.colour = colour_of(attribute),
          .bold = (attribute & kBold) != 0,
          .underline = (attribute & kUnderline) != 0,
          .reverse = (attribute & kReverse) != 0,
          .focused = focused};
}

/// The plain blanks of a label are left out, so that labels may overlap other fields.
void paint_text(const Surface& surface, const Field& field, bool focused) {
  std::string_view rest = field.text();
  for (int column = 1; !rest.empty() && column <= field.width();) {
    const Glyph glyph = first_glyph(rest);
    // Attributes go by column and not by byte, so a wide glyph takes those of its first column.
    const Look look = look_of(field.attributes()[column - 1], focused);
    // A reversed or underlined blank can be seen, so it is drawn even in a label.
    if (!field.is_label() || rest.front() != ' ' || look.reverse || look.underline) {
      surface.write({1, column}, rest.substr(0, glyph.bytes), look);
    }
    rest.remove_prefix(glyph.bytes);
    column += glyph.columns;
  }
}

void paint_entry(const Surface& surface, const Field& entry, const LineEditor* editor) {
  const Look look{.colour = entry.colour, .focused = editor != nullptr};
  // The field being edited is drawn from the editor, which scrolls its text and places the cursor
  // itself.
  if (editor) return editor->draw(surface, look, "_");
  surface.fill({1, 1, 1, surface.columns()}, look, "_");
  surface.write({1, 1}, filled_part(entry), {.colour = entry.colour, .bold = true});
}

void paint_pane(const Surface& window, Pane& pane, const std::optional<Stop>& focus) {
  const Area reach = reach_of(pane);
  const Surface surface = window.part(reach);
  // Turns a place in the pane into one on the surface: with the origin on row 11, row 15 is drawn
  // on row 5.
  const auto scrolled = [&](Area area) {
    area.row -= pane.origin.row - 1;
    area.column -= pane.origin.column - 1;
    return area;
  };
  for (const Field& field : pane.fields) {
    Area place = scrolled(area_of(field));
    if (place.row < 1 || place.row > reach.rows) continue;
    const int last_column = pane.shown_columns > 0 ? pane.shown_columns : Field::kToTheEnd;
    // The narrowest of three limits counts: the field's width, the room up to the right edge and
    // the pane's own limit, if it has one. From column 70 of 80, a field of 20 columns keeps 11.
    place.columns = std::min({place.columns, reach.columns - place.column + 1, last_column});
    const bool focused = focus && focus->field == &field;
    if (field.kind == FieldKind::entry) {
      // The desktop has one entry editor for all windows, so only the focused field may be drawn
      // from it.
      const auto& editor = desktop().entry_editor;
      paint_entry(surface.part(place), field, focused && editor ? &*editor : nullptr);
    } else {
      paint_text(surface.part(place), field, focused);
      // A field that begins left of the view would put the cursor outside it.
      if (focused) surface.set_cursor({place.row, std::max(place.column, 1)});
    }
  }
  for (const auto& control : pane.controls) {
    control->draw(surface.part(scrolled(control->place)), focus && focus->control == control.get());
  }
  // On a page the cursor has a place of its own, which need not be the start of a field.
  if (focus && focus->pane == &pane && pane.kind == PaneKind::page) {
    surface.set_cursor(scrolled({pane.cursor.row, pane.cursor.column}).corner());
  }
}

/// The directions in which a pane holds text that is out of view.
struct More {
  bool above = false, below = false, left = false, right = false;
};

More more_in(const Pane& pane) {
  More more;
  const Area view = view_of(pane);
  for (const Field& field : pane.fields) {
    // Blank fields hold nothing to scroll to, and the search for their first character below would
    // find none.
    if (field.is_blank()) continue;
    const int first = field.place.column + static_cast<int>(field.text().find_first_not_of(' '));
    const int last = field.place.column + display_width(trimmed(field.text())) - 1;
    more.above |= field.place.row < pane.origin.row;
    // With the origin on row 11 and a view of 20 rows, rows 11 to 30 are in sight and row 31
    // counts as below.
    more.below |= field.place.row >= pane.origin.row + view.rows;
    more.left |= first < pane.origin.column;
    more.right |= last >= pane.origin.column + view.columns;
  }
  return more;
}

void paint_border(const Surface& surface, const ScreenWindow& window, bool is_active) {
  const Look border{.colour = window.border_colour, .bold = is_active};
  surface.frame(window.title, border, {.colour = window.banner_colour, .bold = is_active});
  for (const Pane& pane : window.panes) {
    if (!scrolls(pane)) continue;
    const More more = more_in(pane);
    // The view is counted inside the border, and one more row gives the place on the border
    // itself, where the arrows stand.
    if (more.above) surface.write({view_of(pane).row + 1, surface.columns()}, "▲", border);
    if (more.below) surface.write({view_of(pane).last_row() + 1, surface.columns()}, "▼", border);
  }
}

void paint_window(const Surface& screen, ScreenWindow& window, bool is_active) {
  const Surface coloured = screen.on(window.background);
  if (window.is_frame) {
    // A frame has no border; its area is cleared and its title goes on the title line.
    coloured.part(outline(window)).clear();
  } else {
    paint_border(coloured.part(outline(window)), window, is_active);
  }
  const std::optional<Stop> focus = is_active ? focused_stop(window) : std::nullopt;
  for (Pane& pane : window.panes) paint_pane(coloured.part(interior(window)), pane, focus);
}

std::string more_sign(const ScreenWindow& frame) {
  if (frame.panes.empty()) return {};
  // Only the last pane of the frame counts. Text above and below gives "more ▲▼" and two blanks,
  // to stand before the title.
  const More more = more_in(frame.panes.back());
  const std::string arrows = std::string{more.left ? "◄" : ""} + (more.above ? "▲" : "") +
                             (more.below ? "▼" : "") + (more.right ? "►" : "");
  return arrows.empty() ? arrows : "more " + arrows + "  ";
}

void paint_title_line(const Surface& screen, Desktop& desktop) {
  constexpr Look kBar{.reverse = true};
  screen.fill({1, 1, 1, screen.columns()}, kBar);
  if (desktop.active && desktop.menus_shown) paint_menu_bar(screen, desktop.active->menus);
  for (const ScreenWindow& window : desktop.windows()) {
    if (!window.is_frame || !window.shown) continue;
    const std::string title = more_sign(window) + window.title;
    // One column stays free at the right: on 80 columns a title of 10 covers 70 to 79.
    screen.write({1, screen.columns() - display_width(title)}, title, kBar);
  }
}

/// A long message, or any while a command is typed, reaches up over the windows.
void paint_message_and_command(const Surface& screen, Desktop& desktop) {
  const ScreenWindow* window = desktop.active;
  // The last row is the key line, so the command line or the end of the message goes just above
  // it.
  int row = screen.rows() - 1;
  if (desktop.command_editor) {
    const Colour colour = window ? window->command_colour : Colour::none;
    const int column = screen.write({row, 1}, kPrompt, {.colour = colour, .bold = true});
    // The editor gets what the prompt leaves of the row, from the column that write answers to the
    // edge.
    desktop.command_editor->draw(screen.part({row, column, 1, screen.columns() - column + 1}),
                                 {.focused = true}, " ");
    --row;
  }
  if (desktop.message.empty()) return;
  const Look look{.colour = window ? window->message_colour : Colour::none, .bold = true};
  const std::vector<std::string_view> lines = wrapped(desktop.message, screen.columns());
  // Moves up by the whole message, so that its last line ends on the starting row: from row 23,
  // two lines go on 22 and 23.
  row -= static_cast<int>(lines.size());
  for (const std::string_view line : lines) {
    screen.write({++row, 1}, fitted(line, screen.columns()), look);
  }
}

std::vector<std::string> hints_for(ScreenWindow& window) {
  // While a command is typed the keys belong to its editor, so the window's own hints are left
  // out.
  if (desktop().command_editor) return {"Enter Run", "Esc Back to the window", "Up Last command"};
  std::vector<std::string> hints{"^X Command"};
  const auto add_keys = [&](std::initializer_list<Key> keys) {
    for (const Key key : keys) {
      // A key without a command gives an empty hint and is not shown.
      if (std::string hint = hint_of(window, key); !hint.empty()) hints.push_back(hint);
    }
  };
  add_keys({Key::f1, Key::f3, Key::escape});
  if (window.is_frame) add_keys({Key::f7, Key::f8});
  if (desktop().menus_shown && !window.menus.empty()) hints.push_back("F10 Menus");
  if (const std::optional<Stop> focus = focused_stop(window); focus && !window.is_frame) {
    if (window.panes.size() > 1) hints.push_back("Tab Next");
    if (focus->control) hints.emplace_back(focus->control->hint());
    if (focus->field && focus->field->kind == FieldKind::choice) hints.push_back("Space Mark");
  }
  return hints;
}

}  // namespace

void paint_key_line(const Surface& screen, std::span<const std::string> hints) {
  const int row = screen.rows();
  screen.fill({row, 1, 1, screen.columns()});
  int column = 1;
  for (const std::string_view hint : hints) {
    // A hint that does not fit is passed over whole, but a shorter one after it may still find
    // room. At column 70 of 80, one of 11 columns just fits.
    if (hint.empty() || column + display_width(hint) - 1 > screen.columns()) continue;
    // The key's name, up to the first blank, is shown in reverse; a hint without a blank is all
    // name.
    const std::size_t blank = std::min(hint.find(' '), hint.size());
    column = screen.write({row, column}, hint.substr(0, blank), {.reverse = true});
    column = screen.write({row, column}, hint.substr(blank)) + 2;
  }
}

void paint_desktop(Desktop& desktop, const Surface& screen) {
  // While the user works in the frame, the dialogs that are open in it would be in the way.
  const HostWindow* bare = desktop.active && desktop.active->is_frame ? desktop.active : nullptr;
  // Later windows are painted over earlier ones, so this order decides what is on top.
  for (ScreenWindow& window : desktop.windows()) {
    if (!window.shown || (bare && window.owner == bare)) continue;
    paint_window(screen, window, &window == desktop.active);
  }
  // These come after the windows because they share rows with them and have to stay visible.
  paint_title_line(screen, desktop);
  paint_message_and_command(screen, desktop);
  if (desktop.active) paint_key_line(screen, hints_for(*desktop.active));
}

}  // namespace vyx::host
