// The entry of the window module, which exports its service table.
#include "hostif/image.h"
#include "hostif/services/kernel.h"
#include "winmod/commands/report_commands.h"
#include "winmod/edit/report_edits.h"
#include "winmod/env/cursor.h"
#include "winmod/env/data_set_chooser.h"
#include "winmod/env/environment.h"
#include "winmod/env/event_loop.h"
#include "winmod/env/manager.h"
#include "winmod/env/marking.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

Status repwdt() { return wideprt(kWindowModule); }

template <Handler kHandler>
Window* as_service(Window* window, HandlerContext context) {
  return go_on_with(kHandler(*window, context));
}

ServiceTable<kWindowModuleSlots> service_table() {
  namespace slot = window_module;
  ServiceTable<kWindowModuleSlots> table;
  table.provide(slot::repwdt, repwdt);
  table.provide(slot::repfse, repfse);
  table.provide(slot::cmdrept, as_service<cmdrept>);
  table.provide(slot::edtrept, as_service<edtrept>);
  table.provide(slot::repwxit, repwxit);
  table.provide(slot::repwgdf, repwgdf);
  table.provide(slot::repwpk, repwpk);
  table.provide(slot::replog, replog);
  table.provide(slot::dtxtsel, dtxtsel);
  table.provide(slot::repevnt, repevnt);
  table.provide(slot::repopen, repopen);
  table.provide(slot::repslct, repslct);
  table.provide(slot::repgoto, repgoto);
  table.provide(slot::repsavs, repsavs);
  table.provide(slot::repwstk, repwstk);
  return table;
}

const ServiceTable<kWindowModuleSlots> repwdtbl = service_table();

}  // namespace
}  // namespace vyx::winmod

namespace vyx {
extern "C" {

/// Exports the table. Given arguments it also installs the main module, leaves the status of that
/// in the cell that the second points to, and answers `no` when it is not 0.
Status vyxrepwd(std::int32_t count, void** arguments) {
  ignore(hiexprt(kWindowModule, winmod::repwdtbl.words.data(), v_global_pidb_anchor));
  if (count == 0 || !arguments) return Status::ok;
  const Status installed = wiinstl(kMainModule, kMainModuleImage, 1);
  if (count >= 2 && arguments[1]) *static_cast<Status*>(arguments[1]) = installed;
  return installed == Status::ok ? Status::ok : Status::no;
}

extern const ControlNode pcn_VYXREPWD{
    .name = "vyxrepwd", .entry = vyxrepwd, .type = ImageType::procedure};
const ControlNode* const mcn_pcns[] = {&pcn_VYXREPWD, nullptr};
}
}  // namespace vyx
