// The edit handler of COMPUTED VAR, in which a COMPUTED column is added to the report. The column
// is made as soon as its name and type are valid, is renamed to what the name entry holds on each
// further event, and is handed on at END to the window that is to go on with it.
#include "hostif/added_item.h"
#include "hostif/services/formats.h"
#include "hostif/services/names.h"
#include "winmod/edit/attribute_edits.h"
#include "winmod/env/cursor.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"
#include "winmod/env/report_panes.h"

namespace vyx::winmod {
namespace {

constexpr int kDefaultTextLength = 8;

/// The name as typed, or empty after a message that tells the user what to change.
Result<std::string> read_name(Window& window) {
  const std::string typed = entry_word(window, Label::variable_name);
  if (typed.empty()) {
    log_notice(Msg::variable_name_needed);
    return std::string{};
  }
  const std::string name{trimmed(zname(report_block().name_rule, typed))};
  const Definition column = report_block().new_column;
  if (name != typed) {
    log_notice(Msg::name_was_changed, typed, name);
    set_entry(window, Label::variable_name, name);
  }
  if (column) {
    TRY(column.set_name(name));
    TRY(column.set_alias(name));
  }
  return name == typed ? name : std::string{};
}

/// The length of a character column, 0 for a numeric one, or none after a message.
std::optional<int> read_length(const Window& window) {
  const bool is_text = is_checked(window, Label::character_data);
  const bool is_empty = entry_word(window, Label::length).empty();
  if (!is_text) {
    if (is_empty) return 0;
    log_notice(Msg::length_for_number);
    return std::nullopt;
  }
  if (is_empty) return kDefaultTextLength;
  const int line_size = report_data().line_size;
  const std::optional<int> length = entry_number(window, Label::length);
  if (length && *length >= 1 && *length <= line_size) return *length;
  log_notice(Msg::bad_text_length, line_size);
  return std::nullopt;
}

/// From REPORT LAYOUT the column goes last; from the REPORT window it goes where the adding
/// command that led here puts it, beside the column under the cursor.
Result<Definition> make_column(const Window& window, std::string_view name) {
  ReportWindowData& report = report_data();
  if (!report.columns) report.columns = TRY(report_block().manager.make<DefinitionList>());
  const auto usage = named(Attr::usage, Usage::computed);
  const auto spacing = named(Attr::new_spacing, report.spacing);
  if (window.id == WindowId::layout_computed_var) {
    return report.columns.add_new(name, usage, spacing, named(Attr::placement, Placement::after));
  }
  Window& shown = report_window();
  const Definition anchor = repwgdf(&shown);
  if (!anchor) return Definition{};
  return report.columns.add_new(name, usage, spacing,
                                named(Attr::placement, placement_of(shown.code)),
                                named(Attr::index, anchor));
}

Status give_format(Definition column, int text_length) {
  const int width = report_data().column_width;
  if (text_length == 0) {
    TRY(column.set_length(width));
    TRY(column.set_type(ValueType::numeric));
    TRY(column.set_format(znamfix("BEST", width) + '.'));
    return column.set_format_reference(TRY(xfrname("BEST", FormatKind::format)).reference);
  }
  TRY(column.set_format(""));
  TRY(column.set_length(text_length));
  TRY(column.set_width(text_length));
  TRY(column.set_type(ValueType::character));
  TRY(column.set_justify(Justify::left));
  TRY(column.set_format(znamfix("$", text_length) + '.'));
  return column.set_format_reference(TRY(xfrname("$", FormatKind::format)).reference);
}

void rebuild_report() {
  GlobalReportBlock& block = report_block();
  reprept(block.log, report_data(), block.data_set, /*run=*/false);
}

/// Hands the new column to REPORT LAYOUT, which gives it a box.
NextWindow hand_to_layout(Window& window, HandlerContext context) {
  if (const Definition column = report_block().new_column) {
    TRY(column.set_width(TRY(column.length())));
  }
  repwcls(window);
  Window* layout = repwpk(WindowId::layout);
  if (!layout) return with_code(&report_window(), Command::none);
  layout->code = Command::compute;
  Window& edited = *go_on_with(layout->edit_handler(*layout, nullptr));
  return poke_command(edited, edited.code, context);
}

/// The PROMPTER asks about the new column next, on its page of formats, widths and headers.
NextWindow hand_to_prompter(Window& window, HandlerContext context) {
  ReportWindowData& report = report_data();
  const Definition column = report_block().new_column;
  AddedItem* node = TRY(report.state_pool->make<AddedItem>());
  *node = {.item = column.raw()};
  report.prompter_items = node;
  report.hand_over = column;
  repwcls(window);
  Window& page = *repwstk(WindowId::prompt_format, report_block().data_set, {-1, -1}, nullptr);
  page.code = Command::fill;
  return with_code(go_on_with(page.edit_handler(page, context)), Command::none);
}

NextWindow hand_on(Window& window, HandlerContext context) {
  GlobalReportBlock& block = report_block();
  const Finally forget{[&] { block.new_column = {}; }};
  if (window.id == WindowId::layout_computed_var) return hand_to_layout(window, context);
  if (block.prompter && block.new_column) return hand_to_prompter(window, context);
  repwcls(window);
  return with_code(&report_window(), Command::run);
}

}  // namespace

Status remove_new_column() {
  ReportWindowData& report = report_data();
  const Definition column = std::exchange(report_block().new_column, {});
  report.hand_over = {};
  if (!column) return Status::ok;
  const Status pruned = report.columns.prune(column, report.break_lines, report.current_item);
  if (failed(pruned)) return pruned;
  // The last printed column stays in the report, and so must not be deleted.
  return pruned == Status::ok ? column.destroy() : Status::ok;
}

NextWindow edtncol(Window& window, HandlerContext context) {
  if (window.code == Command::cursor || window.code == Command::help) return &window;
  GlobalReportBlock& block = report_block();

  const std::string name = TRY(read_name(window));
  const std::optional<int> length = name.empty() ? std::nullopt : read_length(window);
  if (!length) return with_code(&window, Command::none);
  if (!block.new_column) block.new_column = TRY(make_column(window, name));
  if (block.new_column) TRY(give_format(block.new_column, *length));

  rebuild_report();
  if (block.new_column && has_stack_in_error()) {
    TRY(remove_new_column());
    Window* next = with_code(repwcls(window), Command::none);
    rebuild_report();
    report_window().code = Command::none;
    return next;
  }
  report_window().code = Command::none;
  return window.code == Command::end ? hand_on(window, context) : &window;
}

}  // namespace vyx::winmod
