// The attribute list of a style specification, which the grammar leaves to the host.
#pragma once

#include <map>
#include <string>

#include "hostif/services/tokenizer.h"

namespace vyx::host {

/// Reads name=value pairs, from the current token up to the closing one, which is then current.
/// Names are entered in upper case. False after an error, which has been logged.
bool read_style_attributes(TokenStream& stream, std::string_view closing,
                           std::map<std::string, std::string>& attributes);

}  // namespace vyx::host
