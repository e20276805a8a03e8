// Working in a window: keys and the mouse, until one of them is an event for the window's owner.
#pragma once

#include "host/screen/desktop.h"

namespace vyx::host {

Event wait_for_event(ScreenWindow& window);

}  // namespace vyx::host
