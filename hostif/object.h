// Handles: pointer-sized, non-owning references to objects, whose inline methods send.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "hostif/object_records.h"

namespace vyx {

/// An argument that the method rewrites. The variable's value goes in, the answer comes back.
template <class T>
struct Out {
  T* variable;
};
template <class T>
Out<T> out(T& variable) {
  return {&variable};
}

template <class T>
struct Named {
  Attr number;
  T value;
};
template <class T>
Named<T> named(Attr number, T value) {
  return {number, std::move(value)};
}

/// Marks the item that holds the result of `Object::ask`.
inline constexpr struct Answer {
} answer;

namespace detail {
template <class T>
Item pack(const T& value) {
  return to_item(value);
}
template <class T>
Item pack(const Out<T>& argument) {
  return to_item(*argument.variable);
}
template <class T>
Item pack(const Named<T>& argument) {
  return to_item(pack(argument.value), argument.number);
}

template <class T>
void unpack(const Item&, const T&) {}
template <class T>
void unpack(const Item& item, const Out<T>& argument) {
  *argument.variable = from_item<T>(item);
}
template <class T>
void unpack(const Item& item, const Named<Out<T>>& argument) {
  unpack(item, argument.value);
}

template <class T>
inline constexpr bool kIsOut = false;
template <class T>
inline constexpr bool kIsOut<Out<T>> = true;
template <class T>
inline constexpr bool kIsNamed = false;
template <class T>
inline constexpr bool kIsNamed<Named<T>> = true;

/// The argument at a position as its declaration wants it: a value of the declared type (made
/// without narrowing), or a variable of exactly that type to rewrite. After the declared ones come
/// only items that the routine does not read by position: rewritten, named, or handed on.
template <std::size_t kPosition, class... T, class A>
decltype(auto) as_declared(Arguments<T...>, const A& argument) {
  if constexpr (kPosition < sizeof...(T)) {
    using Declared = std::tuple_element_t<kPosition, std::tuple<T...>>;
    if constexpr (kIsOut<A>) {
      static_assert(std::same_as<A, Out<Declared>>, "a rewritten argument has the declared type");
      return (argument);
    } else {
      static_assert(
          requires { Declared{argument}; }, "an argument has the declared type");
      return Declared{argument};
    }
  } else {
    static_assert(kIsOut<A> || kIsNamed<A> || std::same_as<A, Args>,
                  "every argument that is read by position is declared");
    return (argument);
  }
}

/// Calls `send` with the arguments as their declaration wants them.
template <class Send, class... T, class... A>
Status send_declared(const Send& send, Arguments<T...> declared, const A&... arguments) {
  static_assert(sizeof...(A) >= sizeof...(T), "every declared argument is given");
  return [&]<std::size_t... kPosition>(std::index_sequence<kPosition...>) {
    return send(as_declared<kPosition>(declared, arguments)...);
  }
  (std::index_sequence_for<A...>{});
}

template <class T, class Argument>
const Argument& bind_answer(T&, const Argument& argument) {
  return argument;
}
template <class T>
Out<T> bind_answer(T& result, const Answer&) {
  return out(result);
}
template <class T>
Named<Out<T>> bind_answer(T& result, const Named<Answer>& argument) {
  return {argument.number, out(result)};
}
}  // namespace detail

class Class;
class ClassManager;

class Object {
 public:
  constexpr Object() = default;
  constexpr explicit Object(ObjectHeader* object) : object_(object) {}

  ObjectHeader* raw() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const Object&) const = default;

  /// The same object under another handle type. Nothing is checked.
  template <Handle T>
  T as() const {
    return T{object_};
  }

  Pool& pool() const { return *object_->pool; }
  Class class_of() const;
  ClassManager manager() const;

  /// Sends a method. Each argument becomes one item; see `out` and `named`.
  template <class... A>
  Status send(Method method, const A&... arguments) const {
    return send_from(object_->record, method, arguments...);
  }

  /// Sends a method with the arguments that are declared for it, each of the declared type, and
  /// after them any rewritten or named ones.
  template <class... T, class... A>
  Status send_args(Method method, Arguments<T...> declared, const A&... arguments) const {
    const auto send_them = [&](const auto&... items) { return send(method, items...); };
    return detail::send_declared(send_them, declared, arguments...);
  }

  /// Sends a method, starting the search at the given class.
  template <class... A>
  Status send_from(const ClassRecord* record, Method method, const A&... arguments) const {
    std::array<Item, sizeof...(A)> items{detail::pack(arguments)...};
    const Status status = dispatch(object_, record, method, std::span<Item>{items});
    [[maybe_unused]] const Item* item = items.data();
    (detail::unpack(*item++, arguments), ...);
    return status;
  }

  /// Sends a method with items that already exist, which it may rewrite in place.
  Status forward(Method method, Args args) const {
    return dispatch(object_, object_->record, method, args);
  }

