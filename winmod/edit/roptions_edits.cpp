// ROPTIONS: the report-wide switches and numbers, and the catalog that holds the user's own help.
// Most options have a copy in the global report block too; the two are changed together.
#include "winmod/edit/roptions_edits.h"

#include <optional>
#include <string>

#include "classlib/frame/text.h"
#include "hostif/services/boxes.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/names.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

using Data = ReportWindowData;
using Block = GlobalReportBlock;

/// What the REPORT window must do once ROPTIONS has closed.
enum class Effect { nothing, refresh, rerun };

/// Kept in the window, so that a change that was stored by an apply that failed its checks still
/// has its effect when a later apply succeeds.
struct Marks {
  // Marks are only ever added by note, so both may be set; finish lets rerun win over refresh.
  bool rerun = false;
  bool refresh = false;
  bool open_prompter = false;

  void note(Effect effect) {
    if (effect == Effect::rerun) rerun = true;
    if (effect == Effect::refresh) refresh = true;
  }
};

// The member pointers let one loop compare, flip and store a switch in both the report's data and
// the global block.
struct ReportSwitch {
  Label label;
  Flag16 Data::*own;
  Flag16 Block::*shared;
  Effect effect;
  bool clears_boxes = false;  // when it is turned off, the boxes of the shown page go
};

constexpr ReportSwitch kSwitches[] = {
    {Label::headline, &Data::headline, &Block::headline, Effect::refresh},
    {Label::headskip, &Data::headskip, &Block::headskip, Effect::refresh},
    {Label::named, &Data::named, &Block::named, Effect::rerun, true},
    {Label::no_header, &Data::no_header, &Block::no_header, Effect::rerun, true},
    {Label::show_all, &Data::show_all, &Block::show_all, Effect::refresh},
    {Label::wrap, &Data::wrap, &Block::wrap, Effect::rerun},
    {Label::box, &Data::box, &Block::box, Effect::rerun},
};

/// A size that the system keeps as an option of its own, and that may refuse a value.
struct SystemSize {
  // The report's own copy follows the system option: it is written only once the system has
  // accepted the value.
  Label label;
  std::string_view option;
  std::int32_t Data::*own;
  Effect effect;
  Msg refused;
};

constexpr SystemSize kSizes[] = {
    {Label::line_size, "LINESIZE", &Data::line_size, Effect::refresh, Msg::line_size_refused},
    {Label::page_size, "PAGESIZE", &Data::page_size, Effect::rerun, Msg::page_size_refused},
};

struct ReportNumber {
  Label label;
  std::int32_t Data::*own;
  std::int32_t Block::*shared;
  Effect effect;
  int lowest;
  int replacement;  // of a value below the lowest
  Msg too_small;
};

// The lowest value and the replacement can differ: a spacing of 0 is accepted, but a spacing of -1
// becomes 1, not 0.
constexpr ReportNumber kWidths[] = {
    {Label::column_width, &Data::column_width, &Block::column_width, Effect::nothing, 1, 1,
     Msg::column_width_too_small},
    {Label::column_spacing, &Data::spacing, &Block::spacing, Effect::refresh, 0, 1,
     Msg::spacing_below_zero},
};

constexpr ReportNumber kPanels[] = {
    {Label::panels, &Data::panels, &Block::panels, Effect::rerun, 1, 1, Msg::panels_too_few},
    {Label::panel_space, &Data::panel_space, &Block::panel_space, Effect::rerun, 0, 0,
     Msg::panel_space_below_zero},
};

// Showing.

void show_number(const Window& window, Label label, int value) {
  Field& field = entry(window, label);
  const std::string digits = std::to_string(value);
  // Right-aligns the digits: 72 in a field of width 4 gets two blanks in front. Taking the larger
  // of the two sizes keeps the unsigned subtraction from wrapping round when the number is wider
  // than the field.
  field.set_text(
      std::string(std::max<std::size_t>(field.width(), digits.size()) - digits.size(), ' ') +
      digits);
}

void show_name(const Window& window, Label label, std::string_view name) {
  // Without a name the field is left as it stands, not blanked.
  if (name.empty()) return;
  Field& field = entry(window, label);
  field.fill(' ');
  field.put(1, name);
}

// Applying.

