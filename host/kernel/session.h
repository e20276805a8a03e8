// One life of the stand-in host: its control block, its vectors and the state of its services.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <vector>

#include "hostif/object.h"
#include "hostif/service.h"
#include "hostif/services/supervisor.h"

namespace vyx::host {

/// Thrown by the fatal exit.
struct FatalExit {
  ExitCode code;
};

/// Only one session exists at a time; the services find it through `session()`.
class Session {
 public:
  /// `write_log` gets each line of the log, without its line end.
  explicit Session(std::function<void(std::string_view)> write_log);
  Session(const Session&) = delete;
  ~Session();

  /// Puts a routine into the slot of a service.
  template <Vector kVector, int kSlot, class Signature>
  void provide(Service<kVector, kSlot, Signature>, std::type_identity_t<Signature>* routine) {
    fill_slot(kVector, kSlot, reinterpret_cast<void*>(routine));
  }

  /// The state of one group of services. It is made on first use, and ends with the session after
  /// every pool has gone, in the reverse order of making.
  template <class Part>
  Part& part() {
    static const std::size_t index = new_part_index();
    if (index >= parts_.size() || !parts_[index]) keep_part(index, std::make_shared<Part>());
    return *static_cast<Part*>(parts_[index]);
  }

  ControlBlock& block() { return block_; }
  Task& task() { return task_; }
  Pool& pool() const { return *task_.pool; }
  ClassManager manager();

 private:
  static std::size_t new_part_index();
  void keep_part(std::size_t index, std::shared_ptr<void> part);
  void fill_slot(Vector vector, int slot, void* routine);

  ControlBlock block_{};
  TaskBlock task_block_{};
  TaskContext task_context_{};
  Procedure procedure_{};
  Task task_{};
  Encoding encoding_{};
  std::map<Vector, std::vector<void*>> tables_;
  std::vector<void*> parts_;
  std::vector<std::shared_ptr<void>> parts_in_order_;
};

Session& session();

}  // namespace vyx::host