  /// Sends a method and gives what it left in the item marked `answer`.
  template <class T, class... A>
  Result<T> ask(Method method, const A&... arguments) const {
    T result{};
    const Status status = send(method, detail::bind_answer(result, arguments)...);
    if (failed(status)) return status;
    return {status, result};
  }

  /// `ask` with the arguments that are declared for the method; see `send_args`.
  template <class R, class... T, class... A>
  Result<R> ask_args(Method method, Arguments<T...> declared, const A&... arguments) const {
    R result{};
    const Status status = send_args(method, declared, detail::bind_answer(result, arguments)...);
    if (failed(status)) return status;
    return {status, result};
  }

  /// Sends a predicate.
  template <class... A>
  bool test(Method method, const A&... arguments) const {
    return send(method, arguments...) == Status::ok;
  }

  /// `test` with the arguments that are declared for the predicate; see `send_args`.
  template <class... T, class... A>
  bool test_args(Method method, Arguments<T...> declared, const A&... arguments) const {
    return send_args(method, declared, arguments...) == Status::ok;
  }

  /// Reads an attribute. A text stays the object's own and lasts until the attribute changes.
  template <class T>
  Result<T> get(Attr attribute) const {
    return ask<T>(Method::get, named(attribute, answer));
  }

  template <class T>
  Status set(Attr attribute, const T& value) const {
    return send(Method::set, named(attribute, value));
  }

  /// Deletes the object; a null handle is left alone.
  template <class... A>
  Status destroy(const A&... arguments) const {
    return object_ ? send(Method::delete_, arguments...) : Status::ok;
  }

 private:
  ObjectHeader* object_ = nullptr;
};

/// Declares `name()` in a handle class, for the attribute `Attr::name`.
#define VYX_READS(T, name) \
  Result<T> name() const { return this->template get<T>(Attr::name); }

/// Declares `name()` and `set_name(value)` in a handle class, for the attribute `Attr::name`.
#define VYX_ATTRIBUTE(T, name) \
  VYX_READS(T, name)           \
  Status set_##name(T value) const { return this->set(Attr::name, value); }

/// A class object, to which class methods are sent.
class Class : public Object {
 public:
  using Object::Object;

  ClassObject& details() const { return *reinterpret_cast<ClassObject*>(raw()); }

  /// Sends `new`, with any further items after the result.
  template <Handle T, class... A>
  Result<T> make(const A&... arguments) const {
    return ask<T>(Method::new_, answer, arguments...);
  }

  /// `make` with the items that are declared for the class's `new`, the result first.
  template <Handle T, class... D, class... A>
  Result<T> make_args(Arguments<D...> declared, const A&... arguments) const {
    return ask_args<T>(Method::new_, declared, answer, arguments...);
  }
};

/// The library and class by which the class manager knows a class; case does not matter.
struct ClassName {
  std::string_view library;
  std::string_view name;
};

/// Among the arguments of `new_instance`: the items before it go to `new`, those after are set.
inline const Named<int> kAttributesFollow{Attr::attributes_follow, -1};

class ClassManager : public Object {
 public:
  using Object::Object;

  Result<Class> find_class(ClassName name) const {
    return ask<Class>(Method::find_class, named(Attr::library, name.library),
                      named(Attr::class_name, name.name), named(Attr::result, answer));
  }

  template <Handle T, class... A>
  Result<T> new_instance(ClassName name, const A&... arguments) const {
    return ask<T>(Method::new_instance, named(Attr::library, name.library),
                  named(Attr::class_name, name.name), named(Attr::result, answer), arguments...);
  }

  /// Makes an object of the class `T::kClass` and sets the given `named` attributes on it.
  template <Handle T, class... A>
  Result<T> make(const A&... attributes) const {
    return new_instance<T>(T::kClass, kAttributesFollow, attributes...);
  }
};

inline Class Object::class_of() const { return Class{&object_->record->class_object->header}; }

inline ClassManager Object::manager() const {
  return ClassManager{class_of().class_of().details().manager};
}

/// Deletes an object at the end of a scope, unless it was released first.
template <class T>
class Owned : public T {
 public:
  Owned() = default;
  explicit Owned(T object) : T(object) {}
  Owned(Owned&& other) noexcept : T(other.release()) {}
  Owned& operator=(Owned&& other) noexcept {
    std::swap<T>(*this, other);
    return *this;
  }
  ~Owned() { ignore(this->destroy()); }

  T handle() const { return *this; }
  T release() { return std::exchange<T>(*this, T{}); }
};

/// Runs a function at the end of a scope, unless it was dismissed first.
template <class Function>
class Finally {
 public:
  explicit Finally(Function function) : function_(std::move(function)) {}
  Finally(const Finally&) = delete;
  ~Finally() {
    if (armed_) function_();
  }

  void dismiss() { armed_ = false; }

 private:
  Function function_;
  bool armed_ = true;
};

}  // namespace vyx
