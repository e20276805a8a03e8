// Refusing a command, and the log intercept.
#include "winmod/env/messages.h"

#include "hostif/display_text.h"
#include "hostif/services/command_line.h"

namespace vyx::winmod {

Window* refuse(Window& window) {
  xncelcm();
  flash_message(window, Msg::command_not_valid);
  window.code = Command::none;
  return &window;
}

int replog(void*, void*, const char* line) {
  GlobalReportBlock& block = report_block();
  std::string_view chunk;
  // A null line counts as an empty one and queues nothing.
  for (std::string_view rest = line ? line : ""; !rest.empty(); rest.remove_prefix(chunk.size())) {
    chunk = cut_to_bytes(rest, kMessageLineLength);
    // An empty piece would leave the rest unchanged and the loop would not end, so a plain cut by
    // length takes its place.
    if (chunk.empty()) chunk = rest.substr(0, kMessageLineLength);
    block.message_line = chunk;
    repmsgq(block.prepared);
  }
  return static_cast<int>(chunk.size());
}

}  // namespace vyx::winmod
