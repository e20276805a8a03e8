// The commands that wait to be carried out, and the one that is.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "host/screen/desktop.h"
#include "hostif/services/command_line.h"

namespace vyx::host {

class Commands {
 public:
  /// Queues the commands of a line, which semicolons separate.
  void submit(std::string_view line);

  /// Makes the next command the current one and answers its event. Those that concern only the host
  /// are carried out on the way.
  std::optional<Event> take_next(ScreenWindow& window);

  void drop_queued() { queue_.clear(); }

  CommandText current;
  std::string pushed;
  std::string last_typed;

 private:
  std::deque<CommandText> queue_;
};

Commands& commands();

}  // namespace vyx::host
