// The host's lists, their iterators and associative arrays.
#include "hostif/collections.h"

#include <algorithm>

#include "host/kernel/services.h"
#include "host/objects/object_system.h"

namespace vyx::host {
namespace {

struct IteratorData;

/// An object, a pointer or the list's own copy of a text. An associative array adds a value.
struct Entry {
  Item item;
  std::int64_t value;
};

/// The entries stand in the middle of their block, so that adding at either end takes no shift.
struct ListData {
  Entry* entries;
  int count;
  int capacity;             // of the block
  IteratorData* iterators;  // those attached, which follow every insertion and removal
  int front;                // the free entries of the block before the first

  Entry* block() const { return entries ? entries - front : nullptr; }

  std::span<Entry> all() const { return {entries, static_cast<std::size_t>(count)}; }
  bool has(std::int64_t position) const { return position >= 1 && position <= count; }
};

struct IteratorData {
  ListData* list;
  IteratorData* next;
  int index;         // from 0
  bool moved_along;  // its item was removed, so it already stands on the next one

  const Entry* current() const {
    return list && index < list->count ? &list->entries[index] : nullptr;
  }
};

/// The instance record of COLLECTION.LIST, which is the first in any list.
ListData& list_data(Object list) {
  const ClassRecord* record = list.raw()->record;
  while (record->parent->parent) record = record->parent;
  return instance_data<ListData>(list.raw(), *record);
}

Result<Item> own_copy(Pool& pool, Item item) {
  item.number = Attr::none;
  if (item.type != Type::text) return item;
  const auto text = from_item<std::string_view>(item);
  item.data = TRY(pool.make<char>(text.size()));
  text.copy(static_cast<char*>(item.data), text.size());
  return item;
}

void release(Pool& pool, const Item& item) {
  if (item.type != Type::text) return;
  auto* text = static_cast<char*>(item.data);
  pool.free(text, item.count);
}

/// Makes room before the first entry, or after the last. A new block leaves as much at both ends.
Status make_room(Pool& pool, ListData& list, bool before) {
  if (before ? list.front > 0 : list.front + list.count < list.capacity) return Status::ok;
  const int capacity = std::max(8, 2 * list.count);
  Entry* entries = TRY(pool.make<Entry>(capacity));
  const int front = (capacity - list.count) / 2;
  std::ranges::copy(list.all(), entries + front);
  Entry* old = list.block();
  pool.free(old, list.capacity);
  list.entries = entries + front;
  list.front = front;
  list.capacity = capacity;
  return Status::ok;
}

Status insert(Pool& pool, ListData& list, int index, Entry entry) {
  const bool first = index == 0;
  TRY(make_room(pool, list, first));
  entry.item = TRY(own_copy(pool, entry.item));
  for (IteratorData* walk = list.iterators; walk; walk = walk->next) {
    if (walk->index >= index && walk->index < list.count) ++walk->index;
  }
  ++list.count;
  if (first) {
    --list.entries;
    --list.front;
  } else {
    std::shift_right(list.all().begin() + index, list.all().end(), 1);
  }
  list.entries[index] = entry;
  return Status::ok;
}

void erase(Pool& pool, ListData& list, int index, int how_many) {
  for (const Entry& entry : list.all().subspan(index, how_many)) release(pool, entry.item);
  std::shift_left(list.all().begin() + index, list.all().end(), how_many);
  list.count -= how_many;
  for (IteratorData* walk = list.iterators; walk; walk = walk->next) {
    if (walk->index < index) continue;
    if (walk->index < index + how_many) walk->moved_along = true;
    walk->index = std::max(index, walk->index - how_many);
  }
}

/// The position of the first entry that is the given item, or 0.
int position_of(const ListData& list, const Item& item) {
  const auto found = std::ranges::find_if(list.all(), [&](const Entry& entry) {
    return item.type == Type::text
               ? from_item<std::string_view>(entry.item) == from_item<std::string_view>(item)
               : entry.item.pointer == item.pointer;
  });
  return found == list.all().end() ? 0 : static_cast<int>(found - list.all().begin()) + 1;
}

namespace list {

Status add(Call<ListData> call) {
  const int position = call.from(1).named(Attr::index, kAtEnd);
  const int index = position == kAtEnd ? call.self.count : position - 1;
  if (index < 0 || index > call.self.count) return Status::index_out_of_range;
  return insert(call.pool(), call.self, index, {call.undeclared_at<Item>(0)});
}

Status index_of(Call<ListData> call) {
  return call.answer(1, position_of(call.self, call.undeclared_at<Item>(0)));
}

Status item_at(Call<ListData> call) {
  const int position = call.undeclared_at<int>(0);
  if (!call.self.has(position)) return Status::index_out_of_range;
  return call.answer(1, call.self.entries[position - 1].item);
}

Status replace_at(Call<ListData> call) {
  const int position = call.undeclared_at<int>(0);
  if (!call.self.has(position)) return Status::index_out_of_range;
  const Item item = TRY(own_copy(call.pool(), call.undeclared_at<Item>(1)));
  release(call.pool(), std::exchange(call.self.entries[position - 1].item, item));
  return Status::ok;
}

Status remove_item(Call<ListData> call) {
  const int position = position_of(call.self, call.undeclared_at<Item>(0));
  if (!position) return Status::not_found;
  erase(call.pool(), call.self, position - 1, 1);
  return Status::ok;
}

Status remove_at(Call<ListData> call) {
  const int position = call.undeclared_at<int>(0);
  const int how_many = call.from(1).named(Attr::how_many, 1);
  if (!call.self.has(position) || how_many < 0) return Status::index_out_of_range;
  if (how_many > call.self.count - position + 1) return Status::too_few_items;
  erase(call.pool(), call.self, position - 1, how_many);
  return Status::ok;
}

Status remove_all(Call<ListData> call) {
  erase(call.pool(), call.self, 0, call.self.count);
  return Status::ok;
}

Status apply(Call<ListData> call) {
  const auto work = call.undeclared_at<Item>(0);
  const Args arguments = call.from(1);
  for (int index = 0; index < call.self.count; ++index) {
    const Item item = call.self.entries[index].item;
    TRY(work.number == Attr::routine
            ? from_item<ApplyRoutine*>(work)(item, arguments)
            : from_item<Object>(item).forward(from_item<Method>(work), arguments));
  }
  return Status::ok;
}

/// A list of the receiver's class with the same items.
Status copy(Call<ListData> call) {
  Owned copied{TRY(call.object.class_of().make<Object>())};
  ListData& target = call.data_of(copied);
  for (const Entry& entry : call.self.all())
    TRY(insert(copied.pool(), target, target.count, entry));
  return call.answer(0, copied.release());
}

/// The class data block: the class of the iterators, once it has been looked up.
struct ClassData {
  Class iterators;
};

Status new_iterator(Call<ListData> call) {
  Class& iterators = call.class_data<ClassData>().iterators;
  if (!iterators) iterators = TRY(call.object.manager().find_class({"Collection", "ListIterator"}));
  const auto iterator = TRY(iterators.make<Object>(named(Attr::pool, &call.pool())));
  TRY(iterator.send(Method::attach, call.object));
  return call.answer(0, iterator);
}

/// A subclass streams the items, which only it knows how to; the list itself adds nothing.
Status stream_nothing(Call<ListData>) { return Status::ok; }

Status num_items(Call<ListData> call) {
  if (call.setting()) return Status::no_such_attribute;
  return call.answer(0, call.self.count, Attr::num_items);
}

Status destroy(Call<ListData> call) {
  erase(call.pool(), call.self, 0, call.self.count);
  for (IteratorData* walk = call.self.iterators; walk; walk = walk->next) walk->list = nullptr;
  Entry* block = call.self.block();
  call.pool().free(block, call.self.capacity);
  call.self.entries = nullptr;
  return call.call_parent();
}

constexpr auto kClass = describe<ListData, ClassData>(
    "LIST", "BASE.OBJECT",
    methods(method<add>(Method::add), method<index_of>(Method::index_of),
            method<copy>(Method::copy), method<apply>(Method::apply),
            method<item_at>(Method::item_at), method<new_iterator>(Method::new_iterator),
            method<remove_item>(Method::remove_item), method<remove_all>(Method::remove_all),
            method<replace_at>(Method::replace_at), method<remove_at>(Method::remove_at),
            method<stream_nothing>(Method::persist_yourself),
            method<stream_nothing>(Method::restore_yourself), method<destroy>(Method::delete_)),
    handlers(handler<num_items>(Attr::num_items)));

}  // namespace list

namespace iterator {

void detach(IteratorData& walk) {
  if (!walk.list) return;
  IteratorData** link = &walk.list->iterators;
  while (*link != &walk) link = &(*link)->next;
  *link = walk.next;
}

Status attach(Call<IteratorData> call) {
  detach(call.self);
  ListData& list = list_data(call.undeclared_at<Object>(0));
  call.self = {&list, std::exchange(list.iterators, &call.self)};
  return Status::ok;
}

Status next(Call<IteratorData> call) {
  IteratorData& walk = call.self;
  if (!std::exchange(walk.moved_along, false) && walk.current()) ++walk.index;
  return walk.current() ? Status::ok : Status::after_last;
}

Status position(Call<IteratorData> call) {
  IteratorData& walk = call.self;
  const bool to_first = call.selector == Method::first;
  const int position = to_first ? 1 : call.undeclared_at<int>(0);
  if (!to_first && !(walk.list && walk.list->has(position))) return Status::index_out_of_range;
  walk.index = position - 1;
  walk.moved_along = false;
  return Status::ok;
}

Status read(Call<IteratorData> call) {
  if (call.setting()) return Status::no_such_attribute;
  const Attr attribute = call.undeclared_at<Item>(0).number;
  const Entry* entry = call.self.current();
  if (attribute == Attr::at_end) return call.answer(0, !entry, attribute);
  if (!entry) return Status::index_out_of_range;
  if (attribute == Attr::value) return call.answer(0, static_cast<int>(entry->value), attribute);
  return call.answer(0, entry->item, attribute);
}

Status destroy(Call<IteratorData> call) {
  detach(call.self);
  return call.call_parent();
}

constexpr auto kClass = describe<IteratorData>(
    "LISTITERATOR", "BASE.OBJECT",
    methods(method<attach>(Method::attach), method<next>(Method::next),
            method<position>(Method::first), method<position>(Method::position),
            method<destroy>(Method::delete_)),
    handlers(handler<read>(Attr::current), handler<read>(Attr::key), handler<read>(Attr::value),
             handler<read>(Attr::at_end)));

}  // namespace iterator

namespace associative_array {

Status put(Call<NoData> call) {
  ListData& list = list_data(call.object);
  const auto [key, value] = call.positional(kKeyAndValue);
  if (const int position = position_of(list, key)) {
    list.entries[position - 1].value = value;
    return Status::ok;
  }
  if (call.selector == Method::replace_at) return Status::not_found;
  return insert(call.pool(), list, list.count, {key, value});
}

constexpr auto kClass =
    describe<NoData>("ASSOCIATIVEARRAY", "COLLECTION.LIST",
                     methods(method<put>(Method::add), method<put>(Method::replace_at)));

}  // namespace associative_array
}  // namespace

void install_collections(Session&) {
  define_class("COLLECTION", list::kClass);
  define_class("COLLECTION", iterator::kClass);
  define_class("COLLECTION", associative_array::kClass);
}

}  // namespace vyx::host
