// Builds DATA COLUMNS and REPORT COLUMNS, the lists of variables and of the report's columns.
#include "winmod/env/column_lists.h"

#include <algorithm>
#include <array>
#include <vector>

#include "hostif/display_text.h"
#include "hostif/services/data_sets.h"
#include "winmod/commands/list_commands.h"
#include "winmod/edit/list_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

// Gathers pairs of a shown text and a name, from a data set's variables, the compute symbols or
// the class columns, and lays them out in a list window. The pairs come first because their number
// sets the window's height. column_list does the window work for both builders, and getrvar then
// changes the id and title.
constexpr int kFewestLines = 15;
constexpr int kLongestHeader = 40;

struct Listed {
  std::string shown;  // the name stands in for a blank text, which could not be marked
  std::string name;
};
using Listing = std::vector<Listed>;

Listing variables_of(const DataSet* data_set) {
  Listing listing;
  const int count = data_set ? xoinfo(data_set).variables : 0;
  // A variable that cannot be read is logged and left out, so a line's position need not be the
  // variable's number.
  for (int number = 1; number <= count; ++number) {
    const Result<const Variable*> variable = xvname(data_set, number);
    if (failed(variable)) {
      log_error(variable.status);
    } else {
      listing.push_back({std::string{(*variable)->label()}, std::string{(*variable)->name()}});
    }
  }
  return listing;
}

Result<Listing> compute_symbols() {
  Listing listing;
  if (!report_block().stacks) return listing;
  TRY(for_each(report_block().stacks, [&](Stack stack) -> Status {
    // The shown text stays empty, which makes column_list show the symbol's name.
    if (stack.has_symbol()) listing.push_back({{}, std::string{TRY(stack.symbol_name())}});
    return Status::ok;
  }));
  return listing;
}

Result<Listing> class_columns() {
  Listing listing;
  if (!report_data().columns) return listing;
  TRY(for_each(report_data().columns, [&](Definition column) -> Status {
    if (!column.is_classlike()) return Status::ok;
    std::array<char, kLongestHeader> header;
    const int length = TRY(column.export_headers(header, report_block().split));
    // The array is not initialised, so the returned length decides how much of it is copied.
    listing.push_back({std::string(header.data(), length), std::string{TRY(column.name())}});
    return Status::ok;
  }));
  return listing;
}

NextWindow column_list(const Listing& listing) {
  // There is one line more than the entries need: 20 entries give 21 lines, and 3 give the minimum
  // of 15.
  const int lines = std::max(kFewestLines, static_cast<int>(listing.size()) + 1);
  Window& window = *TRY(repwget(WindowId::data_columns, {.lines = lines}));
  window.edit_handler = edtcols;
  window.command_handler = cmdcols;
  set_pane_mark(window, PaneName::list, mrkordr);

  Pane& list = pane(window, PaneName::list);
  // The view ends at column 258, just before the hidden name.
  list.shown_columns = kHiddenNameColumn - 1;
  auto line = list.fields.begin();
  for (const auto& [shown, name] : listing) {
    // Without the cut a long label would run on into the column where hidden_name reads.
    line->put(kItemColumn,
              cut_to_width(trimmed(shown).empty() ? name : shown, kHiddenNameColumn - kItemColumn));
    line->put(kHiddenNameColumn, name);
    ++line;
  }
  attach_menu(window, Menu::list);
  place_dialog(window, lines);
  return &window;
}

}  // namespace

/// The builder of DATA COLUMNS.
NextWindow getvar(const Opening& opening) { return column_list(variables_of(opening.data_set)); }

/// The builder of REPORT COLUMNS.
NextWindow getrvar(const Opening& opening) {
  const bool for_lines = opening.id == WindowId::report_columns;
  Window& window = *TRY(column_list(TRY(for_lines ? compute_symbols() : class_columns())));
  // column_list gets its window under the id of DATA COLUMNS, so the real id is put in afterwards.
  window.id = opening.id;
  set_title(window, Msg::title_report_columns);
  return &window;
}

}  // namespace vyx::winmod
