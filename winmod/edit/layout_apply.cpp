// Gives the picture of REPORT LAYOUT to the report model: the column boxes become the order of the
// columns and their brackets, and the summary boxes the break lines with their LINE statements.
#include <algorithm>
#include <string>
#include <vector>

#include "winmod/env/layout/layout.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kLongestFormat = 16;

std::vector<ReportBox*> boxes_of(ReportBox* list) {
  std::vector<ReportBox*> boxes;
  for (; list; list = list->next) boxes.push_back(list);
  return boxes;
}

// Columns.

/// The columns from left to right, and within a column from the top down. A box under another,
/// or narrower than the one before, begins a stack below it; a bracket item's box spans what
/// stands under it. Each ends at the first box that begins to the right of it.
Result<std::vector<Definition>> column_order(const LayoutView& view) {
  std::vector<ReportBox*> boxes = boxes_of(view.column_boxes);
  std::ranges::reverse(boxes);  // the list holds the newest box first
  std::ranges::stable_sort(boxes, [](const ReportBox* a, const ReportBox* b) {
    return a->column != b->column ? a->column < b->column : a->row < b->row;
  });

  std::vector<Definition> items;
  std::vector<int> edges;  // the right edges of the open stacks and groups
  const ReportBox* previous = nullptr;
  bool previous_is_bracket = false;
  Class definitions;
  for (const ReportBox* box : boxes) {
    if (box->row > view.frame.end_row) break;
    const Definition item = box->owner->object.as<Definition>();
    definitions = item.class_of();
    while (!edges.empty() && box->column > edges.back()) {
      items.push_back(TRY(Definition::new_right_bracket(definitions)));
      edges.pop_back();
    }
    const bool below = previous && !previous_is_bracket &&
                       (box->column == previous->column || box->end_column < previous->end_column);
    if (below) {
      edges.push_back(previous->end_column);
      items.push_back(TRY(Definition::new_left_bracket(definitions)));
    }
    TRY(item.set_mark(Mark::beside));
    items.push_back(item);
    previous_is_bracket = TRY(item.usage()) == Usage::bracket;
    if (previous_is_bracket) edges.push_back(box->end_column);
    previous = box;
  }
  for (; !edges.empty(); edges.pop_back()) {
    items.push_back(TRY(Definition::new_right_bracket(definitions)));
  }
  return items;
}

bool is_held_by(const ReportBox* list, Definition column) {
  for (; list; list = list->next) {
    if (list->owner->object == column) return true;
  }
  return false;
}

/// A contracted column has no stack and so no box; it keeps its place after the column that
/// came before it.
Status keep_columns_without_boxes(const LayoutView& view, const std::vector<Definition>& before,
                                  std::vector<Definition>& after) {
  for (auto item = before.begin(); item != before.end(); ++item) {
    if (item->is_bracket() || is_held_by(view.column_boxes, *item) ||
        is_held_by(view.deleted_boxes, *item) || !item->is_contracted()) {
      continue;
    }
    auto place = after.end();
    for (auto earlier = item; earlier != before.begin() && place == after.end();) {
      place = std::ranges::find(after, *--earlier);
    }
    after.insert(place == after.end() ? after.begin() : place + 1, *item);
  }
  return Status::ok;
}

/// Brackets that have no box are made again where they are needed; the old ones go.
Status reorder_columns(const LayoutView& view) {
  const DefinitionList columns = report_data().columns;
  if (!columns) return Status::ok;
  const std::vector<Definition> before = TRY(columns.items());
  std::vector<Definition> after = TRY(column_order(view));
  TRY(keep_columns_without_boxes(view, before, after));
  TRY(columns.remove_all());
  for (const Definition item : after) TRY(columns.add(item));
  for (const Definition item : before) {
    if (item.is_bracket() && std::ranges::find(after, item) == after.end()) TRY(item.destroy());
  }
  return Status::ok;
}

// LINE statements.

std::string_view trimmed_name(const LineElement& element) { return element.name.view(); }

/// A LINE statement of one row of elements. The text of a string is quoted, with its own quotes
/// doubled.
std::string line_statement(std::span<LineElement* const> row) {
  std::string text = "LINE";
  for (std::size_t i = 0; i < row.size(); ++i) {
    const LineElement& element = *row[i];
    if (LineElement* control = element.previous; control && control->is_pointer_control()) {
      if (i == 0) control->kind = ElementKind::position;
      if (!trimmed_name(*control).empty()) {
        ((text += ' ') += static_cast<char>(control->kind)) += trimmed_name(*control);
      } else if (control->position > 0) {
        ((text += ' ') += static_cast<char>(control->kind)) += std::to_string(control->position);
      }
    }
    switch (element.kind) {
      case ElementKind::character:
      case ElementKind::numeric:
      case ElementKind::varying: {
        (text += ' ') += trimmed_name(element);
        const std::string_view format = element.format.whole().substr(0, kLongestFormat);
        if (format.front() != ' ') (text += ' ') += trimmed(format);
        break;
      }
      case ElementKind::string:
        text += " \"";
        for (const char c : element.string()) {
          text += c;
          if (c == '"') text += c;
        }
        text += '"';
        break;
      default: break;
    }
  }
  return text += ';';
}

