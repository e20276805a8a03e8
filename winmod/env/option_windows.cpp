// Builds ROPTIONS, with the options of the report, and PROFILE, with the user's profile as it is
// stored, or as the environment stands when nothing is stored.
#include "hostif/services/catalogs.h"
#include "winmod/commands/list_commands.h"
#include "winmod/commands/profile_commands.h"
#include "winmod/edit/roptions_edits.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/builders.h"
#include "winmod/env/dialog.h"
#include "winmod/env/messages.h"
#include "winmod/env/profile.h"

namespace vyx::winmod {
namespace {

Profile current_profile() {
  const GlobalReportBlock& block = report_block();
  return {.error_mode = block.store_after_fatal_error,
          .prompter = block.prompter,
          .no_menus = block.no_pmenu,
          .menus = block.profile,
          .report_menu = block.report_menu,
          .compute_menu = block.compute_menu};
}

/// What is stored, over the current values. A profile that cannot be read is told of, and the
/// window shows what could be read.
void read_stored_profile(Profile& profile) {
  Catalog* catalog = xlprofl();
  if (failed(xlmfind({catalog, kUserEntry, kProfileType}))) return;
  const Status status = read_profile(catalog, profile, UnreadableVersion::is_unknown);
  if (status == Status::ok) return;
  if (failed(status)) xprrlog(report_block().log, status);
  report_block().message_waiting = true;
}

void show_name(const Window& window, Label label, std::string_view name) {
  if (name.empty()) return;
  Field& field = entry(window, label);
  field.fill(' ');
  field.put(1, name);
}

}  // namespace

/// The builder of ROPTIONS.
NextWindow getropt(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtropt, cmdcls));
  show_report_options(window);
  focus(window, Label::defer);
  place_dialog(window);
  return &window;
}

/// The builder of PROFILE.
NextWindow getprof(const Opening& opening) {
  Window& window = *TRY(make_dialog(opening.id, edtvoid, cmdprof));

  Profile profile = current_profile();
  read_stored_profile(profile);
  show_name(window, Label::menu_library, profile.menus.library.view());
  show_name(window, Label::menu_catalog, profile.menus.catalog.view());
  show_name(window, Label::report_menu, profile.report_menu.view());
  show_name(window, Label::compute_menu, profile.compute_menu.view());
  set_checked(window, Label::offer_to_store, profile.error_mode);
  set_checked(window, Label::prompt, profile.prompter);
  set_checked(window, Label::no_menus, profile.no_menus);

  focus(window, Label::menu_library);
  place_dialog(window);
  return &window;
}

}  // namespace vyx::winmod
