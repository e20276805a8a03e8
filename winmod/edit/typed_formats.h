// A format as the user types it into an entry: taken apart, found among the formats, and held up
// against the type of the column that is to show it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hostif/codes.h"
#include "hostif/messages.h"
#include "hostif/services/formats.h"

namespace vyx::winmod {

struct TypedFormat {
  std::string name;  // in upper case; "$" alone stands for "$F"
  int width = 0;     // the format's default where the text gives none
  int decimals = 0;
  FormatCode reference = 0;
};

/// The name in a format text, in upper case; "$" alone stands for "$F".
std::string format_name(std::string_view text);

/// Takes a format text apart and looks its name up. Fails with `no_such_format`.
Result<TypedFormat> look_up_format(std::string_view text);

/// The message that a format name earns on a column of that type, if any: a character column needs
/// a name that begins with "$", and a numeric one a name that does not.
std::optional<Msg> format_type_conflict(std::string_view name, ValueType type);

}  // namespace vyx::winmod
