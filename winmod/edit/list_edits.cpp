// What becomes of the marked lines of a list: columns, break lines, line elements, or an entry's
// text.
#include "winmod/edit/list_edits.h"

#include <algorithm>
#include <ranges>

#include "winmod/edit/new_columns.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/column_lists.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"
#include "winmod/env/layout/view.h"

namespace vyx::winmod {
namespace {

// One choice.

void copy_choice_to_caller(Pane& lines) {
  using enum WindowId;
  const SelectedLine line = repfsel(lines);
  const Window* caller = first_open({definition, layout_definition, break_after, break_before});
  if (!line || !caller) return;
  const bool is_break = caller->id == break_after || caller->id == break_before;
  auto& fields = pane(*caller, is_break ? PaneName::colours : PaneName::attributes).fields;
  // The entry is found by comparing its place with the cursor that the caller kept; when no field
  // stands there, nothing is written.
  const auto target = std::ranges::find(fields, caller->cursor, &Field::place);
  if (target != fields.end()) target->set_text(shown_item(*line.field));
}

// Several choices.

/// Hands each marked line to `make`, or after a double click only the first. With `chained`, what
/// it makes is linked up in the state pool, and the answer is the first node.
template <class Make>
Result<AddedItem*> take_lines(Window& list, bool chained, Make make) {
  AddedItem*& first = report_block().added_items;
  // The chain grows in the shared report block, so the guard clears that pointer on every way out,
  // a failing TRY included. The caller still gets the head, because the return value is made
  // before the guard runs.
  const Finally empty_chain{[&] { first = nullptr; }};
  AddedItem* last = first = nullptr;
  while (const SelectedLine line = repfsel(list.host->panes.front())) {
    // A null item is passed over without a node. A failure ends the whole call, but what `make`
    // did for earlier lines stays done.
    if (void* item = TRY(make(*line.field)); item && chained) {
      // The first node becomes the head, and each later one is hung on its predecessor. Lines A, B
      // and C give first = A, A.next = B and B.next = C, with `previous` pointing back.
      AddedItem* node = TRY(report_data().state_pool->make<AddedItem>());
      *node = {.previous = last, .item = item};
      (last ? last->next : first) = node;
      last = node;
    }
    // The test comes after `make`, so a double click handles one line even when that line yields
    // no item.
    if (list.code == Command::double_click) break;
  }
  return first;
}

/// The PROMPTER asks about each column that has been chosen.
template <class Make>
Status take_lines_for_prompter(Window& list, Make make) {
  // Without the PROMPTER no nodes are made and prompter_items keeps what it held. With it, an
  // empty chain is stored too, and prompted_column then answers null.
  const bool prompts = report_block().prompter;
  AddedItem* chain = TRY(take_lines(list, prompts, make));
  if (prompts) report_data().prompter_items = chain;
  return Status::ok;
}

// Columns.

Result<Definition> add_column(ColumnAdder& adder, const Window& list, const Field& line) {
  if (list.id == WindowId::statistics || list.id == WindowId::layout_statistics) {
    return adder.add_statistic(shown_item(line));
  }
  return adder.add_variable(report_block().data_set, hidden_name(line));
}

/// The list remembers the column that it added last, which is where a further double click goes on.
Status add_to_report(Window& list) {
  Window& report = report_window();
  ReportWindowData& data = report_data();
  if (!list.data) TRY(make_data<Definition>(list));
  Definition& last_added = data_of<Definition>(list);

  // An empty report has no column to stand below or beside, so the placement held in report.code
  // gives way to `right`.
  const bool is_empty = !data.columns || TRY(data.columns.num_items()) == 0;
  ColumnAdder adder{data, is_empty ? Placement::right : placement_of(report.code),
                    last_added ? last_added : repwgdf(&report)};
  return take_lines_for_prompter(list, [&](const Field& line) -> Result<void*> {
    last_added = TRY(add_column(adder, list, line));
    // The placement for the next column is written back as a command, where placement_of reads it
    // on the next call. After a column added below, that is within_stack, so a further double
    // click extends the same stack.
    report.code = command_of(adder.placement());
    return last_added.raw();
  });
}

Status add_to_layout(Window& list, LayoutView& view) {
  // There is no anchor yet. ColumnAdder makes each new column the anchor of the next, and `after`
  // stays `after`, so the columns follow in the order in which the lines are taken.
  ColumnAdder adder{report_data(), Placement::after, {}};
  view.chain = TRY(take_lines(list, /*chained=*/true, [&](const Field& line) -> Result<void*> {
    return TRY(add_column(adder, list, line)).raw();
  }));
  view.target_columns();
  return Status::ok;
}

// Break lines.

/// A break that the report or the view has already is left as it is.
Status add_pending_break(LayoutView& view, Definition column, Location location) {
  // A null list holds no breaks. Column and location must both match, so breaks before and after
  // the same column count separately.
  const auto is_among = [&](BreakLineList lines) {
    return lines && *lines.search_args(Method::is_owned_by, BreakLine::kIsOwnedBy, column,
                                       named(Attr::location, location));
  };
  if (is_among(view.pending_breaks)) return Status::ok;
  const BreakLineList in_report = report_data().break_lines;
  const auto [line, created] = TRY(in_report.get_subtotal(location, column));
  if (!created) return Status::ok;
  TRY(in_report.unlist());
  TRY(view.add_pending(line));

  TRY(line.set_id_number(TRY(column.id_number())));
  TRY(line.set_colour(TRY(column.colour())));
  TRY(line.set_summarize(true));
  // A break before is only summarised; one after also gets the ol and skip lines, the same pair
  // that make_break_after sets for the PROMPTER.
  if (location == Location::before) return Status::ok;
  TRY(line.set_option(LineOption::ol, true));
  return line.set_option(LineOption::skip, true);
}

Status add_breaks(Window& list, LayoutView& view, Location location) {
  return take_lines_for_prompter(list, [&](const Field& line) -> Result<void*> {
    const Definition column =
        report_data().columns.find_by_name(hidden_name(line)).ignore_failure();
    if (column) TRY(add_pending_break(view, column, location));
    // The column is handed back even when its break existed already, so the PROMPTER still asks
    // about it. A name that is not found gives null and is passed over.
    return column.raw();
  });
}

// Line elements.

void set_format(LineElement& element, std::string_view format, int width, int decimals = 0) {
  element.format = format;
  element.format_length = static_cast<int>(std::min(format.size(), element.format.chars.size()));
  element.width = width;
  element.decimals = decimals;
}

/// A number takes the format of the lowest column of its stack that has one.
Status describe_number(LineElement& element, Stack stack) {
  constexpr int kDefaultWidth = 9;
  element.kind = ElementKind::numeric;
  // The default goes in first and stands when no column of the stack qualifies, as with an empty
  // stack.
  set_format(element, "BEST9.0", kDefaultWidth);
  const Nodes nodes = TRY(stack.elements());
  for (const TreeNode* node : nodes | std::views::reverse) {
    const Definition column = node->payload;
    const std::string_view format = TRY(column.format());
    if (TRY(column.type()) != ValueType::numeric || format.empty() || format[0] == ' ') continue;
    set_format(element, format, TRY(column.length()), TRY(column.decimals()));
    break;
  }
  return Status::ok;
}

Status describe_text(LineElement& element, Stack stack) {
  element.kind = ElementKind::character;
  element.length = TRY(stack.symbol_length());
  // A symbol of length 12 gets the format $12. and the width 12.
  set_format(element, "$" + std::to_string(element.length) + ".", element.length);
  return Status::ok;
}

Result<void*> make_element(const Field& line) {
  const std::string name = shown_item(line);
  const Stack stack = *report_block().stacks.search_args(Method::matches_symbol_name,
                                                         Stack::kMatchesSymbolName, name);
  if (!stack) return nullptr;
  LineElement* element = TRY(report_data().state_pool->make<LineElement>());
  *element = {.name = std::string_view{name}};
  const bool is_text = TRY(stack.symbol_type()) == ValueType::character;
  TRY(is_text ? describe_text(*element, stack) : describe_number(*element, stack));
  return element;
}

Status add_elements(Window& list, LayoutView& view) {
  view.chain = TRY(take_lines(list, /*chained=*/true, make_element));
  view.target_a_break_line();
  return Status::ok;
}

Status apply_to_layout(Window& list, LayoutView& view) {
  switch (list.id) {
    case WindowId::columns_to_break_before: return add_breaks(list, view, Location::before);
    case WindowId::columns_to_break_after: return add_breaks(list, view, Location::after);
    case WindowId::report_columns: return add_elements(list, view);
    default: return add_to_layout(list, view);
  }
}

}  // namespace

NextWindow edtcols(Window& list, HandlerContext) {
  Pane& lines = list.host->panes.front();
  const bool applies = list.code == Command::end || list.code == Command::apply ||
                       list.code == Command::double_click;
  if (!applies || std::ranges::none_of(lines.fields, is_marked)) return &list;

  if (list.id == WindowId::colours || list.id == WindowId::pick_statistic) {
    copy_choice_to_caller(lines);
  } else if (list.id == WindowId::data_columns || list.id == WindowId::statistics) {
    TRY(add_to_report(list));
  } else if (LayoutView* view = layout_view()) {
    // The list layout_statistics comes this way too, through the default case of apply_to_layout.
    // When layout_view answers null, nothing is added.
    TRY(apply_to_layout(list, *view));
  }
  return &list;
}

}  // namespace vyx::winmod