void apply_switches(const Window& window, Data& data, Marks& marks) {
  Block& block = report_block();
  Window& report = report_window();
  // Compares the check box with the stored value. Each switch is then flipped, so applying the
  // same window again finds no difference and does nothing twice.
  const auto changed = [&](Label label, bool now) { return is_checked(window, label) != now; };

  if (changed(Label::defer, data.deferred)) {
    // Tested before the flip, so this is the case where deferral is being turned off; turning it
    // on asks for no new run.
    if (data.deferred) marks.rerun = true;
    data.deferred = !data.deferred;
  }
  if (changed(Label::prompt, block.prompter)) {
    block.prompter = !block.prompter;
    // Assigned rather than only set, so turning the prompter off again before the window closes
    // withdraws the request to open it.
    marks.open_prompter = block.prompter;
    Window* page = block.prompter ? nullptr : prompter_page();
    if (page) repwcls(*page);
  }
  if (changed(Label::center_report, data.center)) {
    data.center = !data.center;
    ignore(xoptbst("CENTER", data.center));
    marks.refresh = true;
  }
  for (const ReportSwitch& each : kSwitches) {
    if (!changed(each.label, data.*each.own)) continue;
    const bool on = !(data.*each.own);
    // The boxes go only when the switch is turned off, and before the new value is stored.
    if (!on && each.clears_boxes) repcboxs(report.boxes);
    data.*each.own = block.*each.shared = on;
    marks.note(each.effect);
  }
  // This switch lives in the global block alone, so it cannot be a row of kSwitches. Changing it
  // also resets the hidden levels and clears the values pointer of every subset before the report
  // runs again.
  if (changed(Label::missing, block.missing)) {
    block.missing = !block.missing;
    reset_hidden_levels(*block.environment_pool, data);
    for (Subset& subset : data.subsets) subset.values = nullptr;
    marks.rerun = true;
  }
}

/// BOX can frame neither wrapped rows nor columns that flow.
Status check_box(const Data& data) {
  if (!data.box) return Status::ok;
  // Wrapping is tested first, so the columns are examined for flow conflicts only when wrap is
  // off.
  if (data.wrap) {
    log_error(Msg::box_conflict);
  } else if (data.columns && TRY(data.columns.check_flow_conflicts())) {
    // Setting the flag is what makes edtropt keep the window open; the function still answers ok,
    // so the remaining entries are applied as well.
    report_block().logged_error = true;
  }
  return Status::ok;
}

void apply_size(const Window& window, const SystemSize& size, Data& data, Marks& marks) {
  const std::optional<int> typed = entry_number(window, size.label);
  // An entry that gives no number, or repeats the stored one, never reaches the system option.
  if (!typed || *typed == data.*size.own) return;
  const Status status = xoptist(size.option, *typed);
  if (status == Status::ok) {
    data.*size.own = *typed;
    marks.note(size.effect);
  } else if (status == Status::bad_option_value) {
    log_error(size.refused, *typed);
  }
}

/// A value below the lowest is replaced, and the entry shows what it has become.
void apply_number(const Window& window, const ReportNumber& number, Data& data, Marks& marks) {
  const std::optional<int> typed = entry_number(window, number.label);
  // The typed value is stored before it is checked. With panels at 2 and 0 typed, 0 is stored and
  // a rerun noted; the check below then finds 0 under the lowest value 1, stores and shows 1, and
  // logs the error.
  if (typed && *typed != data.*number.own) {
    data.*number.own = report_block().*number.shared = *typed;
    marks.note(number.effect);
  }
  // Tests the stored value, not the typed one, so a value that was already too low is mended even
  // when the entry was not changed.
  if (data.*number.own >= number.lowest) return;
  data.*number.own = report_block().*number.shared = number.replacement;
  show_number(window, number.label, number.replacement);
  log_error(number.too_small);
}

void apply_split(const Window& window, Data& data, Marks& marks) {
  const std::string typed = entry_word(window, Label::split);
  // An empty entry stands for a blank as the split character.
  const char split = typed.empty() ? ' ' : typed.front();
  if (split != data.split) marks.refresh = true;
  data.split = report_block().split = split;
}

void apply_numbers(const Window& window, Data& data, Marks& marks) {
  // The order of the steps decides the order in which their errors are logged.
  for (const SystemSize& size : kSizes) apply_size(window, size, data, marks);
  for (const ReportNumber& number : kWidths) apply_number(window, number, data, marks);
  apply_split(window, data, marks);
  for (const ReportNumber& number : kPanels) apply_number(window, number, data, marks);
}

/// The host must take a name as it was typed.
bool is_valid_name(std::string_view name) {
  // A name passes only if it is short enough and zname gives it back unaltered.
  return name.size() <= static_cast<std::size_t>(kNameLength) &&
         zname(report_block().name_rule, name) == name;
}

void refuse_name(Field& field, std::string_view name) {
  field.put(field.width(), " ");
  log_error(Msg::not_a_valid_name, name);
}

void close_open_catalog() {
  Block& block = report_block();
  // The pointer is emptied as it is taken, so the block does not go on holding a closed catalog.
  // The name is cleared with it, so typing the same catalog later counts as a change and opens it
  // again.
  if (Catalog* open = std::exchange(block.open_catalog, nullptr)) ignore(xlclose(open));
  block.open_catalog_name = {};
}

/// The catalog that was open stays open until the new one is.
void open_catalog(const CatalogName& name) {
  Block& block = report_block();
  const Result<Catalog*> opened = xlopen(name, CatalogMode::read);
  // Returning here leaves both the open catalog and its recorded name as they were.
  if (failed(opened)) return log_error(opened.status);
  if (block.open_catalog) ignore(xlclose(block.open_catalog));
  block.open_catalog = *opened;
  block.open_catalog_name = name;
}

