// Calls into the task's display context. Without one they do nothing, unless they say otherwise.
#pragma once

#include "hostif/services/forms.h"

namespace vyx::winmod {

inline bool has_display_context() { return xytggcb(TaskExtension::display_context) != nullptr; }

/// Registers a window's trace exit, or removes it.
void bdvexit(Task* log, TraceMode mode, HostWindow* host, TraceExit* exit, Window* window);

/// Flushes the display, and pops the last display state.
Status bdvflsh();
Status bdvpop();

/// Turns the display on and off.
void bdvdpon();
void bdvdpof();

/// Clears and sets a flag.
void bdvcflg(int flag);
void bdvsflg(int flag);

/// Ends the tracing of a window; without a context it paints the window instead.
void bdvoff(HostWindow* host);

/// Puts a question to the user, with or without a context.
Result<int> bdvrqst(const Question& question);

/// Tells where the pointer is.
void bdvchxy(HostWindow* host, int x, int y);

}  // namespace vyx::winmod
