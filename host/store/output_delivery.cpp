// Output delivery's global block, its path nodes and the document manager.
#include "hostif/services/output_delivery.h"

#include <optional>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/objects/object_system.h"
#include "hostif/display_text.h"
#include "hostif/services/kernel.h"

namespace vyx::host {
namespace {

// Keeps one block of output globals for the session and serves path nodes and the shared document
// manager beside it. The block comes into being at the first start, and until then global_block
// answers null. Path nodes live in the pool that their caller passes in.
struct OutputDelivery {
  std::optional<OutputGlobals> globals;
};

Status start(Task* task) {
  if (!task) return Status::no_output_delivery;
  auto& globals = session().part<OutputDelivery>().globals;
  // A repeated start keeps the existing block, so pointers that global_block gave out stay good.
  if (!globals) globals.emplace();
  return Status::ok;
}

OutputGlobals* global_block(Task*) {
  auto& globals = session().part<OutputDelivery>().globals;
  return globals ? &*globals : nullptr;
}

Status add_path_node(Pool* pool, std::string_view name, int sequence, std::uint32_t flags,
                     PathNode*& path) {
  PathNode* node = TRY(pool->make<PathNode>());
  node->pool = pool;
  // The capacity is the name's length, cut to the size of the node's name area.
  node->capacity = static_cast<double>(std::min(name.size(), node->name_area.size()));
  const Status status = node->become_last(path, name, sequence, flags);
  // A node that could not join the path goes back to its pool, and the caller gets the status of
  // become_last.
  if (failed(status)) pool->free(node);
  return status;
}

/// The manager is shared, so it outlasts any `delete` but the last.
Status delete_manager(Call<NoData> call) {
  return call.named<bool>(Attr::for_good) ? call.call_parent() : Status::ok;
}

constexpr auto kManager = describe<NoData>("DOC_MANAGER", "BASE.OBJECT",
                                           methods(method<delete_manager>(Method::delete_)));

}  // namespace

void install_output_delivery(Session& host) {
  define_class("YEM", kManager);
  host.provide(yemstrt, start);
  host.provide(yemggcb, global_block);
  host.provide(yemsmsg, [](Task*, Msg message) { return *wkread(message); });
  host.provide(yemtc, printable);
  host.provide(yemaddp, add_path_node);
}

}  // namespace vyx::host
