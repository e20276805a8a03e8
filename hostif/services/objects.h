// The object system's services for making classes (vector 335).
#pragma once

#include "hostif/object_records.h"
#include "hostif/services/kernel.h"

namespace vyx {

/// Makes a class and puts its class object into the request.
inline constexpr Service<Vector::objects, 1, Status(ClassRequest*, const ClassDescriptor*)> xobmkcl;

/// The handle of the object system, which is its class manager.
inline constexpr Service<Vector::objects, 2, ObjectHeader*()> wobggcb;

/// Registers one routine under a method or attribute number.
inline constexpr Service<Vector::objects, 3,
                         Status(ClassRequest*, std::int32_t number, Routine, Registration,
                                ObjectHeader* object_system)>
    xobasse;

}  // namespace vyx
