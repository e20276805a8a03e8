// REP2.LIST: a host list that remembers a position and can search, filter and count its items.
#include "hostif/model/list.h"

#include "classlib/builders.h"
#include "classlib/frame/list_support.h"
#include "classlib/frame/stream_records.h"
#include "hostif/class_builder.h"

namespace vyx::classlib {
namespace {

constexpr int kNoPosition = -1;
constexpr int kStreamVersion = 1;

// State that each list object carries between calls. Positions count from 1, and add, search,
// fetch and remove_at all move the remembered one, so a call that names no index depends on the
// call before it.
struct ListData {
  Iterator<Object> cached;  // made by the first search
  int remembered = kNoPosition;
};

List<Object> items_of(const Call<ListData>& call) { return call.object.as<List<Object>>(); }

/// A position from 1, given one that counts from the end when it is negative.
Result<int> checked_position(int position, int count) {
  // With five items, -1 becomes 5 and -5 becomes 1, while -6 becomes 0 and is refused like a plain
  // 0. An empty list refuses every position. kNoPosition is -1 too, so a fetch without an index on
  // a list that remembers nothing reads the last item.
  if (position < 0) position += count + 1;
  if (position < 1 || position > count) return Status::index_out_of_range;
  return position;
}

Status make(ClassCall<ListData> call) {
  auto list = TRY(call.construct());
  return call.hand_over(list);
}

Status add(Call<ListData> call) {
  const int position = call.from(1).named(Attr::index, kAtEnd);
  TRY(call.send_parent(Method::add, call.undeclared_at<Object>(0), named(Attr::index, position)));
  // The count is read after the parent has added the item, so it is the new item's own position. A
  // failed add leaves the remembered position alone.
  call.self.remembered = position == kAtEnd ? TRY(items_of(call).num_items()) : position;
  return Status::ok;
}

/// Leaves the cached iterator on the first match from `position` on, and answers its position.
Result<int> find_match(Call<ListData> call, int position, Args test_arguments) {
  Iterator<Object>& walk = call.self.cached;
  if (!walk) walk = TRY(items_of(call).new_iterator()).release();
  // A start past the end, which includes any start in an empty list, is no match, and the iterator
  // is not moved.
  if (position > TRY(items_of(call).num_items())) return kNoPosition;
  TRY(walk.position(position));
  // The position is counted in step with the iterator, so both must advance together.
  for (; !TRY(walk.at_end()); ++position) {
    const Status answer =
        TRY(walk.current()).forward(call.undeclared_at<Method>(0), test_arguments);
    if (answer == Status::ok) return position;
    // A failure ends the search here. Any other status that is not ok means that this item does
    // not match, and the walk goes on.
    TRY(answer);
    TRY(walk.next());
  }
  return kNoPosition;
}

Status search(Call<ListData> call) {
  // A start position stands before the arguments of the test.
  const bool has_start = call.undeclared_at<Item>(2).number == Attr::index;
  // A start below 1 is raised to 1 and does not count from the end as it does in fetch.
  const int start = has_start ? std::max(call.undeclared_at<int>(2), 1) : 1;
  const Result<int> position = find_match(call, start, call.from(has_start ? 3 : 2));
  // A search without a match stores kNoPosition, but a failed one keeps the old position.
  if (!failed(position)) call.self.remembered = *position;
  // This comes before the result is examined, so the caller's start argument is updated even when
  // nothing is found or the test fails.
  if (has_start) TRY(call.answer(2, call.self.remembered, Attr::index));

  if (TRY(position) == kNoPosition) return Status::nothing_found;
  // The type that the caller's argument has on entry picks the answer: the item itself for an
  // object, otherwise its position. The item can be read from the iterator because find_match
  // leaves it on the match.
  if (call.undeclared_at<Item>(1).type != Type::object) return call.answer(1, *position);
  return call.answer(1, TRY(call.self.cached.current()));
}

/// Sends the test to every item and tells `take` how it went. Answers what the last item did.
template <class Take>
Status test_each(Call<ListData> call, Take take) {
  // Stays ok for an empty list, where no item replaces it.
  Status last = Status::ok;
  TRY(for_each(items_of(call), [&](Object item) {
    last = item.forward(call.undeclared_at<Method>(0), call.from(2));
    // A failure goes to the loop without reaching `take`, so it is never mistaken for an item that
    // does not match.
    return failed(last) ? last : take(item, last == Status::ok);
  }));
  return last;
}

/// Serves both `select_from` and `reject`.
Status filter(Call<ListData> call) {
  const bool keep_matches = call.selector == Method::select_from;
  // The result has the same class as this list and stays owned here until it is answered, so a
  // failing test does not leak it.
  Owned kept{TRY(call.object.class_of().make<List<Object>>())};
  const Status last = test_each(call, [&](Object item, bool matches) {
    // If three items answer match, no match, match, select_from keeps the first and third, and
    // reject keeps the second.
    return matches == keep_matches ? kept.add(item) : Status::ok;
  });
  TRY(last);
  TRY(call.answer(1, kept.release()));
  // A last item that does not match gives select_from a status other than ok, even when earlier
  // items were kept.
  return keep_matches ? last : Status::ok;
}

Status count(Call<ListData> call) {
  int matching = 0;
  const Status last = test_each(call, [&](Object, bool matches) {
    matching += matches;
    return Status::ok;
  });
  TRY(last);
  TRY(call.answer(1, matching));
  return last;
}

Status fetch(Call<ListData> call) {
  const int wanted = call.named(Attr::index, call.self.remembered);
  const int position = TRY(checked_position(wanted, TRY(items_of(call).num_items())));
  Object item;
  TRY(call.send_parent(Method::item_at, position, out(item)));
  // Set only once the parent has delivered the item, so a failed fetch does not move the position.
  call.self.remembered = position;
  return call.answer(0, item);
}

Status remove_at(Call<ListData> call) {
  const int count = TRY(items_of(call).num_items());
  const int position = TRY(checked_position(call.undeclared_at<int>(0), count));
  const int how_many = call.from(1).named(Attr::how_many, 1);
  // From position 4 of five items at most two can go, so a request for three is refused before
  // anything is removed.
  if (how_many > count - position + 1) return Status::too_few_items;
  TRY(call.send_parent(Method::remove_at, position, named(Attr::how_many, how_many)));
  // Keeps the position within the shortened list: with five items and 5 remembered, removing two
  // leaves 3. A smaller position keeps its number, even if the items before it are gone.
  call.self.remembered = std::min(call.self.remembered, count - how_many);
  return Status::ok;
}

Status unlist(Call<ListData> call) {
  return items_of(call).remove_at(call.self.remembered, call.named(Attr::how_many, 1));
}

Status remove_all(Call<ListData> call) {
  // An empty list is already done, and the parent is not called.
  return TRY(items_of(call).num_items()) ? call.send_parent(Method::remove_all) : Status::ok;
}

Status new_reverse_iterator(Call<ListData> call) {
  const ClassManager manager = call.object.manager();
  return call.answer(
      0, TRY(manager.make<ReverseIterator<Object>>(named(Attr::collection, call.object))));
}

Status persist(Call<ListData> call) {
  TRY(call.call_parent());
  StreamWriter out{call};
  out.int64(kStreamVersion);
  // The restore method reads these fields in the same order, so the two must change together.
  out.int32(TRY(items_of(call).num_items()), call.self.remembered);
  TRY(for_each(items_of(call), [&](Object item) {
    out.object(item);
    return out.status();
  }));
  return out.status();
}

Status restore(Call<ListData> call) {
  TRY(call.call_parent());
  StreamReader in{call.object, call};
  in.int64();  // every version reads alike
  int count = 0;
  in.int32(count, call.self.remembered);
  // The count comes from the stream, so the loop also stops as soon as reading goes wrong.
  for (; count > 0 && in.good(); --count) {
    Object item;
    in.object(item);
    if (in.check(item ? Status::ok : Status::cannot_restore)) TRY(items_of(call).adopt(item));
  }
  return in.status();
}

Status destroy(Call<ListData> call) {
  // The iterator is no item of the list, so it has to be destroyed separately.
  TRY(call.self.cached.destroy());
  return delete_list(call);
}

constexpr auto kList = describe<ListData>(
    "LIST", "COLLECTION.LIST", class_methods(method<make>(Method::new_)),
    methods(method<add>(Method::add), method<search>(Method::search),
            method<filter>(Method::select_from), method<filter>(Method::reject),
            method<count>(Method::count), method<fetch>(Method::fetch),
            method<unlist>(Method::unlist),
            method<new_reverse_iterator>(Method::new_reverse_iterator),
            method<remove_at>(Method::remove_at), method<remove_all>(Method::remove_all),
            method<persist>(Method::persist_yourself), method<restore>(Method::restore_yourself),
            method<destroy>(Method::delete_)),
    attributes(field(Attr::current, &ListData::remembered)));

}  // namespace

Status replist(ClassRequest* request) { return build_class(request, kList); }

}  // namespace vyx::classlib
