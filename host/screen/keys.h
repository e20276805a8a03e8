// The commands that keys stand for. A KEYS entry has a line for each, such as "F1 = Help".
#pragma once

#include <string>
#include <string_view>

#include "host/screen/input.h"

namespace vyx::host {

/// The command of a key in a window; empty when it has none. A window without definitions of its
/// own has those that were read last.
std::string_view definition_of(const HostWindow& window, Key key);

/// The key's name and its command, for the key line; empty when it has no command.
std::string hint_of(const HostWindow& window, Key key);

}  // namespace vyx::host
