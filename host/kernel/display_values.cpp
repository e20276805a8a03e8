// The display's colours. A terminal keeps its own background, which no named colour is taken for.
#include "hostif/services/display_values.h"

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/codes.h"

namespace vyx::host {

void install_display_values(Session& host) {
  static constexpr DisplayValues kTerminal{.border = static_cast<std::int16_t>(Colour::cyan)};
  host.provide(xucpp, [] { return &kTerminal; });
}

}  // namespace vyx::host
