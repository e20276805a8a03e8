// Ties the stacks to the main module's cross-node records.
#include "classlib/layout/stack_list/stack_list.h"

namespace vyx::classlib::stack_list {
namespace {

// Links stacks to cross-node records in both directions: stacks are given a record's index,
// records are marked for loading, and a display column collects what it needs from the records of
// a run of stacks. For that last job get_displayvar_node starts search, which finds a record for
// each stack and passes it to consider, which folds it into one DisplayNode.
void consider(CrossNode& record, const DisplaySearch& in, std::int64_t& first_width,
              DisplayNode& found) {
  if (in.check && in.check->on && record.suppressed) {
    found.suppressed = true;
    return;
  }
  // The comparison is strict, so among records of equal width the one met first stays.
  if (record.first_width > first_width) {
    first_width = record.first_width;
    found.widest = &record;
  }
  if (record.second_width > found.second_width) {
    found.second_width = record.second_width;
    found.widest = &record;
  }
  // Markers are numbered from 1: marker 3 reads markers[2]. A later match replaces an earlier one.
  if (record.markers && record.markers[in.marker - 1] == 1) {
    found.marked = &record;
    found.found_marked = true;
  }
}

Status search(StackList stacks, const DisplaySearch& in, DisplayNode& found) {
  // Both widths start from the column's own record, so only a wider record can displace what the
  // caller passed in.
  std::int64_t first_width = in.own->first_width;
  found.second_width = in.own->second_width;
  CrossNode* record = nullptr;
  for (int n = 0; n < in.stack_count; ++n) {
    const int index = TRY(TRY(stacks.item_at(in.first_stack + n)).cross_index());
    if (in.from_holder) {
      record = in.holder && in.holder->node ? in.holder->node->next : nullptr;
    } else if (index != in.own->index) {
      record = in.cross_nodes->after(index);
    }
    if (record) consider(*record, in, first_width, found);
  }
  return Status::ok;
}

}  // namespace

Status set_loadmatching(Call<Data> call) {
  auto [record, limit] = call.positional(StackList::kSetLoadmatching);
  const int count = TRY(stacks_of(call).num_items());
  for (int position = 1; record && position <= count; ++position) {
    record->load_mark = true;
    // Leaves before the look-ahead below would ask for a stack past the last one.
    if (position == count) break;
    if (TRY(TRY(stacks_of(call).item_at(position + 1)).load_group()) > limit) record = record->next;
  }
  return Status::ok;
}

Status set_to_displayvar_crossnode(Call<Data> call) {
  const StackList stacks = stacks_of(call);
  auto [position, count, record, records] = call.positional(StackList::kSetToDisplayvarCrossnode);
  // Leaves position on the stack after the run: from position 3 with count 2, stacks 3 and 4 are
  // set and position ends at 5.
  for (; count > 0; --count) TRY(TRY(stacks.item_at(position++)).set_cross_index(record->index));

  if (!record->pending || position > TRY(stacks.num_items())) return Status::ok;
  return call.answer(4, records->after(TRY(TRY(stacks.item_at(position)).cross_index()) - 1));
}

Status get_displayvar_node(Call<Data> call) {
  const StackList stacks = stacks_of(call);
  const auto in =
      std::make_from_tuple<DisplaySearch>(call.positional(StackList::kGetDisplayvarNode));

  const Args results = call.from(8);
  DisplayNode found{results.undeclared_at<CrossNode*>(0), results.undeclared_at<CountFlag>(1)};
  if (failed(search(stacks, in, found))) return Status::ok;  // the results stay as they came
  TRY(results.answer(0, found.widest));
  TRY(results.answer(1, found.suppressed));
  TRY(results.answer(2, found.second_width));
  TRY(results.answer(3, found.marked));
  return results.answer(4, found.found_marked);
}

}  // namespace vyx::classlib::stack_list
