// RSTORE and RLOAD of the report definition, RSOURCE, and GOBACK, END and CANCEL, which step back
// through the reports that loading replaced.
#include <algorithm>

#include "hostif/services/boxes.h"
#include "hostif/services/names.h"
#include "winmod/commands/file_commands.h"
#include "winmod/commands/report_commands.h"
#include "winmod/commands/report_run.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/editor_windows.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

constexpr std::size_t kLongestLibrary = 8;
constexpr std::size_t kLongestName = 32;

struct StoredName {
  enum Kind { none, whole, bad } kind = none;
  EntryName name;
};

const CommandToken* word_at(std::size_t index) {
  const CommandToken& token = argument(index);
  return token.kind == CommandToken::word ? &token : nullptr;
}

/// A catalog or entry name: a word, or a name literal that the name rule takes as it stands.
const CommandToken* name_at(std::size_t index) {
  const CommandToken& token = argument(index);
  if (token.kind == CommandToken::quoted) {
    const bool taken =
        !token.text.empty() && zname(report_block().name_rule, token.text) == token.text;
    return taken ? &token : nullptr;
  }
  return word_at(index);
}

std::string_view cut(const CommandToken& token, std::size_t length) {
  return std::string_view{token.text}.substr(0, length);
}

/// `reptname`: reads library.catalog.entry after the command word; the catalog and the entry may be
/// name literals. What stands between the parts is passed over unread. A part for LOAD that is
/// missing or no word leaves what was read before it, for LOAD REPORT to show.
StoredName reptname(bool for_load) {
  const CommandToken::Kind first = argument().kind;
  if (first == CommandToken::end) return {};
  StoredName read{StoredName::bad};
  const CommandToken* library = word_at(0);
  const CommandToken* catalog = library ? name_at(2) : nullptr;
  const CommandToken* entry = catalog ? name_at(4) : nullptr;
  if (library) read.name.library = cut(*library, kLongestLibrary);
  if (catalog) read.name.catalog = cut(*catalog, kLongestName);
  if (entry) {
    read.name.entry = cut(*entry, kLongestName);
    read.kind = StoredName::whole;
    return read;
  }
  if (for_load) read.kind = StoredName::none;
  return read;
}

}  // namespace

NextWindow store_report(Window& window) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  if (!data.columns) {
    show_message(window, Msg::no_report_to_store);
    return &window;
  }
  TRY(refresh(window));
  const StoredName read = reptname(/*for_load=*/false);
  if (read.kind == StoredName::none) return open_window(WindowId::save_definition, &window);
  if (read.kind == StoredName::bad) {
    flash_message(window, Msg::bad_store_name);
    return &window;
  }
  data.request.library = read.name.library;
  data.request.catalog = read.name.catalog;
  data.request.entry = read.name.entry;
  if (const Status status = data.columns.store(&data); failed(status)) {
    log_notice(status);
  } else {
    repmsgb(&window);
  }
  return &window;
}

NextWindow load_report(Window& window) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const StoredName read = reptname(/*for_load=*/true);
  if (read.kind != StoredName::whole) {
    if (argument().kind != CommandToken::end) {
      data.request.library = read.name.library;
      data.request.catalog = read.name.catalog;
      data.request.entry = {};
    }
    return open_window(WindowId::load_report, &window);
  }
  if (!TRY(load_stored_report(data, read.name))) {
    xncdrcm();
    report_block().message_waiting = true;
    return &window;
  }
  repcboxs(window.boxes);
  return report(nullptr, data.deferred, data);
}

NextWindow show_source(Window& window) {
  Window& source = *open_window(WindowId::source, &window);
  replist(report_block().log, data_of<ReportWindowData>(window),
          data_of<EditorData>(source).editor);
  return &source;
}

NextWindow go_back(Window& window, Command code) {
  ReportWindowData& data = data_of<ReportWindowData>(window);
  const auto end_windows = [&] {
    window.code = Command::quit;
    window.host->no_wait = true;
    return &window;
  };
  if (argument().is("QUIT")) return end_windows();

  if (TRY(reload(data))) {
    repcboxs(window.boxes);
    window.code = Command::run;
    Window* next = TRY(window.command_handler(window, nullptr));
    return with_code(next ? next : &window, Command::none);
  }
  switch (code) {
    case Command::cancel: show_message(window, Msg::nothing_to_go_back_to); return &window;
    case Command::end: break;
    default: return &window;
  }
  if (report_block().output_data_set) {
    LibraryName library;
    ignore(repsavs(&window, library, {}));
  }
  ignore(std::exchange(data.compiler, {}).destroy());
  return end_windows();
}

}  // namespace vyx::winmod
