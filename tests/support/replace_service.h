// Letting the host misbehave.
#pragma once

#include "hostif/service.h"

namespace vyx::test {

/// Puts another routine into the slot of a service, for the rest of the session.
template <Vector kVector, int kSlot, class Signature>
void replace_service(Service<kVector, kSlot, Signature>, std::type_identity_t<Signature>* routine) {
  const VectorTable table = control_block().vectors[static_cast<std::size_t>(kVector)];
  const_cast<void*&>(table[word_of_slot(kSlot)]) = reinterpret_cast<void*>(routine);
}

}  // namespace vyx::test
