// The start of the form runtime, and the array of service handles in its root.
#include "winmod/env/form_runtime.h"

#include <algorithm>

#include "hostif/services/supervisor.h"

namespace vyx::winmod {
namespace {

// Starts the form runtime and fills the array of services in its root. fminit installs the
// runtime, starts it and only then has fmgfun fill the array, because the root is looked up by
// name and not_found comes back if it isn't there yet. A failed install and the outcome of the
// filling both go through zvbload with the request, while a failed start is returned directly.
constexpr std::string_view kRootName = "__ZVB_ROOT";

// These entries go into the bulk call in make_handles as null routines. kqsfree is listed because
// its slot is filled separately afterwards.
constexpr FormEntry kLeftEmpty[] = {FormEntry::empty_9,  FormEntry::empty_33, FormEntry::empty_43,
                                    FormEntry::kqsfree,  FormEntry::empty_49, FormEntry::empty_50,
                                    FormEntry::empty_56, FormEntry::empty_68};

Routine service_of(FormEntry entry) {
  const VectorTable table = control_block().vectors[static_cast<std::size_t>(Vector::form_runtime)];
  return reinterpret_cast<Routine>(table ? table[word_of_slot(slot_of(entry))] : nullptr);
}

Status make_handles() {
  FormRoot* root = fmcomgt();
  if (!root) return Status::not_found;
  std::array<Routine, kFormEntries> services{};
  for (int i = 0; i < kFormEntries; ++i) {
    const auto entry = static_cast<FormEntry>(i);
    if (std::ranges::count(kLeftEmpty, entry) == 0) services[i] = service_of(entry);
  }
  const Status status =
      virv2g(services.data(), root->services, kFormEntries, current_task(), v_global_pidb_anchor);
  if (status != Status::ok) return status;
  // This has to follow virv2g, which is handed the whole array with a null for kqsfree.
  root->services[static_cast<int>(FormEntry::kqsfree)] =
      TRY(routine_handle(service_of(FormEntry::kqsfree)));
  return Status::ok;
}

}  // namespace

Status fminit(const FormStart& start, void* requester, void* request) {
  const Status installed = wiinstl(kFormRuntime, kFormRuntimeImage, 1);
  if (installed != Status::ok) return zvbload(requester, request, installed);
  if (const Status started = zvbinit(start); started != Status::ok) return started;
  return zvbload(requester, request, fmgfun());
}

Status fmgfun() {
  const Status status = make_handles();
  if (status != Status::ok) xprrlog(nullptr, status);
  return status;
}

FormRoot* fmcomgt() {
  // The entry found by name may belong to another task, so the chain is followed until the task
  // matches; running off its end gives null.
  const NamedPointer* root = xytngp(current_task(), kRootName);
  while (root && root->task != control_block().task) root = root->next;
  return root ? static_cast<FormRoot*>(root->value) : nullptr;
}

}  // namespace vyx::winmod
