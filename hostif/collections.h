// Handles of the host's lists, iterators and associative arrays, and the ways to walk a list.
#pragma once

#include <vector>

#include "hostif/object.h"

namespace vyx {

/// The position that appends.
inline constexpr int kAtEnd = -1;

/// What `apply` calls for every item of a list when it is given a routine.
using ApplyRoutine = Status(const Item& item, Args arguments);

/// Walks a collection, starting at its first item. It survives changes to the collection.
template <class T>
class Iterator : public Object {
 public:
  using Object::Object;

  VYX_READS(T, current)
  VYX_READS(bool, at_end)

  /// Answers a positive status after the last item.
  Status next() const { return send(Method::next); }
  Status first() const { return send(Method::first); }
  Status position(int index) const { return send(Method::position, index); }
};

/// A host list of objects, pointers or texts (of which it keeps copies). Positions start at 1.
/// Taking an item out never deletes it.
template <class T>
class Collection : public Object {
 public:
  using Object::Object;
  using Element = T;
  static constexpr ClassName kClass{"Collection", "List"};

  VYX_READS(int, num_items)

  Status add(T item, int position = kAtEnd) const {
    return send(Method::add, item, named(Attr::index, position));
  }

  /// Adds an object that nobody else holds, and deletes it when that fails.
  Status adopt(T item, int position = kAtEnd) const {
    const Status status = add(item, position);
    if (failed(status)) ignore(item.destroy());
    return status;
  }

  Result<T> item_at(int position) const { return ask<T>(Method::item_at, position, answer); }

  /// Below 1 when the item is not in the list.
  Result<int> index_of(T item) const { return ask<int>(Method::index_of, item, answer); }

  Status replace_at(int position, T item) const { return send(Method::replace_at, position, item); }
  Status remove_item(T item) const { return send(Method::remove_item, item); }
  Status remove_at(int position, int how_many = 1) const {
    return send(Method::remove_at, position, named(Attr::how_many, how_many));
  }
  Status remove_all() const { return send(Method::remove_all); }

  /// Sends a method to every item, until one fails. All sends share the one set of items.
  template <class... A>
  Status apply(Method method, const A&... arguments) const {
    return send(Method::apply, named(Attr::method, method), arguments...);
  }

  /// `apply` with the arguments that are declared for the method on the items' class.
  template <class... D, class... A>
  Status apply_args(Method method, Arguments<D...> declared, const A&... arguments) const {
    const auto apply_them = [&](const auto&... items) { return apply(method, items...); };
    return detail::send_declared(apply_them, declared, arguments...);
  }

  /// Deletes every item and empties the list.
  Status delete_items() const {
    TRY(apply(Method::delete_));
    return remove_all();
  }

  /// A new list with the same items.
  Result<Collection> copy() const { return ask<Collection>(Method::copy, answer); }

  Result<Owned<Iterator<T>>> new_iterator() const {
    return Owned{TRY(ask<Iterator<T>>(Method::new_iterator, answer))};
  }

  /// The items as they stand now, for work that looks ahead or back.
  Result<std::vector<T>> items() const {
    std::vector<T> all(TRY(num_items()));
    int position = 0;
    for (T& item : all) item = TRY(item_at(++position));
    return all;
  }
};

/// Calls `visit` for every item in order, until it answers a negative status.
template <class T, class Visit>
Status for_each(const Collection<T>& list, Visit visit) {
  const auto iterator = TRY(list.new_iterator());
  while (!TRY(iterator.at_end())) {
    TRY(visit(TRY(iterator.current())));
    TRY(iterator.next());
  }
  return Status::ok;
}

/// The first item for which `matches` answers true (or a Result that holds true), else an empty
/// one.
template <class T, class Matches>
Result<T> find_if(const Collection<T>& list, Matches matches) {
  const auto iterator = TRY(list.new_iterator());
  while (!TRY(iterator.at_end())) {
    const T item = TRY(iterator.current());
    if (TRY(Result<bool>{matches(item)})) return item;
    TRY(iterator.next());
  }
  return T{};
}

/// The arguments of `add` and `replace_at` on a map: the key, an item of any type, and its value.
inline constexpr Arguments<Item, std::int64_t> kKeyAndValue{};

/// A host map from pointers to integers, walked in the order in which the keys were added.
template <class Key>
class AssociativeArray : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Collection", "AssociativeArray"};

  class Walk : public Iterator<Key> {
   public:
    using Iterator<Key>::Iterator;
    VYX_READS(Key, key)
    VYX_READS(int, value)
  };

  Status add(Key key, int value) const {
    return send_args(Method::add, kKeyAndValue, to_item(key), value);
  }
  Status replace(Key key, int value) const {
    return send_args(Method::replace_at, kKeyAndValue, to_item(key), value);
  }
  Result<Owned<Walk>> new_iterator() const {
    return Owned{TRY(ask<Walk>(Method::new_iterator, answer))};
  }
};

}  // namespace vyx
