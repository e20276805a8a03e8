// BASE.OBJECT: making and deleting objects, and reading and setting their attributes.
#include <cstring>

#include "host/objects/object_system.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

HostClass& class_of(Object object) { return HostClass::of(*object.raw()->record); }

template <class Field>
Field& field_of(Object object, const Attribute& attribute) {
  char* record = &instance_data<char>(object.raw(), *attribute.record);
  return *reinterpret_cast<Field*>(&record[attribute.row.offset]);
}

/// Calls `use` with the attribute's field under the type that its row declares.
template <class Use>
void with_plain_field(Object object, const Attribute& attribute, Use use) {
  switch (static_cast<Type>(attribute.row.type)) {
    case Type::byte: return use(field_of<std::int8_t>(object, attribute));
    case Type::int16: return use(field_of<std::int16_t>(object, attribute));
    case Type::int32: return use(field_of<std::int32_t>(object, attribute));
    case Type::int64: return use(field_of<std::int64_t>(object, attribute));
    case Type::real: return use(field_of<double>(object, attribute));
    case Type::flag: return use(field_of<CountFlag>(object, attribute));
    default: return use(field_of<void*>(object, attribute));
  }
}

Status read_field(Object object, const Attribute& attribute, Item& item) {
  const auto type = static_cast<Type>(attribute.row.type);
  if (type == Type::text) {
    item = to_item(field_of<ManagedString>(object, attribute).view(), item.number);
  } else if (type == Type::array) {
    item = to_item(&field_of<char>(object, attribute), item.number);
    item.count = attribute.row.element_count;
  } else {
    with_plain_field(object, attribute, [&](auto& field) { item = to_item(field, item.number); });
  }
  item.type = type;
  return Status::ok;
}

Status write_field(Object object, const Attribute& attribute, const Item& item) {
  const AttributeRow& row = attribute.row;
  const auto type = static_cast<Type>(row.type);
  if (row.flags == AttributeFlags::read_only) return Status::no_such_attribute;
  if (type == Type::text) {
    return field_of<ManagedString>(object, attribute)
        .assign(object.pool(), from_item<std::string_view>(item));
  }
  if (type == Type::array) {
    std::memmove(&field_of<char>(object, attribute), item.pointer,
                 std::size_t{row.element_count} * row.element_width);
  } else {
    with_plain_field(object, attribute,
                     [&]<class Field>(Field& field) { field = from_item<Field>(item); });
  }
  return Status::ok;
}

Status access_one(Object object, Method selector, Item& item) {
  const auto& attributes = class_of(object).attributes;
  const auto found = attributes.find(item.number);
  if (found == attributes.end()) return Status::no_such_attribute;

  const Attribute& attribute = found->second;
  if (const MethodEntry& handler = attribute.handler; handler.routine) {
    return handler.routine(object.raw(), attribute.handler_info,
                           static_cast<std::int64_t>(selector), 1, &item, &handler);
  }
  return selector == Method::set ? write_field(object, attribute, item)
                                 : read_field(object, attribute, item);
}

/// Gets or sets the attribute of every item, until one fails.
Status access(Call<NoData> call) {
  Status status = Status::ok;
  call.scan([&](Item& item) {
    if (!failed(status)) status = access_one(call.object, call.selector, item);
  });
  return status;
}

Status make(ClassCall<NoData> call) {
  HostClass& made = class_of(call.class_object);
  Pool* given = call.named<Pool*>(Attr::pool);
  Pool& pool = given ? *given : call.class_object.pool();
  void* block = TRY(pool.make<std::byte>(made.object_size));
  auto* object = new (block) ObjectHeader{.record = &made.instance_side, .pool = &pool};
  return call.answer(0, Object{object}, Attr::result);
}

Status destroy(Call<NoData> call) {
  Pool& pool = call.pool();
  for (const Attribute& string : class_of(call.object).managed_strings) {
    field_of<ManagedString>(call.object, string).release(pool);
  }
  ObjectHeader* block = call.object.raw();
  pool.free(block);
  return Status::ok;
}

/// Answers whether the object's class, or one above it, belongs to the named library.
Status is_a(Call<NoData> call) {
  const HostClass* level = &class_of(call.object);
  const auto library = call.named<std::string_view>(Attr::kind);
  while (level && !equal_ignoring_case(level->library, library)) level = level->parent;
  return call.answer(0, level != nullptr);
}

constexpr auto kObject =
    describe<NoData>("OBJECT", nullptr, class_methods(method<make>(Method::new_)),
                     methods(method<access>(Method::set), method<access>(Method::get),
                             method<destroy>(Method::delete_), method<is_a>(Method::is_a)));

}  // namespace

void define_base_object() { define_class("BASE", kObject); }

}  // namespace vyx::host
