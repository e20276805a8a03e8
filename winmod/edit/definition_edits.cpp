// The edit handler of DEFINITION: a "?" in an entry opens the list to choose its value from, the
// `define` code fills the window, and `apply` and END write it to the column.
#include "hostif/services/data_sets.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/edit/definition_labels.h"
#include "winmod/env/cursor.h"
#include "winmod/env/layout/view.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

struct PickList {
  Label entry;
  WindowId list;
};

/// The entries that offer a list, in the order in which a "?" is looked for.
constexpr PickList kPickLists[] = {{Label::format, WindowId::formats},
                                   {Label::statistic, WindowId::pick_statistic},
                                   {Label::order, WindowId::order},
                                   {Label::justify, WindowId::justify},
                                   {Label::data_type, WindowId::data_type}};

/// Where a list opens: on the entry that asked for it.
Position screen_place(const Window& window, Pane& its_pane, const Field& field) {
  const Area origin = wuxwinf(window.host).place;
  const Area pane_area = wuxpinf(&its_pane);
  return {origin.row + pane_area.row + field.place.row - 1,
          origin.column + pane_area.column + field.place.column - 1};
}

/// The list opens with the choice marked that the entry holds.
void mark_held_choice(const Window& window, Label label, const Window& list) {
  for (const Toggle& choice : list.toggles) {
    if (choice.label == Label::none || !entry_holds(window, label, choice.label)) continue;
    set_choice(list, choice.label);
    return;
  }
}

/// The entry shows the column's value again, which stays when the list is cancelled.
Result<Window*> open_pick_list(Window& window, Label label, const Field& field, WindowId list) {
  TRY(show_column_value(window, label));
  window.code = Command::none;
  window.cursor = field.place;
  const Position place = screen_place(window, pane(window, PaneName::attributes), field);
  Window* opened = repwstk(list, report_block().data_set, place, nullptr);
  if (opened && opened->id == list) mark_held_choice(window, label, *opened);
  return with_code(opened, Command::none);
}

/// The list of formats has only formats for numbers, so a character column gets its own format
/// back, and the entry is emptied when it has none.
Result<Window*> pick_format(Window& window, Field& field) {
  const Definition column = data_of<DefinitionData>(window).column;
  if (!column) return nullptr;
  const Variable* variable = TRY(column.variable());
  const ValueType type = variable ? variable->type() : TRY(column.type());
  if (type == ValueType::numeric)
    return open_pick_list(window, Label::format, field, WindowId::formats);
  if (type != ValueType::character) return nullptr;
  log_error(Msg::no_list_of_text_formats);
  const std::string_view format = TRY(column.format());
  if (!format.empty() && format.front() != ' ') {
    field.set_text(format);
  } else {
    field.fill('_');
  }
  return nullptr;
}

/// Answers the list that a "?" asked for; null when there is no "?", or when it opened nothing.
Result<Window*> ask_for_list(Window& window, bool& asked) {
  for (const auto& [label, list] : kPickLists) {
    Field& field = entry(window, label);
    if (!left_justify(field).starts_with('?')) continue;
    asked = true;
    if (label == Label::format) return pick_format(window, field);
    return open_pick_list(window, label, field, list);
  }
  return nullptr;
}

Definition column_to_show(const Window& window) {
  if (window.id == WindowId::layout_definition) {
    const LayoutView* view = layout_view();
    return view ? view->selected_column() : Definition{};
  }
  return repwgdf(&report_window());
}

Status fill(Window& window) {
  DefinitionData& data = data_of<DefinitionData>(window);
  if (!data.column) data.column = column_to_show(window);
  return data.column ? attrget(window) : Status::ok;
}

/// Tells the REPORT window whether the report must be run again or only shown again.
Status apply(Window& window) {
  ReportWindowData& report = report_data();
  repmsgc(report);
  const Definition column = data_of<DefinitionData>(window).column;
  if (!column) return Status::ok;
  const Applied applied = TRY(attrupd(window, column));
  if (applied == Applied::failed) {
    window.code = Command::none;
  } else if (!report.deferred) {
    report_window().code = applied == Applied::rerun ? Command::run : Command::redraw;
  }
  return Status::ok;
}

}  // namespace

NextWindow edtattr(Window& window, HandlerContext) {
  bool asked = false;
  if (Window* list = TRY(ask_for_list(window, asked))) return list;
  if (asked) return with_code(&window, Command::none);

  switch (window.code) {
    case Command::define: TRY(fill(window)); break;
    case Command::apply:
    case Command::end: TRY(apply(window)); break;
    case Command::compute: repmsgc(report_data()); break;
    default: break;
  }
  return &window;
}

}  // namespace vyx::winmod
