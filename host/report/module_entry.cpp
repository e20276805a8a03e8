// The entry of the main module, which exports its services.
#include "host/report/services.h"
#include "hostif/image.h"
#include "hostif/services/kernel.h"

namespace vyx {
namespace {

report::MainTable main_table() {
  report::MainTable table;
  report::provide_blocks(table);
  report::provide_messages(table);
  return table;
}

}  // namespace

extern "C" {

Status vyxrepmn(std::int32_t, void**) {
  static const report::MainTable kMainTable = main_table();
  return hiexprt(kMainModule, kMainTable.words.data(), v_global_pidb_anchor);
}

extern const ControlNode pcn_VYXREPMN{
    .name = "vyxrepmn", .entry = vyxrepmn, .type = ImageType::procedure};
const ControlNode* const mcn_pcns[] = {&pcn_VYXREPMN, nullptr};
}

}  // namespace vyx