void apply_catalog(const Window& window) {
  const Block& block = report_block();
  // Starts from the open catalog's name, so a part that is not changed carries over: with A.B
  // open, typing only library C asks for C.B.
  CatalogName wanted = block.open_catalog_name;
  bool changed = false;

  // Cut to the length a LibraryName can hold before it is checked or compared.
  const std::string library =
      entry_text(window, Label::help_library).substr(0, LibraryName{}.chars.size());
  if (library.empty()) {
    // The fallback alone does not count as a change; it is used only when a different catalog is
    // typed too.
    wanted.library = kUserLibrary;
  } else if (!is_valid_name(library)) {
    refuse_name(entry(window, Label::help_library), library);
  } else if (!same_name(library, block.open_catalog_name.library.view())) {
    wanted.library = std::string_view{library};
    changed = true;
  }

  // A refused name counts as no change: a new library goes with the catalog that is open.
  const std::string catalog = entry_text(window, Label::help_catalog);
  // A blank catalog means that none is wanted, unless a new library was accepted above.
  if (catalog.empty() && !changed) return close_open_catalog();
  if (!catalog.empty() && !is_valid_name(catalog)) {
    refuse_name(entry(window, Label::help_catalog), catalog);
  } else if (!catalog.empty() && !same_name(catalog, block.open_catalog_name.catalog.view())) {
    wanted.catalog = std::string_view{catalog};
    changed = true;
  }
  if (changed) open_catalog(wanted);
}

/// Closes ROPTIONS and has the REPORT window do what the changes need.
NextWindow finish(Window& window, const Marks marks, HandlerContext context) {
  // The marks arrive as a copy because they are kept in the window that is closed below, and they
  // are still read after that.
  Block& block = report_block();
  Window* report = repwpk(WindowId::report);
  // Without a REPORT window there is nothing to update, and ROPTIONS stays open.
  if (!report) return &window;
  Window* below = repwcls(window);
  const bool deferred = data_of<Data>(*report).deferred;
  // Deferral holds back a refresh but not a run: with it on, a changed headline gives none, while
  // a changed wrap still gives run.
  const Command code = marks.rerun                  ? Command::run
                       : marks.refresh && !deferred ? Command::redraw
                                                    : Command::none;
  report->code = code;
  if (code != Command::none) TRY(report->command_handler(*report, context));
  // The prompter opens only after the report has been handled, and not if that logged an error.
  // When its page cannot be had, control goes to the window that repwcls returned.
  if (marks.open_prompter && !block.logged_error) {
    DataSet* data_set = context ? *context : block.data_set;
    Window* page = repwstk(WindowId::prompt_finish, data_set, {1, 1}, nullptr);
    return with_code(page ? page : below, Command::none);
  }
  return with_code(block.open_windows, Command::none);
}

}  // namespace

// Reads each option from the place that edtropt compares it with, so a window shown and applied
// unchanged finds no switch to flip. The prompter and missing switches come from the global block,
// the others from the report's data.
void show_report_options(const Window& window) {
  const Data& data = report_data();
  const Block& block = report_block();
  set_checked(window, Label::defer, data.deferred);
  set_checked(window, Label::prompt, block.prompter);
  set_checked(window, Label::center_report, data.center);
  for (const ReportSwitch& each : kSwitches) set_checked(window, each.label, data.*each.own);
  set_checked(window, Label::missing, block.missing);

  for (const SystemSize& size : kSizes) show_number(window, size.label, data.*size.own);
  for (const ReportNumber& number : kWidths) show_number(window, number.label, data.*number.own);
  Field& split = entry(window, Label::split);
  split.fill(' ');
  // The single split character goes in the field's last position, after the rest has been blanked.
  split.put(split.width(), std::string_view{&data.split, 1});
  for (const ReportNumber& number : kPanels) show_number(window, number.label, data.*number.own);

  show_name(window, Label::help_library, block.open_catalog_name.library.view());
  show_name(window, Label::help_catalog, block.open_catalog_name.catalog.view());
}

NextWindow edtropt(Window& window, HandlerContext context) {
  // Moving the cursor or asking for help must not apply half-finished entries.
  if (window.code == Command::cursor || window.code == Command::help) return &window;
  // Made on the first apply only; later ones find the marks that earlier, rejected applies left
  // behind.
  if (!window.data) TRY(make_data<Marks>(window));
  Marks& marks = data_of<Marks>(window);
  Data& data = report_data();

  apply_switches(window, data, marks);
  // Has to follow the switches, since it judges the box and wrap values just stored. A conflict
  // does not stop the steps below, so one pass can report several errors.
  TRY(check_box(data));
  apply_numbers(window, data, marks);
  apply_catalog(window);

  // An error from any of the steps keeps the window open, though the values that passed remain
  // stored.
  if (report_block().logged_error) return with_code(&window, Command::none);
  return finish(window, marks, context);
}

}  // namespace vyx::winmod
