// Memory pools, and the managed string that lives in one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "hostif/status.h"

namespace vyx {

struct Task;

/// The flags that the modules pass with every allocation; their meaning is the pool's.
inline constexpr std::int64_t kPoolFlags = 0x2004;

/// A host memory pool. Blocks come zero-filled, and those not freed go when the pool does.
struct Pool {
  void* (*allocate_entry)(Pool*, std::int64_t size, std::int64_t flags);
  void (*free_entry)(Pool*, void* block, std::int64_t size, std::int64_t flags);
  void* reserved[3];
  Task* log;  // where the messages of the pool's objects go

  /// A block of `count` value-initialised Ts.
  template <class T>
  Result<T*> make(std::size_t count = 1) {
    static_assert(std::is_trivially_destructible_v<T>);
    void* block = allocate_entry(this, static_cast<std::int64_t>(count * sizeof(T)), kPoolFlags);
    if (!block) return Status::no_memory;
    return new (block) T[count]();
  }

  /// Gives a block back and clears the pointer to it. A null pointer is left alone.
  template <class T>
  void free(T*& block, std::size_t count = 1) {
    if (block) free_entry(this, block, static_cast<std::int64_t>(count * sizeof(T)), 0);
    block = nullptr;
  }
};
static_assert(offsetof(Pool, log) == 5 * 8);

/// A text whose characters are a pool block. Copying the struct shares the block.
struct ManagedString {
  std::int64_t capacity = 0;
  std::int64_t length = 0;
  char* text = nullptr;

  std::string_view view() const { return {text, static_cast<std::size_t>(length)}; }
  bool empty() const { return length == 0; }

  /// Takes a copy of `value`, which may lie within the string. A failure changes nothing.
  Status assign(Pool& pool, std::string_view value) {
    const auto size = static_cast<std::int64_t>(value.size());
    if (size > capacity) {
      char* block = TRY(pool.make<char>(value.size()));
      value.copy(block, value.size());
      release(pool);
      *this = {size, size, block};
    } else if (size > 0) {
      std::memmove(text, value.data(), value.size());
    }
    length = size;
    return Status::ok;
  }

  /// Makes room for `size` characters. The string becomes empty when it has to grow.
  Status reserve(Pool& pool, std::int64_t size) {
    if (size <= capacity) return Status::ok;
    release(pool);
    text = TRY(pool.make<char>(size));
    capacity = size;
    return Status::ok;
  }

  void release(Pool& pool) {
    pool.free(text, capacity);
    *this = {};
  }
};

}  // namespace vyx
