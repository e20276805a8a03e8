// The window tables: what each window looks like, as rows of windows, panes and fields.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "hostif/report_blocks.h"
#include "hostif/services/supervisor.h"
#include "hostif/window.h"

namespace vyx {

enum class FieldType : std::int16_t {
  entry,
  radio,
  check,
  button,
  label,
  shown,  // a label without a text of its own, which the window's handlers write
  line,   // of a list
};

struct FieldRow {
  Position place;  // in the pane
  FieldType type;
  int width;
  Label label;  // its text; of an entry or a shown text, the name by which it is found
  Command code = Command::none;  // of a button
};

/// What a pane is for, by which a handler finds it.
enum class PaneName : std::int16_t {
  text,
  entries,
  choices,
  attributes,
  options,
  colours,
  list,
  buttons,
  header,  // these two make the REPORT window
  body,
  area,  // for list boxes or graphics
  vertical_bar,
  horizontal_bar,
};

/// In `PaneRow::lines`: the window's builder says how many.
inline constexpr int kLinesGiven = -1;

struct PaneRow {
  PaneName name;
  Area place;  // in the window
  std::span<const FieldRow> fields;
  PaneKind kind = PaneKind::form;
  int lines = 0;                 // when not 0, the one field is repeated on so many rows
  bool widens = false;           // it holds the labels of a pick list, which must all fit
  Command code = Command::none;  // given by choosing one of its radio buttons
};

/// Windows of one group share their colours.
enum class ColourGroup : std::int16_t {
  none,
  adding,
  definition,
  break_,
  data_columns,
  list,
  text,
  location,
  messages,
  computed_var,
  profile,
  prompter,
  report,
  rkeys,
  load_report,
  roptions,
  save_definition,
  pick_statistic,
  formats,
  pick_list,
  statistics,
};

/// In a colour slot: the host chooses.
inline constexpr Colour kHostColour{-1};

struct ColourSlots {
  Colour background = kHostColour;
  Colour command = kHostColour;
  Colour banner = kHostColour;
  Colour message = kHostColour;
  Colour border = kHostColour;
  Colour text = kHostColour;
};

/// Where the event loop takes a window's events unlike most windows'.
enum WindowEvents : std::uint8_t {
  kHearsWindowWords = 1,  // the window's own words, when no command list knows the word typed
  kSelectsWords = 2,      // a select on a line takes the word there as a command
  kHearsLists = 4,        // a control without a code of its own is `Command::control`
  kHandlesEnter = 8,      // an Enter or a select that has waited goes to the handlers as it is
  kEventsAsCodes = 16,    // the events are the codes, and the cursor is neither moved nor marked
};

struct WindowRow {
  WindowId id;
  Msg title;
  std::span<const PaneRow> panes;
  int rows;
  int columns;
  ColourGroup group;
  std::uint8_t events = 0;  // `WindowEvents`
  ColourSlots colours = {};
};

namespace winmod {

inline constexpr int kWindowRows = 46;
extern const std::array<WindowRow, kWindowRows> windtbl;

/// Reads the profile, then makes the environment's copy of the tables and its label table.
Status repwint(Catalog* keys_catalog);

/// The environment's copy, which keeps the colours of windows that have been closed.
inline std::span<WindowRow> window_rows() { return {report_block().window_table, kWindowRows}; }

/// The row of an id in that copy, or null.
WindowRow* window_row(WindowId id);

/// The text of a label; empty for `Label::none`.
std::string_view label_text(Label label);

/// The text of a label that takes an insert, as the questions of the PROMPTER do.
inline std::string label_text(Label label, std::string_view insert) {
  return message_text(message_of(label), insert);
}

/// The labels of the statistics that the windows offer, in the order of their numbers.
inline constexpr std::array statmsgs = {
    Label::n,      Label::nmiss, Label::sum,     Label::mean,    Label::uss,  Label::min,
    Label::max,    Label::range, Label::std_dev, Label::std_err, Label::var,  Label::cv,
    Label::css,    Label::t,     Label::prt,     Label::sumwgt,  Label::pctn, Label::pctsum,
    Label::median, Label::q1,    Label::q3,      Label::qrange,  Label::p1,   Label::p5,
    Label::p10,    Label::p25,   Label::p50,     Label::p75,     Label::p90,  Label::p95,
    Label::p99,    Label::mode,  Label::probt};

/// The command words that the RKEYS window lists.
inline constexpr std::array<std::string_view, 24> repcmds = {
    "Add_above", "Add_below", "Add_left", "Add_right", "Break",   "CGrow",  "Contract", "CShrink",
    "Define",    "Delete",    "Execute",  "Expand",    "Message", "Move",   "Page",     "Pageback",
    "Quit",      "Refresh",   "RKeys",    "RLoad",     "RSource", "RStore", "RBreak",   "Span"};

}  // namespace winmod
}  // namespace vyx
