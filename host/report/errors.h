// How the main module fails: whoever knows what is wrong says so, and the rest pass the status up.
#pragma once

#include "hostif/services/main_module.h"

namespace vyx::report {

template <class... T>
Status fail(Msg message, const T&... values) {
  log_message(message, values...);
  return Status::already_reported;
}

/// Where a status can go no further: logs a failure unless it has been, and sets the logged-error
/// flag. Answers whether all went well.
bool settle(Status status);

/// Logs a note, or shows it in the message line when that would open the MESSAGES window.
void note(std::string_view text);

}  // namespace vyx::report
