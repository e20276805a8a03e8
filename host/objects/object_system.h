// The object system: it keeps the classes, and fetches those of a module when they are asked for.
#pragma once

#include <list>
#include <stdexcept>
#include <string>

#include "host/objects/host_class.h"
#include "hostif/class_builder.h"

namespace vyx::host {

class ObjectSystem {
 public:
  ObjectHeader* manager() { return &manager_; }

  Result<HostClass*> find(ClassName name);
  Status make_class(ClassRequest& request, const ClassDescriptor& descriptor);

  /// Makes the root class and the class manager.
  void start();

 private:
  HostClass* find_made(ClassName name);
  Result<HostClass*> request_from_image(ClassName name);

  std::list<HostClass> classes_;
  ObjectHeader manager_{};
};

/// Defines one of the host's own classes in the given library.
template <std::size_t N>
void define_class(const char* library, const ClassTable<N>& table) {
  ClassRequest request{};
  if (failed(build_class(&request, table.in_library(library, "VYX")))) {
    throw std::logic_error(std::string{"the parent of a host class is missing: "} +
                           table.outline.name);
  }
}

/// Defines BASE.OBJECT.
void define_base_object();

}  // namespace vyx::host
