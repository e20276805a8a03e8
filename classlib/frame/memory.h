// The untyped calls into a host pool. Most code uses Pool::make and Pool::free instead.
#pragma once

#include <cstdint>

#include "hostif/pool.h"

namespace vyx {

/// A block from the pool, or null.
inline void* vmalcp_handler(Pool* pool, std::int64_t size, std::int32_t flags) {
  return pool->allocate_entry(pool, size, flags);
}

/// The same call under its older name.
inline void* vmalloc_handler(Pool* pool, std::int64_t size, std::int32_t flags) {
  return vmalcp_handler(pool, size, flags);
}

/// Gives a block back to its pool.
inline void vmfree_handler(Pool* pool, void* block, std::int64_t size, std::int32_t flags) {
  pool->free_entry(pool, block, size, flags);
}

/// The working state of one of the host's string objects.
struct StringState {
  char reserved[40];
  std::int32_t counters[3];
};

struct StringObject {
  void* reserved[19];
  void (*start)(StringObject*, StringState*, std::int64_t count, std::int64_t, std::int32_t flags);
};

/// Clears a string state and has its string object start on it.
inline Status StringInit(StringObject* object, std::int32_t count, std::int32_t flags,
                         StringState* state) {
  for (std::int32_t& counter : state->counters) counter = 0;
  object->start(object, state, count, 0, flags);
  return Status::ok;
}

}  // namespace vyx
