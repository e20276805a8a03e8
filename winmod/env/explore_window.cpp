// Builds EXPLORE, and builds it again in place after each run, so that its lists follow the
// report. The check boxes and the window stay; the lists are made anew.
#include "winmod/env/explore_window.h"

#include <algorithm>

#include "hostif/services/display_values.h"
#include "hostif/services/windows.h"
#include "hostif/summary.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// Builds the window in which the user picks values of the report's leading class columns. getfocu
// opens it or, if it is already open, refills it: forget_build drops the old lists and their
// ExploreState, and make_lists fills a new state from the report. The check boxes belong to the
// window's toggles, so each new state only borrows their pointers. level_entries supplies the
// texts both for the list boxes and for the trace that focus_bd_exit writes.
constexpr int kLevelSpacing = 24;
constexpr Area kFirstList{3, 2, 8, 23};
constexpr Position kFirstCheckBox{2, 2};

Pane& level_pane(const Window& explore) { return pane(explore, PaneName::area); }

Area list_place(int level) {
  Area place = kFirstList;
  place.column += kLevelSpacing * level;
  return place;
}

/// What a trace of the display shows of the window: its levels, their values, and the choices.
void focus_bd_exit(HostWindow* host, TraceWriter* write, Window* explore) {
  // The window has no data between forget_build and the making of the next state, so a trace at
  // that moment writes nothing.
  if (!explore || !explore->data || explore->host != host) return;
  const ExploreState& state = explore_state(*explore);
  const auto number = [](auto value) { return std::to_string(value); };
  write("FOCUS START  " + number(state.level_count) + " boxes");
  // The entries of the levels follow one another: "All values", then the level's values.
  int next_entry = 0;
  for (int level = 0; level < state.level_count; ++level) {
    const ExploreLevel& shown = state.levels[level];
    // The extra entry is "All values". With 3 and 2 values in two levels, the trace gives start 0
    // nlev 4, then start 4 nlev 3.
    const int entries = shown.values > 0 ? shown.values + 1 : 0;
    // A level without entries reports start 0 rather than the running position, and does not
    // advance it.
    const int first = entries > 0 ? next_entry : 0;
    next_entry += entries;
    write("title " + std::string{shown.title.data()} + " - start " + number(first) + " nlev " +
          number(entries));
  }
  write("List box contents:");
  for (int level = 0; level < state.level_count; ++level) {
    const Result<std::vector<std::string>> entries = level_entries(state.levels[level]);
    for (const std::string& entry : *entries) write(entry);
  }
  write("********* SELECTED LISTS ***********");
  for (int level = 0; level < state.level_count; ++level) {
    if (wuxcsta(state.check_boxes[level]) == 1) write("Remove " + number(level + 1) + " on");
    const std::vector<int> selected = wuxqlbx(state.list_boxes[level]);
    if (selected.empty()) continue;
    write("Box " + number(level + 1));
    for (const int entry : selected) write(" " + number(entry));
  }
  write("FOCUS END");
}

Result<Window*> new_explore_window() {
  Window& explore = *TRY(repwget(WindowId::explore));
  explore.edit_handler = edtfocu;
  explore.command_handler = cmdfocu;
  Field& heading = caption(explore, Label::explore_heading);
  heading.set_centred(label_text(Label::explore_heading));
  // The exit is registered here, where the window is created, and not in getfocu, so rebuilding
  // the lists does not register it again.
  if (has_display_context()) {
    explore.trace_exit = focus_bd_exit;
    bdvexit(report_block().log, TraceMode::add, explore.host, focus_bd_exit, &explore);
  }
  // The check boxes are the window's toggles, and stay when the lists are made anew.
  const Colour colour = static_cast<Colour>(xucpp()->label);
  explore.toggles = {TRY(report_block().environment_pool->make<Toggle>(kLevels)), kLevels};
  for (int level = 0; level < kLevels; ++level) {
    Position place = kFirstCheckBox;
    // The boxes stand at columns 2, 26 and 50, using the same step as list_place, so each stays
    // with its list.
    place.column += kLevelSpacing * level;
    const std::string_view text = label_text(Label::remove_column);
    explore.toggles[level] = {TRY(wuxgchk(&level_pane(explore), place, colour, text)),
                              Label::remove_column};
  }
  return &explore;
}

/// Lets go of the lists and of the state of the last build.
void forget_build(Window& explore) {
  if (!explore.data) return;
  for (Control* list : explore_state(explore).list_boxes) wuxfwid(list);
  // The window's pointer is cleared before the state is freed, so explore.data does not point to
  // freed memory.
  auto* state = static_cast<ExploreState*>(std::exchange(explore.data, nullptr));
  explore.data_size = 0;
  report_block().environment_pool->free(state);
}

