// The records that the object system shares with the modules, and the method send over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hostif/item.h"
#include "hostif/methods.h"

namespace vyx {

struct ClassObject;
struct ClassRecord;
struct MethodEntry;

/// The head of every object. The instance records of its classes follow it.
struct ObjectHeader {
  ClassRecord* record;
  void* reserved;
  Pool* pool;
};

/// Tells a method which class registered it.
struct ClassInfo {
  ClassRecord* own;
  ClassRecord* parent;
};

using MethodRoutine = Status (*)(ObjectHeader*, const ClassInfo*, std::int64_t selector,
                                 std::int64_t count, Item*, const MethodEntry*);

struct MethodEntry {
  MethodRoutine routine;
  void* reserved;
  Method selector;
};
static_assert(offsetof(MethodEntry, selector) == 16);

struct MethodNode {
  MethodNode* next;
  const ClassInfo* info;
  const MethodEntry* entry;
  Method number;
};

struct FixedEntry {
  const MethodEntry* entry;
  const ClassInfo* info;
};
inline constexpr int kFixedEntries = 6;

struct ClassRecord {
  ClassObject* class_object;
  ClassRecord* parent;
  MethodNode** buckets;
  void* reserved_1;
  FixedEntry fixed[kFixedEntries];  // for the methods 1 to 6
  std::int32_t mask;
  char reserved_2[196];
  std::int32_t data_offset;  // of this class's instance record within an object
};
static_assert(offsetof(ClassRecord, fixed) == 16 + 16 * 1);
static_assert(offsetof(ClassRecord, mask) == 128 && offsetof(ClassRecord, data_offset) == 328);

/// The object that stands for a class. Its record is the metaclass's, which has the class methods.
struct ClassObject {
  ObjectHeader header;
  std::string_view library;
  std::string_view name;
  void* reserved_1[38];
  ObjectHeader* manager;
  void* reserved_2[2];
  void** cell;  // holds the address of the class data block, or what the class puts there
};
static_assert(offsetof(ClassObject, manager) == 45 * 8 && offsetof(ClassObject, cell) == 48 * 8);

/// The instance record that one class keeps within an object.
template <class Data>
Data& instance_data(ObjectHeader* object, const ClassRecord& record) {
  return *reinterpret_cast<Data*>(reinterpret_cast<char*>(object) + record.data_offset);
}

/// The method send. The search starts at `record`, or without one at the object's own class.
inline Status wobmth(ObjectHeader* object, const ClassRecord* record, Method method,
                     std::int32_t count, Item* items) {
  for (record = record ? record : object->record; record; record = record->parent) {
    const MethodNode* node = record->buckets[static_cast<std::int32_t>(method) & record->mask];
    for (; node; node = node->next) {
      if (node->number != method) continue;
      const MethodEntry* entry = node->entry;
      return entry->routine(object, node->info, static_cast<std::int64_t>(entry->selector), count,
                            items, entry);
    }
  }
  return Status::no_such_method;
}

constexpr bool is_fixed(Method method) { return method >= Method::set && method <= Method::is_a; }

/// Sends a method from `record` on: 1 to 6 through the fixed entries, any other through `wobmth`.
inline Status dispatch(ObjectHeader* object, const ClassRecord* record, Method method, Args args) {
  const auto count = static_cast<std::int32_t>(args.size());
  if (!is_fixed(method)) return wobmth(object, record, method, count, args.items().data());
  const auto selector = static_cast<std::int32_t>(method);
  const auto& [entry, info] = record->fixed[selector - 1];
  if (!entry) return Status::no_such_method;
  return entry->routine(object, info, selector, count, args.items().data(), entry);
}

/// What the host hands to a module's entry when it needs one of the module's classes.
struct ClassRequest {
  ClassObject* class_object;  // null until the class has been made
  void* reserved_1[3];
  const char* name_text;
  std::int32_t name_length;
  void* reserved_2;
  const char* library_text;
  std::int32_t library_length;
  void* reserved_3;
  std::int64_t registration;
  Task* context;

  std::string_view name() const { return {name_text, static_cast<std::size_t>(name_length)}; }
  std::string_view library() const {
    return {library_text, static_cast<std::size_t>(library_length)};
  }
};
static_assert(offsetof(ClassRequest, name_text) == 32 &&
              offsetof(ClassRequest, library_text) == 56);
static_assert(offsetof(ClassRequest, registration) == 80 && offsetof(ClassRequest, context) == 88);

struct MethodRow {
  Method number;
  std::int32_t fixed[3] = {-1, 0, -1};
  char zero[72] = {};
};
static_assert(sizeof(MethodRow) == 88);

enum class AttributeFlags : std::uint32_t { read_only = 0x100, plain = 0x200, managed = 0xA00 };

struct AttributeRow {
  std::uint32_t number;
  std::uint32_t offset;  // within the class's own instance record
  AttributeFlags flags;
  std::int32_t fixed[2] = {-1, 0};
  std::uint32_t type;
  std::uint32_t element_count = 0;  // of an inline array
  char zero_1[24] = {};
  std::uint32_t element_width = 0;
  char zero_2[32] = {};
};
static_assert(sizeof(AttributeRow) == 88 && offsetof(AttributeRow, element_width) == 52);

inline constexpr std::uint64_t kManagedString = 0x800;

struct ManagedRow {
  std::uint64_t kind = kManagedString;
  std::uint64_t offset;
};

struct ClassCounts {
  std::int32_t class_methods, instance_methods, zero, attributes;
};

/// What a builder hands to `xobmkcl`. The host keeps copies of what it needs.
struct ClassDescriptor {
  ClassRequest* request;
  const MethodRow* methods;
  const AttributeRow* attributes;
  void* zero_1;
  const char* const* images;
  const char* const* parents;
  const char* library;
  const char* name;
  std::int32_t name_length;
  std::int32_t library_length;
  std::int32_t image_count = 1;
  std::int32_t parent_count = 1;
  std::int32_t zero_2;
  ClassCounts counts;
  ClassCounts counts_again;
  std::int32_t class_data_size;
  std::int32_t instance_size;
  std::uint64_t flags;
  std::int32_t version = 701;
  std::int64_t fixed = 64;
  std::int64_t zero_3;
  std::int64_t managed_count;
  const ManagedRow* managed;
  std::int64_t zero_4[2];
};
static_assert(sizeof(ClassDescriptor) == 192 && offsetof(ClassDescriptor, counts) == 84);
static_assert(offsetof(ClassDescriptor, class_data_size) == 116);
static_assert(offsetof(ClassDescriptor, version) == 136 &&
              offsetof(ClassDescriptor, managed) == 168);

enum class Registration : std::int32_t { class_method = 0, instance_method = 1, handler = 3 };

}  // namespace vyx
