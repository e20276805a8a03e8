// What other parts of a host may hang on a task. The stand-in itself hangs nothing there.
#pragma once

#include <map>
#include <string>

#include "hostif/services/forms.h"

namespace vyx::host {

struct TaskExtensions {
  DisplayContext* display_context = nullptr;
  std::map<std::string, NamedPointer, std::less<>> named_pointers;
};

}  // namespace vyx::host