/// The line boxes inside a summary box, row by row from the top, each row from the left.
std::vector<std::vector<LineElement*>> rows_inside(const LayoutView& view,
                                                   const ReportBox& summary) {
  std::vector<ReportBox*> boxes = boxes_of(view.line_boxes);
  std::ranges::stable_sort(boxes, [](const ReportBox* a, const ReportBox* b) {
    return a->row != b->row ? a->row < b->row : a->column < b->column;
  });
  std::vector<std::vector<LineElement*>> rows;
  auto box =
      std::ranges::find_if(boxes, [&](const ReportBox* each) { return each->row >= summary.row; });
  while (box != boxes.end() && (*box)->end_row < summary.end_row) {
    const int top = (*box)->row;
    std::vector<LineElement*>& row = rows.emplace_back();
    for (; box != boxes.end() && (*box)->row == top; ++box) {
      if ((*box)->owner->element) row.push_back((*box)->owner->element);
    }
  }
  return rows;
}

Result<bool> is_empty(BreakLine line) {
  for (int option = 0; option < kLineOptions; ++option) {
    if (TRY(line.get_option(static_cast<LineOption>(option)))) return false;
  }
  return !TRY(line.summarize()) && !TRY(line.has_compute());
}

/// Writes the LINE statements of a break line anew. Answers whether it has become empty.
Result<bool> rewrite_lines(const LayoutView& view, const ReportBox& summary, BreakLine line) {
  TRY(line.filter_code());
  for (const auto& row : rows_inside(view, summary)) TRY(line.add_code(line_statement(row)));
  TRY(line.set_has_compute(line.has_code()));
  TRY(line.delete_lines());
  return is_empty(line);
}

/// A break line that nothing keeps is deleted once; a deleted box that held it forgets it.
Status delete_break_line(LayoutView& view, BreakLine line) {
  for (ReportBox* box = view.deleted_boxes; box; box = box->next) {
    if (box->owner->object == line) box->owner->object = {};
  }
  for (ReportBox* box = view.summary_boxes; box; box = box->next) {
    if (box->owner->object == line) box->owner->object = {};
  }
  return line.destroy();
}

/// The break lines of the summary boxes, in the order in which they were made, become the report's.
Status rebuild_break_lines(LayoutView& view) {
  ReportWindowData& report = report_data();
  const BreakLineList old_lines = report.break_lines;
  const BreakLineList new_lines = TRY(report_block().manager.make<BreakLineList>());
  report.break_lines = new_lines;

  std::vector<ReportBox*> summaries = boxes_of(view.summary_boxes);
  std::ranges::reverse(summaries);
  for (const ReportBox* summary : summaries) {
    const BreakLine line = summary->owner->object.as<BreakLine>();
    if (!line) continue;
    TRY(new_lines.add(line));
    if (!TRY(rewrite_lines(view, *summary, line))) continue;
    TRY(new_lines.remove_item(line));
    if (view.pending_breaks) TRY(view.pending_breaks.remove_item(line));
    if (old_lines) TRY(old_lines.remove_item(line));
    TRY(delete_break_line(view, line));
  }

  const auto drop_the_rest = [&](BreakLineList lines) -> Status {
    if (!lines) return Status::ok;
    for (const BreakLine line : TRY(lines.items())) {
      if (TRY(new_lines.index_of(line)) < 1) TRY(delete_break_line(view, line));
    }
    return lines.destroy();
  };
  TRY(drop_the_rest(old_lines));
  TRY(drop_the_rest(std::exchange(view.pending_breaks, {})));
  return Status::ok;
}

}  // namespace

NextWindow apply_layout(Window& window, HandlerContext context, LayoutView& view) {
  const Command code = window.code;
  TRY(reorder_columns(view));
  TRY(rebuild_break_lines(view));

  // While the report runs, the layout is not rebuilt from it: its boxes stand as they are.
  window.code = Command::run;
  TRY(poke_command(report_window(), Command::run, context));
  view.selection_count = 0;
  if (code == Command::end) return with_code(&window, Command::end);
  int count = count_boxes(view.column_boxes) + 1;
  TRY(boxsum(view, count));
  TRY(make_room_for_selection(view, count));
  return with_code(&window, Command::none);
}

}  // namespace vyx::winmod
