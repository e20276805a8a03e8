// Memory pools as rings of heap blocks.
#include "host/kernel/pools.h"

#include <sanitizer/asan_interface.h>

#include <cstdlib>

#include "host/kernel/services.h"
#include "host/kernel/session.h"

namespace vyx::host {
namespace {

/// Stands before every block. It is poisoned, so that a write before the block is caught; only
/// the functions marked `no_sanitize_address` touch it.
struct alignas(16) Link {
  // The links form a closed ring through the pool's own `ring`, so neither neighbour is ever null
  // and insertion and removal have no special cases.
  Link* previous;
  Link* next;
  void (*finish)(void*);
};

Link* link_of(void* block) { return static_cast<Link*>(block) - 1; }

[[gnu::no_sanitize_address]] void insert_after(Link* ring, Link* link) {
  link->previous = ring;
  link->next = ring->next;
  ring->next->previous = link;
  ring->next = link;
}

// The block leaves the ring before `finish` runs, so a finishing object that frees other blocks of
// the pool finds the ring whole.
[[gnu::no_sanitize_address]] void release(Link* link) {
  link->previous->next = link->next;
  link->next->previous = link->previous;
  if (link->finish) link->finish(link + 1);
  std::free(link);
}

}  // namespace

struct Pools::HostPool : Pool {
  Pools* owner;
  Link ring;
};

// Defined here because the list needs the complete `HostPool`.
Pools::Pools() = default;
Pools::~Pools() { delete_all(); }

Pool* Pools::make() {
  HostPool& pool = pools_.emplace_front();
  pool.allocate_entry = &allocate;
  pool.free_entry = &free;
  pool.log = &session().task();
  pool.owner = this;
  // An empty ring points to itself. The list never moves its elements, so these pointers and the
  // `Pool*` handed out stay valid.
  pool.ring.previous = pool.ring.next = &pool.ring;
  return &pool;
}

void Pools::remove(Pool* pool) {
  if (!pool) return;
  // The newest block goes first, so that a finishing object still finds what it was made from.
  const Link& ring = static_cast<HostPool*>(pool)->ring;
  while (ring.next != &ring) free(pool, ring.next + 1, 0, 0);
  pools_.remove_if([&](const Pool& other) { return &other == pool; });
}

void Pools::delete_all() {
  while (!pools_.empty()) remove(&pools_.front());
}

// The block must come from `allocate`, as the link is found just before it. A second call replaces
// the first routine.
[[gnu::no_sanitize_address]] void Pools::on_free(void* block, void (*finish)(void*)) {
  link_of(block)->finish = finish;
}

void* Pools::allocate(Pool* from, std::int64_t size, std::int64_t /*flags*/) {
  auto& pool = static_cast<HostPool&>(*from);
  Pools& pools = *pool.owner;
  // With `until_failure_` at 3, two allocations succeed and the third fails; the count is then 0,
  // and later ones succeed again. A negative size fails without being counted.
  if (size < 0 || (pools.until_failure_ && --pools.until_failure_ == 0)) return nullptr;

  // Zeroed memory also leaves `finish` null, so a block without a routine is simply freed.
  auto* link = static_cast<Link*>(std::calloc(1, sizeof(Link) + size));
  if (!link) return nullptr;
  insert_after(&pool.ring, link);
  ASAN_POISON_MEMORY_REGION(link, sizeof(Link));
  ++pools.live_blocks_;
  return link + 1;
}

void Pools::free(Pool* pool, void* block, std::int64_t /*size*/, std::int64_t /*flags*/) {
  if (!block) return;
  // The pool is needed only for the count; the link knows its own neighbours.
  --static_cast<HostPool*>(pool)->owner->live_blocks_;
  release(link_of(block));
}

void install_pools(Session& host) {
  const auto remove = [](Pool* pool) { session().part<Pools>().remove(pool); };
  host.provide(xmpoolc, [] { return session().part<Pools>().make(); });
  host.provide(xmpoold, remove);
  host.provide(xytrcrt, [](Task*, std::string_view) -> Result<Pool*> { return xmpoolc(); });
  host.provide(xytrdel, remove);
  // The routine sits in a `Finally` object in a pool block, whose destructor runs when the pool is
  // removed.
  host.provide(xytrend, [](Pool* pool, void (*routine)()) {
    return make_in<Finally<void (*)()>>(*pool, routine).status;
  });
}

}  // namespace vyx::host
