// The image and vector kernel (vector 0) and the double-byte text services (vector 4).
#pragma once

#include <span>
#include <string_view>

#include "hostif/messages.h"
#include "hostif/service.h"

namespace vyx {

template <int kSlot, class Signature>
using KernelService = Service<Vector::kernel, kSlot, Signature>;

/// A routine of any signature, or the handle through which the host calls it.
using Routine = void (*)();

/// Publishes a module's service table as a vector.
inline constexpr KernelService<1, Status(VectorId, VectorTable, ImageBlock*)> hiexprt;

/// Withdraws a vector.
inline constexpr KernelService<2, Status(VectorId)> wideprt;

/// Makes sure that a vector is installed, loading the named image for it when it is not.
inline constexpr KernelService<3, Status(VectorId, std::string_view image, int mode)> wiinstl;

/// Makes handles for `count` routines.
inline constexpr KernelService<4, Status(const Routine*, Routine* handles, int count, Task*,
                                         ImageBlock*)>
    virv2g;

/// Makes the handle of one routine.
inline constexpr KernelService<5, Result<Routine>(Routine, Task*, ImageBlock*)> vir2g;

/// The text of a message as the catalog holds it. It lasts as long as the host.
inline constexpr KernelService<6, Result<std::string_view>(Msg)> wkread;

/// Sets the inserts for the next status that `xprrlog` reports.
inline constexpr KernelService<144, void(Inserts)> wrmksub;

/// Lower and upper case, in place.
inline constexpr KernelService<330, void(std::span<char>)> wzstrlo;
inline constexpr KernelService<331, void(std::span<char>)> wzstrup;

/// The handle of one of this image's routines, under the routine's own type.
template <class Signature>
Result<Signature*> routine_handle(Signature* routine) {
  const auto untyped = reinterpret_cast<Routine>(routine);
  return reinterpret_cast<Signature*>(TRY(vir2g(untyped, current_task(), v_global_pidb_anchor)));
}

// These are called only in a double-byte session.
template <int kSlot, class Signature>
using DoubleByteService = Service<Vector::double_byte, kSlot, Signature>;

/// Converts a text to, and from, the host's encoding.
inline constexpr DoubleByteService<7, void(std::string_view, std::span<char>)> wzsxcch;
inline constexpr DoubleByteService<39, void(std::string_view, std::span<char>)> wzsxrch;

/// The double-byte forms of `wzstcmn` and `wzsteqn`.
inline constexpr DoubleByteService<65, int(std::string_view, std::string_view)> wzsxcmn;
inline constexpr DoubleByteService<66, bool(std::string_view, std::string_view, DoubleByteState*)>
    wzsxeqn;

/// Whether the byte at an offset is a character by itself.
inline constexpr DoubleByteService<67, bool(std::string_view, std::size_t offset)> wzsxoff;

/// The display width of a text.
inline constexpr DoubleByteService<68, int(std::string_view)> wzsxmcl;

}  // namespace vyx
