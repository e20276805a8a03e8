// The host's check of a name that the user has typed.
#pragma once

#include <string>
#include <string_view>

#include "hostif/services/supervisor.h"

namespace vyx {

/// The longest start of a text that is a name under a rule: of at most 32 bytes, and unless the
/// rule is `kAnyNameRule` a plain one. A name is accepted when it comes back unchanged.
inline constexpr SupervisorService<43, std::string(int rule, std::string_view name)> zname;

}  // namespace vyx
