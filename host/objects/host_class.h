// A class as the object system keeps it: the shared records and the tables behind them.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostif/object_records.h"

namespace vyx::host {

class HostClass;

/// A class record, of a class or of its metaclass, with the method hash that it points to.
struct MethodTable : ClassRecord {
  static constexpr int kBuckets = 256;

  MethodTable(HostClass& owning_class, MethodTable* parent_table);
  MethodTable(const MethodTable&) = delete;

  void add(Method number, MethodRoutine routine);

  HostClass& owner;
  ClassInfo info;
  std::array<MethodNode*, kBuckets> heads{};
  std::deque<std::pair<MethodNode, MethodEntry>> methods;
};

/// How one attribute is reached: through its handler if it has one, else in the object itself.
struct Attribute {
  const ClassRecord* record = nullptr;  // of the class that declares it
  AttributeRow row{};
  MethodEntry handler{};
  const ClassInfo* handler_info = nullptr;
};

class HostClass {
 public:
  HostClass(const ClassDescriptor& descriptor, HostClass* parent_class);
  HostClass(const HostClass&) = delete;

  static HostClass& of(const ClassRecord& record) {
    return static_cast<const MethodTable&>(record).owner;
  }

  void add(std::int32_t number, MethodRoutine routine, Registration kind);

  std::string library;
  std::string name;
  HostClass* parent;
  MethodTable instance_side;
  MethodTable class_side;
  ClassObject object{};
  std::size_t object_size;

  // Both include what is inherited.
  std::unordered_map<Attr, Attribute> attributes;
  std::vector<Attribute> managed_strings;

 private:
  std::vector<std::max_align_t> class_data_;
  void* cell_ = nullptr;
};

}  // namespace vyx::host
