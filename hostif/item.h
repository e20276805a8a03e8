// Argument items, in which every method takes its arguments and gives its results.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "hostif/attributes.h"
#include "hostif/fields.h"
#include "hostif/invariant.h"
#include "hostif/pool.h"

namespace vyx {

struct ObjectHeader;

enum class Type : std::uint8_t {
  none = 0,
  byte = 1,
  int16 = 2,
  int32 = 3,
  int64 = 4,
  real = 5,
  chars = 6,  // the address of a text
  pointer = 7,
  object = 12,
  flag = 13,  // the value is in the count
  routine = 14,
  handle = 17,
  text = 20,
  array = 21,
  reference = 28,  // a count and an address, as of further items
  document_text = 66,
  document_texts = 67,  // the address of an array of them
};

struct Item {
  Attr number = Attr::none;
  Type type = Type::none;
  union {
    std::int64_t integer = 0;
    double real;
    void* pointer;
  };
  std::int64_t count = 0;  // the length of a text, or the number of further items
  void* data = nullptr;    // the text, or the further items
};
static_assert(sizeof(Item) == 32 && offsetof(Item, integer) == 8 && offsetof(Item, data) == 24);

/// A typed, non-owning reference to an object; see hostif/object.h.
template <class T>
concept Handle = requires(T handle) {
  { handle.raw() } -> std::same_as<ObjectHeader*>;
};

/// Pointers to these travel as handles: whoever gets one only hands it on to the host.
template <class T>
inline constexpr bool kIsHostHandle = false;
template <>
inline constexpr bool kIsHostHandle<Pool> = true;
template <>
inline constexpr bool kIsHostHandle<Task> = true;

template <class T>
constexpr Type type_of() {
  using Target = std::remove_cv_t<std::remove_pointer_t<T>>;
  if constexpr (Handle<T>)
    return Type::object;
  else if constexpr (std::same_as<T, CountFlag>)
    return Type::flag;
  else if constexpr (std::same_as<T, ManagedString>)
    return Type::text;
  else if constexpr (std::is_function_v<Target>)
    return Type::routine;
  else if constexpr (std::same_as<T, char*>)
    return Type::chars;
  else if constexpr (std::convertible_to<T, std::string_view>)
    return Type::text;
  else if constexpr (std::is_pointer_v<T>)
    return kIsHostHandle<Target> ? Type::handle : Type::pointer;
  else if constexpr (std::same_as<T, double>)
    return Type::real;
  else if constexpr (std::same_as<T, bool>)
    return Type::int32;
  else {
    static_assert(std::is_enum_v<T> || std::convertible_to<T, int>, "no item holds this type");
    constexpr Type kBySize[] = {Type::byte, Type::int16, Type::int32, {}, Type::int64};
    return kBySize[sizeof(T) / 2];
  }
}

template <class T>
Item to_item(const T& value, Attr number = Attr::none) {
  constexpr Type kType = type_of<std::decay_t<const T>>();
  Item item{.number = number, .type = kType};
  if constexpr (kType == Type::object) {
    item.pointer = value.raw();
  } else if constexpr (kType == Type::flag) {
    item.count = value.value;
  } else if constexpr (kType == Type::text) {
    const std::string_view text = value;
    item.count = static_cast<std::int64_t>(text.size());
    item.data = const_cast<char*>(text.data());
  } else if constexpr (kType == Type::routine) {
    item.pointer = reinterpret_cast<void*>(+value);
  } else if constexpr (std::is_pointer_v<T>) {
    item.pointer = const_cast<void*>(static_cast<const void*>(value));
  } else if constexpr (kType == Type::real) {
    item.real = value;
  } else {
    // A byte item holds the number its byte stands for, a negative one too.
    item.integer = static_cast<std::int64_t>(value);  // NOLINT(bugprone-signed-char-misuse)
  }
  return item;
}

/// An item that was filled by hand, for the few types that no C++ type stands for.
inline Item to_item(Item item, Attr number = Attr::none) {
  if (number != Attr::none) item.number = number;
  return item;
}

namespace detail {
enum class Kind { empty, number, real, text, address };

constexpr Kind kind_of(Type type) {
  switch (type) {
    case Type::none: return Kind::empty;
    case Type::byte:
    case Type::int16:
    case Type::int32:
    case Type::int64:
    case Type::flag: return Kind::number;
    case Type::real: return Kind::real;
    case Type::text: return Kind::text;
    default: return Kind::address;
  }
}
}  // namespace detail

/// Whether an item of the given type can be read as a value of the wanted one: any number as any
/// number, any address as any address, but a number never as an address, a text or a real, nor
/// the other way round. An empty item reads as anything.
constexpr bool readable_as(Type given, Type wanted) {
  const detail::Kind kind = detail::kind_of(given);
  return kind == detail::Kind::empty || kind == detail::kind_of(wanted);
}

/// The type of item that `from_item<T>` reads a T from.
template <class T>
constexpr Type wanted_type() {
  if constexpr (Handle<T>)
    return Type::object;
  else if constexpr (std::same_as<T, std::string_view>)
    return Type::text;
  else if constexpr (std::is_pointer_v<T>)
    return Type::pointer;
  else if constexpr (std::same_as<T, double>)
    return Type::real;
  else
    return Type::int64;
}

/// Whether a T that is sent arrives as an item that reads back as a T. A `const char*`, say, is
/// sent as a text but read as an address; an `Item` is handed over as it is.
template <class T>
constexpr bool travels() {
  if constexpr (std::same_as<T, Item>)
    return true;
  else
    return readable_as(type_of<T>(), wanted_type<T>());
}

template <class T>
T from_item(const Item& item) {
  if constexpr (std::same_as<T, Item>) {
    return item;
  } else {
    VYX_INVARIANT(readable_as(item.type, wanted_type<T>()), "an item is read as the type it holds");
    if constexpr (Handle<T>) {
      return T{static_cast<ObjectHeader*>(item.pointer)};
    } else if constexpr (std::same_as<T, std::string_view>) {
      return {static_cast<const char*>(item.data), static_cast<std::size_t>(item.count)};
    } else if constexpr (std::is_pointer_v<T>) {
      return reinterpret_cast<T>(item.pointer);
    } else if constexpr (std::same_as<T, double>) {
      return item.real;
    } else {
      return static_cast<T>(item.type == Type::flag ? item.count : item.integer);
    }
  }
}

/// The arguments of a method, declared once beside its handle: the handle sends them with
/// `send_args(method, kDeclared, ...)` and the routine reads them with
/// `call.positional(kDeclared)`, so that the two sides cannot come to differ.
template <class... T>
struct Arguments {};

/// The items of one call, as the method sees them. An item that was not given reads as empty.
class Args {
 public:
  Args() = default;
  Args(std::span<Item> items) : items_(items) {}

