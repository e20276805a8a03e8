// Lays out a class from its descriptor and registers its routines.
#include "host/objects/host_class.h"

namespace vyx::host {
namespace {

constexpr std::size_t in_words(std::size_t bytes) { return (bytes + 7) / 8 * 8; }

}  // namespace

MethodTable::MethodTable(HostClass& owning_class, MethodTable* parent_table)
    : ClassRecord{.parent = parent_table, .mask = kBuckets - 1},
      owner(owning_class),
      info{this, parent_table} {
  buckets = heads.data();
  if (parent) std::ranges::copy(parent->fixed, fixed);
}

void MethodTable::add(Method number, MethodRoutine routine) {
  // A method that is registered again comes first in its chain, and so hides the earlier one.
  MethodNode*& head = heads[static_cast<std::int32_t>(number) & mask];
  auto& [node, entry] = methods.emplace_back();
  entry = {.routine = routine, .selector = number};
  node = {head, &info, &entry, number};
  head = &node;
  if (is_fixed(number)) fixed[static_cast<int>(number) - 1] = {&entry, &info};
}

HostClass::HostClass(const ClassDescriptor& descriptor, HostClass* parent_class)
    : library(descriptor.library, descriptor.library_length),
      name(descriptor.name, descriptor.name_length),
      parent(parent_class),
      instance_side(*this, parent ? &parent->instance_side : nullptr),
      class_side(*this, parent ? &parent->class_side : nullptr),
      class_data_((descriptor.class_data_size + sizeof(std::max_align_t) - 1) /
                  sizeof(std::max_align_t)) {
  const std::size_t offset = parent ? parent->object_size : sizeof(ObjectHeader);
  object_size = offset + in_words(descriptor.instance_size);
  instance_side.data_offset = class_side.data_offset = static_cast<std::int32_t>(offset);

  // The class methods' record leads to this class as well, which is where they find their cell.
  instance_side.class_object = class_side.class_object = &object;
  cell_ = class_data_.empty() ? nullptr : class_data_.data();
  object.header.record = &class_side;
  object.library = library;
  object.name = name;
  object.cell = &cell_;

  if (parent) {
    attributes = parent->attributes;
    managed_strings = parent->managed_strings;
  }
  for (const AttributeRow& row : std::span(descriptor.attributes, descriptor.counts.attributes)) {
    attributes[static_cast<Attr>(row.number)] = {&instance_side, row};
  }
  for (const ManagedRow& row : std::span(descriptor.managed, descriptor.managed_count)) {
    managed_strings.push_back({&instance_side, {.offset = static_cast<std::uint32_t>(row.offset)}});
  }
}

void HostClass::add(std::int32_t number, MethodRoutine routine, Registration kind) {
  const auto method = static_cast<Method>(number);
  switch (kind) {
    case Registration::instance_method: instance_side.add(method, routine); break;
    case Registration::class_method:
      class_side.add(method, routine);
      if (method == Method::new_) {
        constexpr int kNew = static_cast<int>(Method::new_) - 1;
        instance_side.fixed[kNew] = class_side.fixed[kNew];
      }
      break;
    case Registration::handler: {
      Attribute& attribute = attributes[static_cast<Attr>(number)];
      attribute.handler.routine = routine;
      attribute.handler_info = &instance_side.info;
    }
  }
}

}  // namespace vyx::host
