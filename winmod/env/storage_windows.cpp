// Builds SAVE DEFINITION, which shows the name that the report was last stored or loaded under,
// and LOAD REPORT with its three lists.
#include "winmod/env/storage_windows.h"

#include <algorithm>

#include "hostif/services/display_values.h"
#include "hostif/services/libraries.h"
#include "winmod/commands/storage_commands.h"
#include "winmod/edit/storage_edits.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {
namespace {

/// Guards against a host that never says that the libraries have run out.
constexpr int kMostLibraries = 4096;

void show_request(const Window& window, const StoreRequest& request) {
  if (request.library.chars[0] != ' ') set_entry(window, Label::library, request.library.view());
  if (!request.catalog.empty()) set_entry(window, Label::catalog, request.catalog.view());
  if (!request.entry.empty()) set_entry(window, Label::report_name, request.entry.view());
  if (!request.description.empty()) {
    set_entry(window, Label::description, request.description.view());
  }
}

/// The assigned libraries, in the host's order. Any failure ends the list.
std::vector<std::string> assigned_libraries() {
  std::vector<std::string> names;
  int state = 0;
  for (Result<LibraryName> next = xhlnxt2(nullptr, state);
       next.status == Status::ok && std::ssize(names) < kMostLibraries;
       next = xhlnxt2(nullptr, state)) {
    names.emplace_back(next.value.view());
  }
  return names;
}

/// The library that the report was last stored or loaded in, else the user's own, else the first.
int preselected(const std::vector<std::string>& libraries, const LibraryName& requested) {
  const auto position = [&](const LibraryName& name) {
    const auto found = std::ranges::find(libraries, name.view());
    return found == libraries.end() ? 0 : static_cast<int>(found - libraries.begin()) + 1;
  };
  if (const int named = requested.empty() ? 0 : position(requested)) return named;
  if (const int own = position(kUserLibrary)) return own;
  return 1;
}

void release_lists(Window& window) { delete std::exchange(data_of<LoadState>(window).lists, {}); }

Result<Control*> list_box(const Window& window, Area place, Msg title,
                          const std::vector<std::string>& items = {}) {
  const auto colour = static_cast<Colour>(xucpp()->text);
  return wuxglbx(&pane(window, PaneName::area), place, message_text(title), colour,
                 ListStyle::single, items);
}

}  // namespace

/// The builder of SAVE DEFINITION.
NextWindow getstor(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtstor, cmdstor));
  show_request(window, report_data().request);
  focus(window, Label::library);
  place_dialog(window);
  return &window;
}

/// The builder of LOAD REPORT. It fills the lists by running its edit handler once.
NextWindow getload(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtload, cmdstor));
  LoadState& state = *TRY(make_data<LoadState>(window));
  state.lists = new LoadLists{.libraries = assigned_libraries()};
  window.on_close = release_lists;

  const std::vector<std::string>& libraries = state.lists->libraries;
  state.library_box = TRY(list_box(window, {2, 1, 13, 14}, Msg::title_libraries, libraries));
  state.catalog_box = TRY(list_box(window, {2, 16, 13, 24}, Msg::title_catalogs));
  state.entry_box = TRY(list_box(window, {2, 41, 13, 37}, Msg::title_stored_reports));
  wuxclbx(state.library_box, {.action = ListAction::select,
                              .first = preselected(libraries, report_data().request.library),
                              .count = 1});
  place_dialog(window);

  window.code = Command::none;
  Window& filled = *TRY(edtload(window, nullptr));
  focus_control(state.library_box);
  return &filled;
}

}  // namespace vyx::winmod