/// The report's first three class columns.
Result<std::vector<Definition>> level_columns() {
  std::vector<Definition> columns;
  const DefinitionList all = report_data().columns;
  if (!all) return columns;
  const auto classes = TRY(all.select_from(Method::is_classlike));
  TRY(for_each(classes.handle(), [&](Definition column) {
    // Further class columns are passed over without an error: the walk goes on, but nothing more
    // is added.
    if (columns.size() < kLevels) columns.push_back(column);
    return Status::ok;
  }));
  return columns;
}

Status set_up_level(ExploreLevel& level, Definition column) {
  level.column = column;
  // One character shorter than the level's title, which leaves room for the closing zero: at most
  // 79 characters, with the zero at index 79 or before.
  std::array<char, kTitleSize - 1> title;
  const int length = TRY(column.export_headers(title, report_block().split));
  std::copy_n(title.begin(), length, level.title.begin());
  level.title[length] = '\0';

  const ReportWindowData& data = report_data();
  // On this early return `values` stays 0, so the level gets an empty list. It still counts as a
  // level, because it has a column.
  if (TRY(column.contracted()) || TRY(column.error()) || !data.explore_data) return Status::ok;
  level.values = static_cast<std::int32_t>(data.explore_data[TRY(column.id_number())].value_count);
  return Status::ok;
}

Status make_lists(Window& explore) {
  ExploreState& state = explore_state(explore);
  const std::vector<Definition> columns = TRY(level_columns());
  const Colour colour = static_cast<Colour>(xucpp()->text);
  for (int level = 0; level < kLevels; ++level) {
    ExploreLevel& shown = state.levels[level];
    std::vector<std::string> entries;
    const bool has_column = level < std::ssize(columns);
    if (has_column) {
      TRY(set_up_level(shown, columns[level]));
      wuxssta(state.check_boxes[level], TRY(shown.column.contracted()));
      entries = TRY(level_entries(shown));
    } else {
      wuxssta(state.check_boxes[level], 0);
      // A level without a column still gets a list box, with a blank title and no entries, so the
      // window keeps its full row of lists.
      shown.title = {' '};
    }
    state.list_boxes[level] =
        TRY(wuxglbx(&level_pane(explore), list_place(level), shown.title.data(), colour,
                    ListStyle::multiple, entries));
    // Counted after the list box is made, so if a TRY above leaves early, the count covers only
    // levels that have a control. Columns fill the levels from the front, so the counted ones are
    // always the first.
    state.level_count += has_column;  // only the levels whose lists were made
  }
  return Status::ok;
}

}  // namespace

Result<std::vector<std::string>> level_entries(const ExploreLevel& level) {
  std::vector<std::string> entries;
  // This must come before the column is used, since a level without a column holds only a default
  // Definition.
  if (level.values == 0) return entries;
  const auto summary = report_data().summary.as<Summary>();
  // Class numbers in the summary count from 1 while class_index counts from 0, so index 0 asks for
  // class 1.
  const std::int64_t class_number = TRY(level.column.class_index()) + 1;
  entries.emplace_back(label_text(Label::all_values));
  for (std::int64_t value = 1; value <= level.values; ++value) {
    entries.emplace_back(TRY(summary.value_text(class_number, value)));
  }
  return entries;
}

/// The builder of EXPLORE.
NextWindow getfocu(const Opening&) {
  Window* open = repwpk(WindowId::explore);
  Window& explore = open ? *open : *TRY(new_explore_window());
  forget_build(explore);
  ExploreState& state = *TRY(make_data<ExploreState>(explore));
  for (int level = 0; level < kLevels; ++level) {
    // The new state starts with null check boxes, and make_lists sets their on or off state, so
    // the pointers must be in place before it runs.
    state.check_boxes[level] = explore.toggles[level].control;
  }
  // Only a fresh opening saves the subsets. If a rebuild saved them too, the point that CANCEL
  // returns to would move with every run.
  if (!open) {
    // CANCEL goes back to the subsets of this moment.
    ReportWindowData& data = report_data();
    TRY(copy_subsets(data.subsets, data.saved_subsets));
  }

  // A failure here is logged but not returned: the window stays usable with the levels made so
  // far, while the redraw, the focus and the placing are skipped.
  if (const Status status = make_lists(explore); failed(status)) {
    xprrlog(report_block().log, status);
    return &explore;
  }
  TRY(poke_edit(explore, Command::redraw));
  // A rebuild ends here, so the window keeps its place and the focus is not moved back to the
  // first list.
  if (open) return &explore;
  if (state.level_count > 0) focus_control(state.list_boxes[0]);  // where the choosing is done
  place_dialog(explore);
  return &explore;
}

}  // namespace vyx::winmod
