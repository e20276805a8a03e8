// The list of everything that the stand-in provides.
#pragma once

namespace vyx::host {

class Session;

/// Has every group of services fill its slots and define its classes.
void install_services(Session& host);

// Each is defined beside the services that it installs.
#define SERVICES(name) void install_##name(Session& host);
#include "host/kernel/services.def"
#undef SERVICES

}  // namespace vyx::host
