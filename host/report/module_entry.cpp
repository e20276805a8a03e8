// The entry of the main module, which exports its own services and those of the report boxes.
#include "host/report/services.h"
#include "hostif/image.h"
#include "hostif/services/kernel.h"

namespace vyx {
namespace report {
namespace {

struct Tables {
  Tables() {
    provide_blocks(main);
    provide_messages(main);
    provide_listing(main);
    provide_procedure(main);
    provide_run(main);
    provide_boxes(boxes);
    provide_zones(boxes);
  }

  MainTable main;
  BoxTable boxes;
};

}  // namespace
}  // namespace report

extern "C" {

Status vyxrepmn(std::int32_t, void**) {
  static const report::Tables kTables;
  TRY(hiexprt(kBoxServices, kTables.boxes.words.data(), v_global_pidb_anchor));
  return hiexprt(kMainModule, kTables.main.words.data(), v_global_pidb_anchor);
}

extern const ControlNode pcn_VYXREPMN{
    .name = "vyxrepmn", .entry = vyxrepmn, .type = ImageType::procedure};
const ControlNode* const mcn_pcns[] = {&pcn_VYXREPMN, nullptr};
}

}  // namespace vyx
