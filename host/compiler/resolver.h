// Resolution: what could not be settled statement by statement.
#pragma once

namespace vyx::host {

class Workspace;

/// Gives every operand of the generation queue its type and its length.
void resolve(Workspace& workspace);

}  // namespace vyx::host
