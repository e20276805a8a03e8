// Handles of REP2.LIST, on which every list of the report model stands, and its reverse iterator.
#pragma once

#include "hostif/collections.h"

namespace vyx {

/// Walks a list from its last item to its first.
template <class T>
class ReverseIterator : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Listiterator"};

  VYX_READS(T, current)
  VYX_READS(bool, at_start)

  /// Answers `before_first` when it leaves the first item.
  Status prev() const { return send(Method::prev); }
};

/// A list that remembers the position of the item last added, found or fetched. A `test` is a
/// predicate that is sent to each item with the further arguments.
template <class T>
class List : public Collection<T> {
 public:
  using Collection<T>::Collection;
  static constexpr ClassName kClass{"Rep2", "List"};

  /// The remembered position; -1 when there is none.
  VYX_ATTRIBUTE(int, current)

  /// The first item that passes the test, or a null handle with the status `nothing_found`.
  template <class... A>
  Result<T> search(Method test, const A&... arguments) const {
    return this->template ask<T>(Method::search, test, answer, arguments...);
  }

  /// `search` with the arguments that are declared for the test on the items' class.
  template <class... D, class... A>
  Result<T> search_args(Method test, Arguments<D...> declared, const A&... arguments) const {
    Result<T> found = Status::ok;
    const auto search_them = [&](const auto&... items) {
      found = search(test, items...);
      return found.status;
    };
    ignore(detail::send_declared(search_them, declared, arguments...));
    return found;
  }

  /// As `search`, beginning at a position.
  template <class... A>
  Result<T> search_from(int position, Method test, const A&... arguments) const {
    return search(test, named(Attr::index, position), arguments...);
  }

  /// A new list of the same class that shares the items that pass the test.
  template <class... A>
  Result<Owned<List>> select_from(Method test, const A&... arguments) const {
    return Owned{TRY(this->template ask<List>(Method::select_from, test, answer, arguments...))};
  }

  /// `select_from` with the arguments that are declared for the test on the items' class.
  template <class... D, class... A>
  Result<Owned<List>> select_args(Method test, Arguments<D...> declared,
                                  const A&... arguments) const {
    Result<Owned<List>> selected = Status::ok;
    const auto select_them = [&](const auto&... items) {
      selected = select_from(test, items...);
      return selected.status;
    };
    ignore(detail::send_declared(select_them, declared, arguments...));
    return selected;
  }

  /// A new list of the same class that shares the items that fail the test.
  template <class... A>
  Result<Owned<List>> reject(Method test, const A&... arguments) const {
    return Owned{TRY(this->template ask<List>(Method::reject, test, answer, arguments...))};
  }

  template <class... A>
  Result<int> count(Method test, const A&... arguments) const {
    return this->template ask<int>(Method::count, test, answer, arguments...);
  }

  /// The item at the remembered position.
  Result<T> fetch() const { return this->template ask<T>(Method::fetch, answer); }

  /// The item at a position, which counts from the end when it is negative.
  Result<T> fetch(int position) const {
    return this->template ask<T>(Method::fetch, answer, named(Attr::index, position));
  }

  /// Takes items out at the remembered position.
  Status unlist(int how_many = 1) const {
    return this->send(Method::unlist, named(Attr::how_many, how_many));
  }

  Result<Owned<ReverseIterator<T>>> new_reverse_iterator() const {
    return Owned{TRY(this->template ask<ReverseIterator<T>>(Method::new_reverse_iterator, answer))};
  }

  /// Deletes the list together with its items.
  Status destroy_with_items() const { return this->destroy(named(Attr::delete_items, true)); }
};

}  // namespace vyx
