// Colour names and numbers.
#pragma once

#include <string_view>

#include "hostif/codes.h"

namespace vyx::classlib {

/// The colour of a name, in any case; `none` when it is no colour.
Colour clrindex(std::string_view name);

/// The name of a colour; empty when it has none.
std::string_view clrname(Colour colour);

/// A stored colour, or the display's text colour if it would not show against the background.
Colour rescolor(Colour colour);

}  // namespace vyx::classlib
