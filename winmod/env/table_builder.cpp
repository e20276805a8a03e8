// Making a window's record, host window, panes, fields and controls from the tables.
#include <algorithm>

#include "hostif/display_text.h"
#include "hostif/services/command_line.h"
#include "hostif/services/display_values.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marks.h"

namespace vyx::winmod {
namespace {

bool is_frame(WindowId id) { return id == WindowId::report || id == WindowId::introduction; }

// The style matters just when a host window is made. One that is taken over through `reuse` keeps
// the style it has.
WindowStyle style_of(WindowId id) {
  using enum WindowId;
  const bool scrolls = is_frame(id) || id == colours || id == data_columns || id == statistics ||
                       id == pick_statistic || id == layout;
  return scrolls ? WindowStyle::scrolling : WindowStyle::dialog;
}

Colour chosen(Colour slot, std::int16_t hosts) {
  return slot == kHostColour ? static_cast<Colour>(hosts) : slot;
}

void set_colours(HostWindow& host, const ColourSlots& slots) {
  const DisplayValues& palette = *xucpp();
  // A background slot of `none` or below is treated as the host's colour, so it ends up as a
  // palette value and is not passed on as it is.
  const Colour background = slots.background > Colour::none ? slots.background : kHostColour;
  // The frame and the other windows take different palette entries, so `is_frame` must be set on
  // the host before this runs.
  host.background =
      chosen(background, host.is_frame ? palette.background : palette.second_background);
  host.banner_colour = chosen(slots.banner, host.is_frame ? palette.banner : palette.second_banner);
  host.command_colour = chosen(slots.command, palette.command);
  wuxsmcc(&host, ColourClass::border, chosen(slots.border, palette.border));
  // Messages take the banner's colour as resolved above, so this must come after the banner is
  // set.
  wuxsmcc(&host, ColourClass::message, host.banner_colour);
}

/// Builds the panes of one window, and collects its toggles and buttons in the order of making.
class PaneBuilder {
 public:
  // Both colours come from the same text slot. They can differ when that slot is `kHostColour`, as
  // the palette has separate label and text colours.
  PaneBuilder(Window& window, int lines)
      : window_(window),
        lines_(lines),
        label_colour_(chosen(window.row->colours.text, xucpp()->label)),
        entry_colour_(chosen(window.row->colours.text, xucpp()->text)) {}

  Status build() {
    for (const PaneRow& row : window_.row->panes) TRY(add_pane(row));
    // The collected controls are copied into the environment's pool once all panes are done and
    // the counts are known. The window's spans then stay valid after this builder and its vectors
    // are gone.
    TRY(keep(toggles_, window_.toggles));
    return keep(buttons_, window_.buttons);
  }

 private:
  template <class T>
  static Status keep(const std::vector<T>& made, std::span<T>& slots) {
    if (made.empty()) return Status::ok;
    slots = {TRY(report_block().environment_pool->make<T>(made.size())), made.size()};
    std::ranges::copy(made, slots.begin());
    return Status::ok;
  }

  Status add_pane(const PaneRow& row) {
    pane_ = TRY(xugtpan(window_.host, row.place, row.kind));
    pane_->name = static_cast<int>(row.name);
    // The box must exist before the fields are added, because each radio button is made inside it.
    // It goes into the toggles without a label, ahead of its buttons, and if the pane has a
    // command code the box also counts as a button with that code.
    if (std::ranges::count(row.fields, FieldType::radio, &FieldRow::type) > 0) {
      radio_box_ = TRY(wuxgrbx(pane_));
      toggles_.push_back({radio_box_});
      if (row.code != Command::none) buttons_.push_back({radio_box_, row.code});
    }
    // `kLinesGiven` takes the number from the build options, where 0 makes no fields at all. A
    // fixed number below 1 still makes each field once.
    const int repeats = row.lines == kLinesGiven ? lines_ : std::max(row.lines, 1);
    // The field is a copy, so moving its row down leaves the table unchanged. A field at row 2
    // repeated 3 times is made at rows 2, 3 and 4 before the next field of the pane begins.
    for (FieldRow field : row.fields) {
      for (int line = 0; line < repeats; ++line, ++field.place.row) TRY(add(field));
    }
    return Status::ok;
  }

  Status add(const FieldRow& row) {
    const std::string_view text = cut_to_width(label_text(row.label), row.width);
    switch (row.type) {
      case FieldType::entry:
        TRY(add_field(row, FieldKind::entry, entry_name(row.label)))->fill('_');
        break;
      case FieldType::shown: TRY(add_field(row, FieldKind::label, entry_name(row.label))); break;
      case FieldType::label:
        TRY(add_field(row, FieldKind::label, caption_name(row.label)))->set_text(text);
        break;
      case FieldType::line:
        TRY(add_field(row, FieldKind::choice, 0))->put(kItemColumn, text);
        break;
      case FieldType::radio:
        toggles_.push_back({TRY(wuxgrbt(radio_box_, row.place, label_colour_, text)), row.label});
        break;
      case FieldType::check:
        toggles_.push_back({TRY(wuxgchk(pane_, row.place, label_colour_, text)), row.label});
        break;
      case FieldType::button:
        buttons_.push_back({TRY(wuxgpsh(pane_, row.place, label_colour_, text)), row.code});
        break;
    }
    return Status::ok;
  }

  Result<Field*> add_field(const FieldRow& row, FieldKind kind, int name) {
    const Colour colour = kind == FieldKind::label ? label_colour_ : entry_colour_;
    Field* field = TRY(xugtfld(pane_, row.place, row.width, kind, colour));
    field->name = name;
    return field;
  }

  Window& window_;
  int lines_;
  Colour label_colour_;
  Colour entry_colour_;
  Pane* pane_ = nullptr;
  Control* radio_box_ = nullptr;
  std::vector<Toggle> toggles_;
  std::vector<Button> buttons_;
};

}  // namespace

// Sets just the id. repwget adds the row and the host window, and the record's memory belongs to
// the environment's pool.
NextWindow new_record(WindowId id) {
  Window* window = TRY(report_block().environment_pool->make<Window>());
  window->id = id;
  return window;
}

// Record and host window point to each other. Whoever parts them must clear both pointers, as the
// prompter does when a page's host window is taken over.
Status attach_host_window(Window& window, HostWindow& host) {
  window.host = &host;
  host.record = &window;
  return xuldcmd(&host, kReportCommands);
}

NextWindow repwget(WindowId id, BuildOptions options) {
  const WindowRow* row = window_row(id);
  if (!row) return Status::no_such_window;
  Window& window = *TRY(new_record(id));
  window.row = row;

  HostWindow* host = options.reuse ? options.reuse : TRY(yurgwnd(current_task(), {}, style_of(id)));
  // A host window that is taken over still has the panes of its former page. They go before the
  // builder adds new ones, or `panes.front()` below would not be the new window's first pane.
  xufrpan(host);
  host->is_frame = is_frame(id);
  TRY(attach_host_window(window, *host));
  set_title(window, row->title);
  set_colours(*host, row->colours);
  TRY(PaneBuilder{window, options.lines}.build());
  // Needs at least one pane, so a window row without panes must not be built this way.
  host->focus(host->panes.front());
  return &window;
}

}  // namespace vyx::winmod
