// How a class is written: methods that take a Call, and one table from which it is registered.
#pragma once

#include <algorithm>
#include <array>
#include <new>
#include <span>
#include <type_traits>

#include "hostif/object.h"

namespace vyx {

/// What every method is given, whatever it was sent to.
template <class Data>
struct CallBase : Args {
  const ClassInfo* info;
  Method selector;  // tells apart the numbers under which one routine is registered

  /// The instance record of another object of this class.
  Data& data_of(Object other) const { return instance_data<Data>(other.raw(), *info->own); }

  /// The cell of the class object: the address of the class data block, if the class has one.
  void*& class_cell() const { return *info->own->class_object->cell; }

  template <class ClassData>
  ClassData& class_data() const {
    return *static_cast<ClassData*>(class_cell());
  }
};

/// One send to an instance.
template <class Data>
struct Call : CallBase<Data> {
  Object object;
  Data& self;

  Pool& pool() const { return object.pool(); }

  /// In an attribute handler: the attribute is being set, not read.
  bool setting() const { return this->selector == Method::set; }

  /// Runs the parent class's version of this method with the same items.
  Status call_parent() const {
    return dispatch(object.raw(), this->info->parent, this->selector, *this);
  }

  template <class... A>
  Status send_parent(Method method, const A&... arguments) const {
    return object.send_from(this->info->parent, method, arguments...);
  }
};

/// One send to a class object.
template <class Data>
struct ClassCall : CallBase<Data> {
  Class class_object;

  /// Has the parent's `new` make an object, and gives its instance record the declared defaults.
  template <Handle T = Object>
  Result<Owned<T>> construct(Args items) const {
    T object;
    TRY(class_object.send_from(this->info->parent, Method::new_, out(object), items));
    new (&this->data_of(object)) Data{};
    return Owned<T>{object};
  }

  /// As above, handing on the items that follow the result.
  template <Handle T = Object>
  Result<Owned<T>> construct() const {
    return construct<T>(this->from(1));
  }

  /// Ends a `new`: the finished object goes to the caller.
  template <Handle T>
  Status hand_over(Owned<T>& object) const {
    return this->answer(0, object.release(), Attr::result);
  }
};

/// One line of a class's table: a routine or an attribute.
struct Member {
  std::int32_t number;
  MethodRoutine routine = nullptr;
  Registration registration = Registration::instance_method;
  std::uint32_t offset = 0;
  Type type = Type::none;
  AttributeFlags flags = AttributeFlags::plain;
  std::uint32_t element_count = 0;
  std::uint32_t element_width = 0;
};

namespace detail {
constexpr Status as_status(Status status) { return status; }
constexpr Status as_status(bool yes) { return yes ? Status::ok : Status::no; }

template <class R, class Data>
Status invoke(R (*function)(Call<Data>), ObjectHeader* object, CallBase<Data> base) {
  return as_status(function({base, Object{object}, base.data_of(Object{object})}));
}
template <class R, class Data>
Status invoke(R (*function)(ClassCall<Data>), ObjectHeader* object, CallBase<Data> base) {
  return as_status(function({base, Class{object}}));
}

template <class R, template <class> class Kind, class Data>
CallBase<Data> base_of(R (*)(Kind<Data>));

template <auto kFunction>
Status routine(ObjectHeader* object, const ClassInfo* info, std::int64_t selector,
               std::int64_t count, Item* items, const MethodEntry*) {
  const Args args{std::span{items, static_cast<std::size_t>(count)}};
  using Base = decltype(base_of(kFunction));
  return invoke(kFunction, object, Base{args, info, static_cast<Method>(selector)});
}

template <class Data, class Field>
constexpr std::uint32_t offset_of(Field Data::*field) {
  union Overlay {
    constexpr Overlay() : bytes{} {}
    char bytes[sizeof(Data)];
    Data data;
  } overlay;
  std::uint32_t offset = 0;
  while (static_cast<void*>(&overlay.bytes[offset]) != &(overlay.data.*field)) ++offset;
  return offset;
}

template <class... M>
constexpr auto registered_as(Registration registration, M... members) {
  ((members.registration = registration), ...);
  return std::array<Member, sizeof...(M)>{members...};
}
}  // namespace detail

/// A function that takes a Call or ClassCall and answers a Status or, as a predicate, a bool.
template <auto kFunction>
constexpr Member method(Method number) {
  return {static_cast<std::int32_t>(number), &detail::routine<kFunction>};
}

/// A function that takes a Call and reads or sets the attribute in item 0.
template <auto kFunction>
constexpr Member handler(Attr number) {
  return {static_cast<std::int32_t>(number), &detail::routine<kFunction>};
}

/// An attribute that the object system reads and writes in the instance record itself.
template <class Data, class Field>
constexpr Member field(Attr number, Field Data::*member,
                       AttributeFlags flags = AttributeFlags::plain) {
  Member row{.number = static_cast<std::int32_t>(number),
             .offset = detail::offset_of(member),
             .flags = flags};
  if constexpr (std::is_array_v<Field>) {
    row.type = Type::array;
    row.element_count = std::extent_v<Field>;
    row.element_width = sizeof(std::remove_extent_t<Field>);
  } else {
    static_assert(!std::is_same_v<Field, bool>, "use Flag16, Flag32 or CountFlag");
    row.type = type_of<Field>();
  }
  return row;
}

/// A text attribute that the object system frees with the object.
template <class Data>
constexpr Member managed(Attr number, ManagedString Data::*member) {
  return field(number, member, AttributeFlags::managed);
}

constexpr auto class_methods(auto... members) {
  return detail::registered_as(Registration::class_method, members...);
}
constexpr auto methods(auto... members) {
  return detail::registered_as(Registration::instance_method, members...);
}
constexpr auto handlers(auto... members) {
  return detail::registered_as(Registration::handler, members...);
}
constexpr auto attributes(auto... members) { return std::array{members...}; }

/// What a class is, apart from its members. Names are in upper case.
struct ClassOutline {
  const char* name;
  const char* parent;
  std::int32_t instance_size;
  std::int32_t class_data_size;
  const char* library = "REP2";
  const char* image = "VYXREPCM";
};

template <std::size_t N>
struct ClassTable {
  ClassOutline outline;
  std::array<Member, N> members;

  /// The same class in a library other than REP2.
  constexpr ClassTable in_library(const char* library, const char* image) const {
    ClassTable table = *this;
    table.outline.library = library;
    table.outline.image = image;
    return table;
  }
};

/// The instance record, or the class data block, of a class that keeps none.
struct NoData {};

/// Declares a class. Routines are registered in the order in which they stand here.
template <class Data, class ClassData = NoData, std::size_t... N>
constexpr auto describe(const char* name, const char* parent,
                        const std::array<Member, N>&... groups) {
  static_assert(std::is_trivially_destructible_v<Data>, "objects can go with their pool");
  ClassTable<(N + ... + 0)> table{{name, parent, std::is_empty_v<Data> ? 0 : sizeof(Data),
                                   std::is_empty_v<ClassData> ? 0 : sizeof(ClassData)}};
  [[maybe_unused]] auto next = table.members.begin();
  ((next = std::copy(groups.begin(), groups.end(), next)), ...);
  return table;
}

Status build_class(ClassRequest* request, const ClassOutline& outline,
                   std::span<const Member> members);

/// Makes the class unless the request already carries it, then registers its routines.
template <std::size_t N>
Status build_class(ClassRequest* request, const ClassTable<N>& table) {
  return build_class(request, table.outline, table.members);
}

}  // namespace vyx
