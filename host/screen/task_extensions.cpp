// The services that find a task's extensions.
#include "host/screen/task_extensions.h"

#include "host/kernel/services.h"
#include "host/kernel/session.h"

namespace vyx::host {

// Answers lookups from the one TaskExtensions that the session keeps, whichever task is asked
// about. An unknown name gives null; a known one gives a pointer into the map itself.
void install_task_extensions(Session& host) {
  host.provide(xytggcb,
               [](TaskExtension) { return session().part<TaskExtensions>().display_context; });
  host.provide(xytngp, [](Task*, std::string_view name) -> const NamedPointer* {
    const auto& pointers = session().part<TaskExtensions>().named_pointers;
    const auto found = pointers.find(name);
    return found == pointers.end() ? nullptr : &found->second;
  });
  // Loads nothing and hands back the status it was given.
  host.provide(zvbload, [](void*, void*, Status status) { return status; });
}

}  // namespace vyx::host
