// What the rest of the host needs of formats, beyond their services.
#pragma once

#include "host/data/formats/user_format.h"
#include "hostif/services/formats.h"

namespace vyx::host {

/// The user format behind a code; null for one of the host's own.
const UserFormat* user_format_of(FormatCode code);

/// Adds a format that is in no library. It hides every earlier one of its name, in upper case.
void define_user_format(const std::string& name, UserFormat format);

}  // namespace vyx::host
