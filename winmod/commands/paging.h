// Turning the pages of the report. Pages are produced only as the user comes to them.
#pragma once

#include "hostif/window.h"

namespace vyx::winmod {

/// PAGE: to the number on the command line, or else one page on.
NextWindow go_to_page(Window& window);

/// PAGEBACK.
NextWindow go_back_a_page(Window& window);

}  // namespace vyx::winmod
