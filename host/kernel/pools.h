// Memory pools. Every block is its own heap block, so that AddressSanitizer watches each one.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <utility>

#include "hostif/pool.h"

namespace vyx::host {

class Pools {
 public:
  Pools();
  ~Pools();

  Pool* make();
  void remove(Pool* pool);
  void delete_all();

  /// The blocks that have been allocated and not yet freed, over all pools.
  std::size_t live_blocks() const { return live_blocks_; }

  /// Makes the n-th allocation from now fail, once; 0 takes that back.
  void fail_allocation(std::size_t n) { until_failure_ = n; }
  bool failure_is_pending() const { return until_failure_ != 0; }

  /// Has `finish` called with a block just before it is freed or goes with its pool.
  static void on_free(void* block, void (*finish)(void*));

 private:
  struct HostPool;
  static void* allocate(Pool* pool, std::int64_t size, std::int64_t flags);
  static void free(Pool* pool, void* block, std::int64_t size, std::int64_t flags);

  std::list<HostPool> pools_;
  std::size_t live_blocks_ = 0;
  std::size_t until_failure_ = 0;
};

/// A C++ object in a pool block. Its destructor runs when the block is freed or its pool deleted.
template <class T, class... A>
Result<T*> make_in(Pool& pool, A&&... arguments) {
  void* block = TRY(pool.make<std::byte>(sizeof(T)));
  T* object = new (block) T(std::forward<A>(arguments)...);
  Pools::on_free(block, [](void* dying) { std::destroy_at(static_cast<T*>(dying)); });
  return object;
}

}  // namespace vyx::host
