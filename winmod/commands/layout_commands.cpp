// The commands of REPORT LAYOUT: the windows in which its items are defined and added, breaks of
// the whole report, the observation limit, its two arrangements, and END and CANCEL.
#include "hostif/services/boxes.h"
#include "hostif/services/command_line.h"
#include "winmod/commands/report_run.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/help.h"
#include "winmod/env/layout/layout.h"
#include "winmod/env/messages.h"
#include "winmod/env/undo.h"

namespace vyx::winmod {
namespace {

const CommandToken& word(std::size_t index = 0) { return xncgtok().argument(index); }

/// Compared, as the windows do, on the first eight characters.
bool word_is(std::string_view expected, std::size_t index = 0) {
  // Both sides are cut to eight characters, so a longer keyword still matches:
  // word_is("STATISTICS") compares "STATISTI" with the first eight characters typed. A shorter
  // form such as "STAT" does not match.
  const CommandToken& token = word(index);
  return token.kind == CommandToken::word &&
         std::string_view{token.text}.substr(0, 8) == expected.substr(0, 8);
}

bool is_double_click(Command code) {
  const Event event = event_of(code);
  return event == Event::double_click || event == Event::second_double_click;
}

Window* open_over(Window& layout, WindowId id) { return open_window(id, &layout); }

/// Opens a window whose handlers then work on the layout, which they know by the new id.
Window* open_for_layout(Window& layout, WindowId id, WindowId serving) {
  // The new id is set before the window is handed back, so a caller that pokes it, as define does,
  // reaches its handlers under the serving id.
  Window* window = open_over(layout, id);
  window->id = serving;
  return window;
}

NextWindow break_on_column(Window& layout) {
  // Without an order or group column in the report there is nothing to break on, so the error is
  // logged and no list opens. Otherwise a missing or unknown word counts as AFTER.
  if (!*report_data().columns.search(Method::is_order_or_group)) {
    log_error(Msg::break_needs_class);
    return with_code(&layout, Command::none);
  }
  return open_over(layout, word_is("BEFORE") ? WindowId::columns_to_break_before
                                             : WindowId::columns_to_break_after);
}

/// The item at the pointer, for a double click.
void hit_test(LayoutView& view) {
  // The press is stored first because both searches below use it. A hit on a summary box makes
  // that box the target and sends the second search to the line boxes; otherwise the frame is the
  // target and the column boxes are searched. The old selection is dropped even when nothing is
  // hit, so a double click on an empty spot ends with a count of 0.
  view.press = yuggcps(view.area);
  ReportBox* summary = box_at(view.summary_boxes, view.press);
  view.target = summary ? summary : &view.frame;
  ReportBox* hit = box_at(summary ? view.line_boxes : view.column_boxes, view.press);
  view.selection_count = 0;
  if (hit) view.select_only(*hit);
}

NextWindow define(Window& layout, LayoutView& view) {
  // DEFINE as a command works on the selection that is already there. A double click arrives under
  // another code and must first set target and selection from the pointer.
  if (layout.code != Command::define) hit_test(view);
  if (!view.targets_columns()) {
    // In a break line, an empty selection means the line itself, and a selected item opens its
    // properties.
    return open_over(layout,
                     view.selection_count == 0 ? WindowId::layout_break : WindowId::properties);
  }
  const Definition column = view.selected_column();
  if (!column) return open_over(layout, WindowId::roptions);
  if (TRY(column.usage()) == Usage::bracket) {
    // A double click is turned into DEFINE here, so both ways in leave the same code in the
    // layout.
    layout.code = Command::define;
    return open_over(layout, WindowId::add_text);
  }
  Window* definition = open_for_layout(layout, WindowId::definition, WindowId::layout_definition);
  return with_code(go_on_with(TRY(poke_edit(*definition, Command::define))), Command::none);
}

/// OBS=MAX, or OBS=n; a negative n is taken as 1.
Window* limit_observations(Window& layout) {
  // Anything that does not begin with OBS and an equals sign clears the code and leaves the limit
  // alone.
  if (!word_is("OBS") || !word(1).is("=")) return with_code(&layout, Command::none);
  // Two steps pass over OBS and the equals sign, so that word() is then the value. OBS=50 stores
  // 50, OBS=-5 stores 1, OBS=0 stays 0 and OBS=MAX stores -1; another word leaves the limit
  // unchanged.
  xncnxcm();
  xncnxcm();
  std::int64_t& limit = report_block().observation_limit;
  if (word_is("MAX")) {
    limit = -1;
  } else if (word().kind == CommandToken::number) {
    limit = word().value < 0 ? 1 : word().value;
  }
  return with_code(&layout, Command::none);
}

/// A break line of the whole report waits in the layout until it is applied.
Status break_on_report(Window& layout, LayoutView& view) {
  const Location location = word_is("BEFORE") ? Location::before : Location::after;
  // For a line that exists already, RBREAK only turns summarize on, and only if it is a line of
  // the whole report standing before it. A line standing after is left as it is.
  const auto summarize_found = [](BreakLine line) -> Status {
    if (TRY(line.id_number()) == kReportLevel && TRY(line.location()) == Location::before) {
      return line.set_summarize(true);
    }
    return Status::ok;
  };
  // Pending lines are searched first because they are kept off the report's own list: get_subtotal
  // would not find one there and would make a second for the same location.
  if (view.pending_breaks) {
    const BreakLine pending =
        *view.pending_breaks.search_args(Method::is_this_rbreak, BreakLine::kLocation, location);
    if (pending) return summarize_found(pending);
  }
  const BreakLineList lines = report_data().break_lines;
  const auto [line, created] = TRY(lines.get_subtotal(location));
  if (!created) return summarize_found(line);
  // get_subtotal has put the new line on the report's list. It is taken off again and kept in
  // pending_breaks, so the report does not have it before it is applied.
  TRY(lines.unlist());
  TRY(view.add_pending(line));
  TRY(line.set_summarize(true));
  TRY(line.set_colour(report_block().colour));
  if (location == Location::after) TRY(line.set_option(LineOption::dol, true));

  // The edit handler takes in the new line before the drawing, which needs a host window.
  TRY(poke_edit(layout, Command::redraw));
  if (layout.host) repdraw(view.area, &layout);
  return Status::ok;
}

/// Taking a new column into the layout as the only item of its chain.
NextWindow take_new_column(Window& layout, LayoutView& view, HandlerContext context) {
  if (!report_block().new_column) return with_code(&layout, Command::none);
  // The edit handler finds the column through view.chain and the ADD code, so both are set before
  // it is called. It may answer another window, and the command handler that runs next is that
  // window's own.
  AddedItem* node = TRY(report_data().state_pool->make<AddedItem>());
  node->item = report_block().new_column.raw();
  view.chain = node;
  layout.code = Command::add;
  Window& edited = *go_on_with(TRY(layout.edit_handler(layout, nullptr)));
  return edited.command_handler(edited, context);
}

NextWindow switch_arrangement(LayoutView& view) {
  // Any mode other than dialog goes to dialog. The code is cleared on the rebuilt window, which is
  // the one answered.
  view.mode = view.mode == DisplayMode::dialog ? DisplayMode::whole_screen : DisplayMode::dialog;
  Window* rebuilt = repwnew(WindowId::layout, report_block().data_set);
  link_window(*rebuilt);
  return with_code(rebuilt, Command::none);
}

/// A LINE element goes into a break line: make one if there is none.
Result<bool> find_a_break_line(Window& layout, LayoutView& view) {
  if (!view.summary_boxes) {
    // Passes over STRING or REPTVAR, so that break_on_report reads the word after it: STRING
    // BEFORE makes a line before the report, and STRING alone makes one after it.
    xncnxcm();
    TRY(break_on_report(layout, view));
  }
  // Checked again, because break_on_report can succeed without giving the layout a summary box,
  // for instance when it only finds an existing line. The caller then gives up the addition.
  if (!view.summary_boxes) return false;
  view.target_a_break_line();
  return true;
}

NextWindow add_item(Window& layout, LayoutView& view) {
  if (!view.target) view.target_columns();
  // ADD without a word means the same as ADD VAR.
  const bool no_word = word().kind == CommandToken::end;
  if (no_word || word_is("VAR")) {
    view.target_columns();
    return open_for_layout(layout, WindowId::data_columns, WindowId::layout_data_columns);
  }
  if (word_is("REPTVAR") || word_is("STRING")) {
    // Read now, since find_a_break_line may move on to the next word, after which word_is would
    // test the wrong one.
    const bool is_string = word_is("STRING");
    if (!TRY(find_a_break_line(layout, view))) return with_code(&layout, Command::none);
    return open_over(layout, is_string ? WindowId::add_text : WindowId::report_columns);
  }
  if (word_is("COMPUTED")) {
    view.target_columns();
    return open_for_layout(layout, WindowId::computed_var, WindowId::layout_computed_var);
  }
  if (word_is("STATISTICS")) {
    view.target_columns();
    return open_for_layout(layout, WindowId::statistics, WindowId::layout_statistics);
  }
  if (word_is("HEADER")) {
    // HEADER and STRING open the same window; what tells them apart is the target, here the
    // columns and there a break line.
    view.target_columns();
    return open_over(layout, WindowId::add_text);
  }
  return with_code(&layout, Command::none);
}

// END and CANCEL.

bool is_among(Collection<Object> list, Object item) { return list && *list.index_of(item) >= 1; }

/// What the deleted boxes alone still hold goes now; a break line that waits in the layout goes
/// with the rest of them.
void drop_deleted_boxes(LayoutView& view) {
  const ReportWindowData& report = report_data();
  for (const ReportBox* box = view.deleted_boxes; box; box = box->next) {
    // A box whose owner holds an element gives an empty object and is passed over.
    const Object object = box->owner->element ? Object{} : box->owner->object;
    if (!object) continue;
    const bool column = box->row == kColumnBox;
    const bool summary = box->row == kSummaryBox;
    const auto columns = Collection<Object>{report.columns.raw()};
    const auto lines = Collection<Object>{report.break_lines.raw()};
    const auto pending = Collection<Object>{view.pending_breaks.raw()};
    // A column still in the report's list belongs to that list and must survive its box.
    if (column && !is_among(columns, object)) ignore(object.destroy());
    // A pending line is spared too, because end_or_cancel destroys the pending list with its items
    // right after this; destroying it here would do so twice.
    if (summary && !is_among(lines, object) && !is_among(pending, object)) ignore(object.destroy());
  }
  free_boxes(view.deleted_boxes);
}

void release_boxes(LayoutView& view) {
  free_boxes(view.column_boxes);
  free_boxes(view.line_boxes);
  free_boxes(view.summary_boxes);
  // The target may point at a summary box that has just been freed, so it goes back to the frame,
  // which is part of the view.
  view.target = &view.frame;
  if (view.selection) box_pool().free(view.selection, view.selection_capacity);
  view.selection = nullptr;
  view.selection_capacity = view.selection_count = 0;
}

/// The subsets follow their columns into the copy; one whose column is not there is cleared.
void follow_into(std::span<Subset> subsets, DefinitionList columns) {
  for (Subset& subset : subsets) {
    if (!subset.column) continue;
    // A search that fails counts as no match, and the subset is then cleared like one whose column
    // is gone.
    const Result<Definition> match = columns.find_matching(subset.column);
    if (!failed(match) && *match) {
      subset.column = *match;
    } else {
      report_block().environment_pool->free(subset.values, static_cast<std::size_t>(subset.count));
      subset = {};
    }
  }
}

/// The report goes back to the undo copies, and runs as it was.
Status go_back_to_copies(HandlerContext context) {
  ReportWindowData& report = report_data();
  // The subsets move over first: find_matching needs the old columns, which are destroyed below.
  follow_into(report.subsets, report.undo_columns);
  follow_into(report.saved_subsets, report.undo_columns);
  // The exchange empties the report's own handle before the list is destroyed, so a failure on the
  // way out does not leave it pointing at a destroyed list.
  TRY(std::exchange(report.break_lines, {}).destroy_with_items());
  TRY(std::exchange(report.columns, {}).destroy_with_items());
  report.columns = std::exchange(report.undo_columns, {});
  report.break_lines = std::exchange(report.undo_break_lines, {});
  // The copies have just become the report itself, so a fresh set is made for the next CANCEL.
  TRY(make_undo_copies(report));
  repcboxs(report_window().boxes);
  // The qualifier is needed because the local variable report hides the function of that name.
  TRY(winmod::report(context, false, report));
  return Status::ok;
}

NextWindow end_or_cancel(Window& layout, LayoutView& view, HandlerContext context) {
  // -1 is the value that OBS=MAX stores; it is set before go_back_to_copies, so that a limit given
  // in the layout does not cut short the run of the restored report.
  report_block().observation_limit = -1;
  // The order matters: this step consults pending_breaks, which the next one empties, and the view
  // and layout.code are used until repwcls closes the window.
  drop_deleted_boxes(view);
  if (view.pending_breaks) TRY(std::exchange(view.pending_breaks, {}).destroy_with_items());
  release_boxes(view);
  if (layout.code == Command::cancel) TRY(go_back_to_copies(context));
  Window* next = repwcls(layout);
  report_block().observation_limit = -1;
  return with_code(next, Command::none);
}

}  // namespace

/// The command handler of REPORT LAYOUT.
NextWindow cmddsgn(Window& window, HandlerContext context) {
  LayoutView& view = data_of<LayoutView>(window);
  switch (window.code) {
    case Command::none:
    // RUN is left in the code for whoever gets the window next, unlike the branches that clear it.
    case Command::run: return &window;
    case Command::break_: return break_on_column(window);
    case Command::define:
    // The code is not cleared beforehand, because define reads it to tell DEFINE from a double
    // click.
    case Command::double_click: return define(window, view);
    case Command::roptions: return limit_observations(window);
    case Command::redraw:
      if (window.host) repdraw(view.area, &window);
      return with_code(&window, Command::none);
    case Command::rbreak:
      TRY(break_on_report(window, view));
      return with_code(&window, Command::none);
    case Command::compute: return take_new_column(window, view, context);
    case Command::layout: return switch_arrangement(view);
    case Command::add: return add_item(window, view);
    case Command::help: return give_help(window);
    case Command::scroll_down:
    case Command::scroll_up:
      if (window.host) {
        dsgnscl(window.code == Command::scroll_down ? ScrollAction::page_forward
                                                    : ScrollAction::page_back,
                0, ScrollAxis::vertical, &window);
      }
      return with_code(&window, Command::none);
    case Command::end:
    case Command::cancel: return end_or_cancel(window, view, context);
    default:
      // Catches the double clicks that come under other codes, the second kind included. Of what
      // remains, positive codes are refused, and zero or negative ones go back with the window
      // untouched.
      if (is_double_click(window.code)) return define(window, view);
      if (static_cast<int>(window.code) > 0) return refuse(window);
      return &window;
  }
}

}  // namespace vyx::winmod
