// Service vectors. A service is one declaration, called like a function and provided by name.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "hostif/control_block.h"

namespace vyx {

enum class Vector : std::uint16_t {
  kernel = 0,
  double_byte = 4,
  supervisor = 39,
  tokenizer = 40,
  libraries = 46,
  catalogs = 48,
  windows = 52,
  command_line = 53,
  editor = 56,
  display_context = 71,
  form_runtime = 72,
  print_files = 73,
  compiler = 165,
  compiler_statements = 166,
  compiler_resolution = 175,
  compiler_execution = 176,
  identifiers = 198,
  internal_errors = 206,
  data_sets = 212,
  output_delivery = 329,
  objects = 335,
  generated_code = 355,
  main_module = 375,
  window_module = 376,
  streams = 383,
  boxes = 526,
};

/// The word that names a vector together with the version of its interface.
struct VectorId {
  Vector vector;
  std::uint16_t version;
};

/// The word of a vector's table that holds a slot.
constexpr int word_of_slot(int slot) { return slot + 3; }

template <Vector kVector, int kSlot, class Signature>
struct Service;

template <Vector kVector, int kSlot, class R, class... A>
struct Service<kVector, kSlot, R(A...)> {
  /// The routine in the slot, or null when nobody provides it.
  auto entry() const {
    const VectorTable table = control_block().vectors[static_cast<std::size_t>(kVector)];
    return reinterpret_cast<R (*)(A...)>(table ? table[word_of_slot(kSlot)] : nullptr);
  }

  R operator()(A... arguments) const {
    const auto routine = entry();
    if (!routine) [[unlikely]] {
      throw std::logic_error("nothing is installed in slot " + std::to_string(kSlot) +
                             " of vector " + std::to_string(static_cast<int>(kVector)));
    }
    return routine(std::forward<A>(arguments)...);
  }
};

/// The table of one vector, as its provider fills it.
template <int kSlots>
struct ServiceTable {
  template <Vector kVector, int kSlot, class Signature>
  void provide(Service<kVector, kSlot, Signature>, std::type_identity_t<Signature>* routine) {
    static_assert(kSlot >= 1 && kSlot <= kSlots);
    words[word_of_slot(kSlot)] = reinterpret_cast<void*>(routine);
  }

  std::array<void*, word_of_slot(kSlots) + 1> words{};
};

}  // namespace vyx
