// The ways of telling the user something. A shown message stands at the foot of the screen; a
// logged one waits for the MESSAGES window, which the event loop opens when one of two flags is
// set.
#pragma once

#include "hostif/services/main_module.h"
#include "hostif/window.h"

namespace vyx::winmod {

/// Shows a message and leaves the flags alone.
template <class... T>
void flash_message(Window& window, Msg message, const T&... values) {
  set_message_line(message, values...);
  repmsgb(&window);
}

/// Shows a message and sets the message-line flag.
template <class... T>
void show_message(Window& window, Msg message, const T&... values) {
  flash_message(window, message, values...);
  report_block().message_waiting = true;
}

/// Logs a message, or what a status means, and sets the logged-error flag.
template <class... T>
void log_error(Msg message, const T&... values) {
  log_message(message, values...);
  report_block().logged_error = true;
}
inline void log_error(Status status) {
  xprrlog(report_block().log, status);
  report_block().logged_error = true;
}

/// Logs a message, or what a status means, and sets the message-line flag.
template <class... T>
void log_notice(Msg message, const T&... values) {
  log_message(message, values...);
  report_block().message_waiting = true;
}
inline void log_notice(Status status) {
  xprrlog(report_block().log, status);
  report_block().message_waiting = true;
}

/// Answers a command that a window does not take, clears its code and answers the window.
Window* refuse(Window& window);

/// The log intercept: it queues a line for the MESSAGES window.
int replog(void*, void*, const char* line);

}  // namespace vyx::winmod