  std::span<Item> items() const { return items_; }
  std::size_t size() const { return items_.size(); }

  /// The items from `first` on; a continuation that stands there is followed.
  Args from(std::size_t first) const {
    if (first >= size()) return {};
    const Item& item = items_[first];
    return item.number == Attr::continuation ? further(item) : Args{items_.subspan(first)};
  }

  /// The item at a place that no declaration holds, as the caller takes it: only for the value
  /// of an attribute, pairs of options, the items of a list, which may be of any type, and results
  /// that follow the declared arguments. A method's arguments are read through their declaration,
  /// with `at<N>(kDeclared)` or `positional(kDeclared)`.
  template <class T>
  T undeclared_at(std::size_t position) const {
    return position < size() ? from_item<T>(items_[position]) : T{};
  }

  /// The item at a declared place, read as the type declared there: `call.at<1>(kDeclared)`.
  template <std::size_t kPosition, class... T>
  auto at(Arguments<T...>) const {
    static_assert(kPosition < sizeof...(T), "an item read by its place is declared there");
    using Declared = std::tuple_element_t<kPosition, std::tuple<T...>>;
    static_assert(travels<Declared>(), "every declared type reads back as it was sent");
    return undeclared_at<Declared>(kPosition);
  }

  /// The first items, one for each declared type: `auto [from, to] = call.positional(kDeclared);`
  template <class... T>
  std::tuple<T...> positional(Arguments<T...>) const {
    static_assert((travels<T>() && ...), "every declared type reads back as it was sent");
    return [&]<std::size_t... kPosition>(std::index_sequence<kPosition...>) {
      return std::tuple<T...>{undeclared_at<T>(kPosition)...};
    }
    (std::index_sequence_for<T...>{});
  }

  /// The last item of that number, or null.
  Item* find(Attr number) const {
    Item* found = nullptr;
    scan([&](Item& item) {
      if (item.number == number) found = &item;
    });
    return found;
  }

  template <class T>
  T named(Attr number, T absent = {}) const {
    const Item* item = find(number);
    return item ? from_item<T>(*item) : absent;
  }

  /// Writes a result into the item at a position, and answers `ok` to save the caller a line.
  template <class T>
  Status answer(std::size_t position, const T& value, Attr number = Attr::none) const {
    if (position < size()) items_[position] = to_item(value, number);
    return Status::ok;
  }

  /// Writes a result into every item of that number.
  template <class T>
  Status answer(Attr number, const T& value) const {
    scan([&](Item& item) {
      if (item.number == number) item = to_item(value, number);
    });
    return Status::ok;
  }

  /// Visits the items in order. A continuation replaces the rest with the items it points to.
  template <class Visit>
  void scan(Visit visit) const {
    for (Item& item : items_) {
      if (item.number == Attr::continuation) return further(item).scan(visit);
      visit(item);
    }
  }

 private:
  static Args further(const Item& item) {
    return std::span{static_cast<Item*>(item.data), static_cast<std::size_t>(item.count)};
  }

  std::span<Item> items_;
};

/// Items handed on as the last argument of a send become a continuation.
inline Item to_item(Args rest) {
  return {.number = Attr::continuation,
          .type = Type::reference,
          .count = static_cast<std::int64_t>(rest.size()),
          .data = rest.items().data()};
}

}  // namespace vyx
