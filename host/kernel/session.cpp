// Starts and ends a session of the stand-in host.
#include "host/kernel/session.h"

#include <fmt/format.h>

#include "host/kernel/images.h"
#include "host/kernel/log.h"
#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "hostif/services/objects.h"

namespace vyx::host {
namespace {

// Holds the one running session and ties its lifetime to the control block that the services see.
// The constructor wires the blocks together, makes the first parts and the pool, then fills the
// vectors; the destructor undoes this with the pools first and the global pointers last.
Session* current = nullptr;

}  // namespace

Session& session() { return *current; }

Session::Session(std::function<void(std::string_view)> write_log) {
  // Thrown before `current` is set, so the running session is not disturbed.
  if (current) throw std::logic_error("a host session is already running");
  current = this;

  task_context_.procedure = &procedure_;
  task_block_.context = &task_context_;
  task_block_.handle = &task_;
  block_.task = &task_block_;
  block_.encoding = &encoding_;
  block_.qj_handle = this;
  v_global_gcb_anchor = &block_;

  part<Images>();  // first made and so last to go: everything else may point into an image
  part<Log>().write_to(std::move(write_log));
  // `make` calls `session()`, so `current` must already be set.
  block_.pool = block_.statement_pool = task_.pool = part<Pools>().make();

  provide(xexit, [](ExitCode code) { throw FatalExit{code}; });
  install_services(*this);
}

Session::~Session() {
  part<Pools>().delete_all();
  while (!parts_in_order_.empty()) {
    // The part dies at the end of the loop body, after it has left the vector. If its destructor
    // makes a new part, that one is appended and goes next.
    const std::shared_ptr<void> last = std::move(parts_in_order_.back());
    parts_in_order_.pop_back();
  }
  v_global_gcb_anchor = nullptr;
  current = nullptr;
}

ClassManager Session::manager() { return ClassManager{wobggcb()}; }

std::size_t Session::new_part_index() {
  static std::size_t count = 0;
  return count++;
}

void Session::keep_part(std::size_t index, std::shared_ptr<void> part) {
  // Part numbers are shared by all sessions, so a first part may have index 3; the gaps stay null,
  // which `part` takes as not made.
  if (index >= parts_.size()) parts_.resize(index + 1);
  parts_[index] = part.get();
  parts_in_order_.push_back(std::move(part));
}

void Session::fill_slot(Vector vector, int slot, void* routine) {
  constexpr int kHighestSlot = 400;
  std::vector<void*>& table = tables_[vector];
  // The size is the same on each call, so the table does not move once its address is in the
  // control block.
  table.resize(word_of_slot(kHighestSlot) + 1);
  void*& word = table.at(word_of_slot(slot));
  if (word) {
    throw std::logic_error(
        fmt::format("slot {} of vector {} is taken twice", slot, static_cast<int>(vector)));
  }
  word = routine;
  block_.vectors[static_cast<std::size_t>(vector)] = table.data();
}

}  // namespace vyx::host
