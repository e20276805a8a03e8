// Installs every group of services.
#include "host/kernel/services.h"

namespace vyx::host {

void install_services(Session& host) {
#define SERVICES(name) install_##name(host);
#include "host/kernel/services.def"
#undef SERVICES
}

}  // namespace vyx::host
