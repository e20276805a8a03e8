// Reads the names of SAVE DEFINITION into the store request, and fills the lists of LOAD REPORT.
#include "winmod/edit/storage_edits.h"

#include <algorithm>

#include "hostif/ascii.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/libraries.h"
#include "hostif/services/names.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"
#include "winmod/env/storage_windows.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kLongestLibrary = 8;
constexpr std::size_t kLongestDescription = 40;

bool makes_no_change(Command code) { return code == Command::cursor || code == Command::help; }

// SAVE DEFINITION.

/// A name passes when the host's check leaves it as it is. One that fails is logged and stays
/// in view for the user to mend.
bool passes_name_check(Window& window, std::string_view name) {
  if (zname(report_block().name_rule, name) == name) return true;
  log_error(Msg::not_a_valid_name, name);
  window.code = Command::none;
  return false;
}

/// Answers whether the name was rejected. A name that is not typed keeps the one known before.
bool read_library(Window& window, StoreRequest& request) {
  const std::string typed = entry_text(window, Label::library);
  if (typed.empty()) return false;
  const std::string name = upper_case(typed.substr(0, kLongestLibrary));
  set_entry(window, Label::library, name);
  if (!passes_name_check(window, name)) return true;
  request.library = LibraryName(name);
  return false;
}

bool read_name(Window& window, Label label, MemberName& name) {
  const std::string typed = entry_text(window, label);
  if (typed.empty()) return false;
  if (!passes_name_check(window, typed)) return true;
  name = MemberName(typed);
  return false;
}

void read_description(const Window& window, StoreRequest& request) {
  const std::string typed = entry_text(window, Label::description);
  if (!typed.empty())
    request.description = Counted<256>(std::string_view{typed}.substr(0, kLongestDescription));
}

// LOAD REPORT.

int selection_of(Control* box) {
  const std::vector<int> selected = wuxqlbx(box);
  return selected.empty() ? 0 : selected.front();
}

void select(Control* box, int position) {
  wuxclbx(box, {.action = ListAction::select, .first = position, .count = 1});
}

void show_list(Control* box, const std::vector<std::string>& items) {
  wuxclbx(box, {.action = ListAction::remove});
  wuxclbx(box, {.action = ListAction::insert, .texts = items});
}

/// A choice that cannot be read, or lies outside its list, is put back to the one recorded.
int chosen(Control* box, int recorded, std::size_t count) {
  const int position = selection_of(box);
  if (position >= 1 && position <= static_cast<int>(count)) return position;
  select(box, recorded);
  return 0;
}

void forget_reports(LoadState& state) {
  state.lists->shown.clear();
  state.lists->entries.clear();
  state.entry = 0;
  show_list(state.entry_box, {});
}

CatalogName catalog_name(const LoadState& state, int catalog) {
  return {LibraryName(state.lists->libraries[state.library - 1]),
          MemberName(state.lists->catalogs[catalog - 1])};
}

/// The position of the catalog that the report was last stored or loaded in, or that RLOAD named,
/// when the chosen library is the one it lies in; else 0.
int named_catalog(const LoadState& state) {
  const StoreRequest& request = report_data().request;
  const LoadLists& lists = *state.lists;
  if (request.catalog.empty() || state.library == 0 ||
      !equal_ignoring_case(request.library.view(), lists.libraries[state.library - 1])) {
    return 0;
  }
  const auto found = std::ranges::find_if(lists.catalogs, [&](const std::string& name) {
    return equal_ignoring_case(name, request.catalog.view());
  });
  return found == lists.catalogs.end() ? 0 : static_cast<int>(found - lists.catalogs.begin()) + 1;
}

/// A library whose catalogs cannot be listed shows none.
void choose_library(LoadState& state, int library) {
  LoadLists& lists = *state.lists;
  state.library = library;
  lists.catalogs.clear();
  state.catalog = 0;
  forget_reports(state);
  show_list(state.catalog_box, {});
  const Result<MemberList*> members =
      xdname2(nullptr, LibraryName(lists.libraries[library - 1]), kCatalogType);
  if (failed(members)) return log_notice(members.status);
  for (const MemberName& name : (*members)->names) lists.catalogs.emplace_back(name.view());
  xdnamcl(*members);
  show_list(state.catalog_box, lists.catalogs);
  if (!lists.catalogs.empty()) select(state.catalog_box, std::max(named_catalog(state), 1));
}

/// The stored reports of a catalog; none when it cannot be opened or read.
void list_reports(const CatalogName& name, LoadLists& lists) {
  const Result<Catalog*> opened = xlopen(name, CatalogMode::read);
  if (failed(opened)) return;
  const OpenCatalog catalog{*opened};
  const Result<CatalogDirectory*> listed = xldopen(catalog.get(), kReportType);
  if (failed(listed)) return;
  const OpenDirectory directory{*listed};
  for (Result<DirectoryEntry> entry = xldread(directory.get()); entry.status == Status::ok;
       entry = xldread(directory.get())) {
    const std::string_view description = entry.value.description.view();
    lists.shown.emplace_back(trimmed(description).empty() ? entry.value.name.view() : description);
    lists.entries.emplace_back(entry.value.name.view());
  }
}

/// Takes the first catalog from `first` to `last` that holds a stored report, else the last.
void choose_catalog(LoadState& state, int first, int last) {
  forget_reports(state);
  int catalog = first;
  for (; catalog <= last; ++catalog) {
    list_reports(catalog_name(state, catalog), *state.lists);
    if (!state.lists->entries.empty()) break;
  }
  state.catalog = std::min(catalog, last);
  select(state.catalog_box, state.catalog);
  if (state.lists->entries.empty()) return;
  show_list(state.entry_box, state.lists->shown);
  state.entry = 1;
  select(state.entry_box, 1);
}

void follow_choices(const Window& window, LoadState& state) {
  const Control* source = window.host->last_control;
  const LoadLists& lists = *state.lists;
  if (source == state.library_box || lists.catalogs.empty()) {
    const int library = chosen(state.library_box, state.library, lists.libraries.size());
    if (library != 0 && library != state.library) choose_library(state, library);
  }
  if (source == state.catalog_box || lists.entries.empty()) {
    const int catalog = chosen(state.catalog_box, state.catalog, lists.catalogs.size());
    if (catalog != 0 && catalog != state.catalog) {
      const bool only_this = source == state.catalog_box || catalog == named_catalog(state);
      choose_catalog(state, catalog, only_this ? catalog : static_cast<int>(lists.catalogs.size()));
    }
  }
  if (source == state.entry_box) {
    const int entry = chosen(state.entry_box, state.entry, lists.entries.size());
    if (entry != 0) state.entry = entry;
  }
}

}  // namespace

NextWindow edtstor(Window& window, HandlerContext) {
  if (makes_no_change(window.code)) return &window;
  StoreRequest& request = report_data().request;
  bool rejected = read_library(window, request);
  rejected |= read_name(window, Label::catalog, request.catalog);
  rejected |= read_name(window, Label::report_name, request.entry);
  if (!rejected && (request.library.empty() || request.catalog.empty() || request.entry.empty())) {
    log_error(Msg::store_name_incomplete);
    window.code = Command::none;
  }
  read_description(window, request);
  return &window;
}

NextWindow edtload(Window& window, HandlerContext) {
  if (makes_no_change(window.code)) return &window;
  follow_choices(window, data_of<LoadState>(window));
  return &window;
}

}  // namespace vyx::winmod
