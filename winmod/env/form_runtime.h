// Starting the host's form runtime and handing it its services.
#pragma once

#include "hostif/services/forms.h"

namespace vyx::winmod {

/// Installs and starts the form runtime.
Status fminit(const FormStart& start, void* requester, void* request);

/// Fills the root's array of service handles.
Status fmgfun();

/// The form runtime's root for the current task, or null.
FormRoot* fmcomgt();

}  // namespace vyx::winmod
