// The window system's records: a window holds panes, and a pane holds fields and controls.
// Rows and columns count from 1, and a column is a cell of the screen, not a byte.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/codes.h"
#include "hostif/fields.h"

namespace vyx {

class Control;
struct HostWindow;
struct KeyDefinitions;
struct Window;

struct Position {
  int row = 0;
  int column = 0;

  constexpr bool operator==(const Position&) const = default;
};

struct Area {
  int row = 1;
  int column = 1;
  int rows = 0;
  int columns = 0;

  constexpr Position corner() const { return {row, column}; }
  constexpr int last_row() const { return row + rows - 1; }
  constexpr int last_column() const { return column + columns - 1; }
  constexpr bool contains(Position place) const {
    return place.row >= row && place.row <= last_row() && place.column >= column &&
           place.column <= last_column();
  }
  constexpr bool operator==(const Area&) const = default;
};

/// What `xufsio` waited for.
enum class Event : std::int32_t {
  none = -1,
  enter = 0,  // Enter in an entry; also the answer when there was no waiting
  enter_after_typing = 5,
  next_field = 10,  // Tab and Shift-Tab in a window that has no controls
  previous_field = 11,
  cursor_moved = 12,  // in a page pane
  select = 16,        // Space, Enter or a click on a line of a list or a page
  redrawn = 1004,
  show_owner = 1005,
  pointer_released = 1019,
  closed = 1023,  // the terminal has gone
  command = 1024,
  control = 1028,  // see `HostWindow::last_control`

  // The pointer's buttons.
  press = 1029,
  double_click = 1030,
  drag = 1031,
  second_double_click = 1034,
  second_press = 1035,
  second_drag = 1036,
  third_press = 1039,
  third_drag = 1040,
};

/// The attribute byte of one column of a field: its colour in the high four bits, and these.
enum AttributeBit : std::uint8_t { kBold = 1, kUnderline = 2, kReverse = 8 };

constexpr std::uint8_t attribute_of(Colour colour) {
  return static_cast<std::uint8_t>(static_cast<int>(colour) << 4);
}
constexpr Colour colour_of(std::uint8_t attribute) { return static_cast<Colour>(attribute >> 4); }

enum class FieldKind {
  label,     // only shown
  entry,     // edited as a whole; blanks and underscores at its end are its empty part
  choice,    // a line of a list; the cursor passes over a blank one
  overtype,  // a line of a page, in which a typed character replaces the one under the cursor
};

/// A text of a fixed width on one row of a pane.
class Field {
 public:
  static constexpr int kToTheEnd = std::numeric_limits<int>::max();

  Field(Position where, int width, FieldKind its_kind, Colour its_colour);

  int width() const { return static_cast<int>(attributes_.size()); }
  bool is_label() const { return kind == FieldKind::label; }
  bool is_blank() const { return trimmed(text_).empty(); }

  /// The whole text, with its padding.
  const std::string& text() const { return text_; }

  /// The text of some columns. A blank stands for half of a wide character.
  std::string text(int column, int columns = kToTheEnd) const;

  /// Writes over the columns from the given one on, as far as the text or the field reaches.
  void put(int column, std::string_view text);

  /// Replaces the text, which is cut or padded with blanks.
  void set_text(std::string_view text);
  void set_centred(std::string_view text);
  void fill(char character) { text_.assign(attributes_.size(), character); }

  /// One for each column.
  std::span<std::uint8_t> attributes() { return attributes_; }
  std::span<const std::uint8_t> attributes() const { return attributes_; }

  /// Those of the columns from `first` to `last` that lie within the field.
  std::span<std::uint8_t> attributes(int first, int last);

  /// Gives the field and each of its columns a colour, and no other attribute.
  void set_colour(Colour new_colour);

  Position place;
  FieldKind kind;
  Colour colour = Colour::none;
  bool modified = false;  // the user has typed in it
  int name = 0;           // for its maker to find it by

 private:
  std::string text_;
  std::vector<std::uint8_t> attributes_;
};

enum class PaneKind {
  form,  // the cursor goes from one entry or control to the next
  list,  // the same, but it scrolls, and Tab takes it as one place
  page,  // it scrolls, and the cursor goes anywhere in it
};

struct Pane {
  /// The field under the cursor, else the nearest before it on its row, else the row's first.
  Field* current_field();

  /// The first field on a row, or null.
  Field* field_on(int row);

  /// The extent of what is in the fields, which may be more than the pane shows.
  int last_line() const;
  int last_column() const;

  HostWindow* window = nullptr;
  Area place;  // in the window
  PaneKind kind = PaneKind::form;
  Position cursor{1, 1};
  Position origin{1, 1};          // the top line and the first column that are shown
  Position painted_origin{1, 1};  // the host's: the origin when the user last saw the pane
  int shown_columns = 0;          // when above 0, what stands beyond this column is never shown
  int name = 0;                   // for its maker to find it by
  std::deque<Field> fields;
  std::vector<std::shared_ptr<Control>> controls;
};

/// A catalog entry whose type is known from its use.
struct EntryName {
  LibraryName library;
  MemberName catalog;
  MemberName entry;
};

struct HostWindow {
  /// The focus is the cursor of the current pane. When a wait begins with the cursor on nothing
  /// that takes input, it moves on to the next thing that does.
  void focus(Pane& pane) { current_pane = &pane; }
  void focus(Pane& pane, const Field& field) {
    current_pane = &pane;
    pane.cursor = field.place;
  }
  Field* current_field() const { return current_pane ? current_pane->current_field() : nullptr; }

  Window* record = nullptr;
  HostWindow* owner = nullptr;  // the frame in which it was placed
  std::string title;

  Colour background = Colour::none;
  Colour command_colour = Colour::none;
  Colour banner_colour = Colour::none;

  /// A frame has no border, follows the size of the screen and lies behind the other windows. Its
  /// panes reach its right edge and scroll sideways together, and the last reaches the bottom.
  bool is_frame = false;
  bool no_wait = false;        // `xufsio` paints and returns at once
  bool commands_only = false;  // the cursor stays on the command line

  const KeyDefinitions* keys = nullptr;
  EntryName menu;
  LibraryName help_library;
  MemberName help_catalog;
  Padded<8> help_type;

  std::deque<Pane> panes;
  Pane* current_pane = nullptr;
  Control* last_control = nullptr;  // of the last event; a radio button's is its radio box
};

}  // namespace vyx
