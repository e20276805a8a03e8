// The shape of the COLUMN statement: placing columns, bracketing ranges and taking columns out.
// An item that is not marked "beside" is stacked below the item or bracket group before it.
#include "classlib/model/definition_list/definition_list.h"
#include "hostif/services/main_module.h"

namespace vyx::classlib::definition_list {
namespace {

constexpr int kNoPosition = -1;

/// How an item changes the depth of brackets.
int nesting(Definition item) { return item.is_left_bracket() ? 1 : -int{item.is_right_bracket()}; }

Result<int> position_of(DefinitionList columns, Definition item) {
  const int position = TRY(columns.index_of(item));
  if (position < 1) return Status::not_found;
  return position;
}

/// The position after the stack that an item heads; a left bracket stands for its whole group.
Result<int> end_of_stack(DefinitionList columns, int position) {
  const int count = TRY(columns.num_items());
  int depth = TRY(columns.item_at(position)).is_left_bracket();
  while (++position <= count) {
    const Definition item = TRY(columns.item_at(position));
    if (depth == 0 && (TRY(item.mark()) == Mark::beside || item.is_right_bracket())) break;
    depth += nesting(item);
  }
  return position;
}

/// Walks on from a position until `open` brackets are closed, or to the last item.
Result<int> close_brackets(DefinitionList columns, int position, int open) {
  const int count = TRY(columns.num_items());
  while (open > 0 && position < count) open += nesting(TRY(columns.item_at(++position)));
  return position;
}

/// Walks back from a position to the left bracket of the group around it, or to the first item.
Result<int> opening_bracket(DefinitionList columns, int position) {
  for (int depth = -1; depth < 0 && position > 1;)
    depth += nesting(TRY(columns.item_at(--position)));
  return position;
}

/// Whether a left bracket stands before `first` and a right one after `last`. A column past either
/// end of the list is none.
bool is_enclosed(DefinitionList columns, int first, int last) {
  const Definition before = columns.item_at(first - 1).ignore_failure();
  const Definition after = columns.item_at(last + 1).ignore_failure();
  return before && after && before.is_left_bracket() && after.is_right_bracket();
}

/// Puts brackets around the items from `first` up to `end`, the left one with the given mark.
Status enclose(DefinitionList columns, int first, int end, Mark mark) {
  const Definition head = TRY(columns.item_at(first));
  Owned left{TRY(Definition::new_left_bracket(head.class_of()))};
  Owned right{TRY(Definition::new_right_bracket(head.class_of()))};
  TRY(left.set_mark(mark));
  TRY(columns.adopt(left.release(), first));
  TRY(head.set_mark(Mark::beside));
  return columns.adopt(right.release(), end + 1);
}

/// Turns the stack that starts at a position into a group below what comes before it.
Status make_group(DefinitionList columns, int position) {
  return enclose(columns, position, TRY(end_of_stack(columns, position)), Mark::below);
}

Status group_if_stacked(DefinitionList columns, int position) {
  const Mark mark = TRY(TRY(columns.item_at(position)).mark());
  return mark == Mark::beside ? Status::ok : make_group(columns, position);
}

/// Hands a new column over to the list.
Status insert(DefinitionList columns, Owned<Definition>& column, Mark mark, int position) {
  TRY(column.set_mark(mark));
  return columns.adopt(column.release(), position);
}

Status place_below(DefinitionList columns, Owned<Definition>& column, int anchor) {
  TRY(insert(columns, column, Mark::below, anchor + 1));
  TRY(make_group(columns, anchor + 1));
  return columns.set_current(anchor + 1);
}

Status place_above(DefinitionList columns, Owned<Definition>& column, int anchor) {
  TRY(insert(columns, column, TRY(TRY(columns.item_at(anchor)).mark()), anchor));
  TRY(make_group(columns, anchor + 1));
  return columns.set_current(anchor);
}

Status place_left(DefinitionList columns, Owned<Definition>& column, int anchor) {
  TRY(group_if_stacked(columns, anchor));
  return insert(columns, column, Mark::beside, anchor);
}

Status place_right(DefinitionList columns, Owned<Definition>& column, int anchor) {
  if (anchor == kNoPosition) return insert(columns, column, Mark::beside, kAtEnd);
  TRY(group_if_stacked(columns, anchor));
  return insert(columns, column, Mark::beside, TRY(end_of_stack(columns, anchor)));
}

/// Beside the anchor, and above whatever is stacked below it.
Status place_within_stack(DefinitionList columns, Owned<Definition>& column, int anchor) {
  const Definition next = columns.item_at(anchor + 1).ignore_failure();  // none after the last
  if (next && TRY(next.mark()) != Mark::beside) {
    TRY(enclose(columns, anchor, anchor + 1, TRY(TRY(columns.item_at(anchor)).mark())));
    ++anchor;
  }
  return insert(columns, column, Mark::beside, anchor + 1);
}

/// A placement that is not known leaves the column with the caller.
Status place(DefinitionList columns, Owned<Definition>& column, Placement placement, int anchor) {
  switch (placement) {
    case Placement::below: return place_below(columns, column, anchor);
    case Placement::above: return place_above(columns, column, anchor);
    case Placement::left: return place_left(columns, column, anchor);
    case Placement::right: return place_right(columns, column, anchor);
    case Placement::within_stack: return place_within_stack(columns, column, anchor);
    default: return Status::ok;
  }
}

/// The position that the options name, else the remembered one, else none.
Result<int> anchor_position(DefinitionList columns, Args options) {
  const int count = TRY(columns.num_items());
  const Item given = options.named(Attr::index, to_item(kNoPosition));
  if (given.type == Type::object) {
    const int position = TRY(columns.index_of(from_item<Definition>(given)));
    if (position >= 1) return position;
  } else if (const int position = from_item<int>(given); position != kNoPosition) {
    if (position < 1 || position > count) return Status::index_out_of_range;
    return position;
  }
  const int remembered = TRY(columns.current());
  return remembered >= 1 && remembered <= count ? remembered : kNoPosition;
}

Result<Definition> add_bracket(DefinitionList columns, std::string_view name, Placement placement,
                               Definition anchor) {
  return columns.add_new(name, named(Attr::usage, Usage::bracket),
                         named(Attr::placement, placement), named(Attr::index, anchor));
}

/// The brackets that already hold exactly the range, or null bounds.
Result<Bounds> brackets_of(DefinitionList columns, Bounds range) {
  const int first = TRY(position_of(columns, range.left));
  const int last = TRY(position_of(columns, range.right));
  if (range.left.is_left_bracket() && range.right.is_right_bracket() &&
      TRY(close_brackets(columns, first, 1)) == last) {
    return range;
  }
  if (!is_enclosed(columns, first, last)) return Bounds{};
  return Bounds{TRY(columns.item_at(first - 1)), TRY(columns.item_at(last + 1))};
}

Result<Bounds> add_brackets(DefinitionList columns, Bounds range) {
  const Mark mark = TRY(range.left.mark());
  const Definition left = TRY(add_bracket(columns, "(", Placement::left, range.left));
  // The bracket takes over the range's place in its stack; nothing is stacked below a left bracket.
  TRY(left.set_mark(mark));
  TRY(TRY(columns.item_at(TRY(position_of(columns, left)) + 1)).set_mark(Mark::beside));
  return Bounds{left, TRY(add_bracket(columns, ")", Placement::right, range.right))};
}

/// Unlinks the nodes of a column, and answers the first node that is left.
AddedItem* without(AddedItem* first, Definition column) {
  for (AddedItem* node = first; node; node = node->next) {
    if (node->object<Definition>() != column) continue;
    if (node->previous) node->previous->next = node->next;
    if (node->next) node->next->previous = node->previous;
    if (node == first) first = node->next;
  }
  return first;
}

Status delete_at(DefinitionList columns, int position) {
  const Definition item = TRY(columns.item_at(position));
  TRY(columns.remove_at(position));
  return item.destroy();
}

Status delete_break_lines(BreakLineList break_lines, Definition owner) {
  const auto owned =
      TRY(break_lines.select_args(Method::is_owned_by, BreakLine::kIsOwnedBy, owner));
  return for_each(owned, [&](BreakLine line) { return break_lines.delete_subtotal(line); });
}

}  // namespace

Status add_new(ListCall call) {
  const DefinitionList columns = columns_of(call);
  const Args options = call.from(1);
  GlobalReportBlock& block = report_block();
  Placement placement = options.named<Placement>(Attr::placement);
  if (placement == Placement::unset || placement == Placement::after) placement = Placement::right;

  const int anchor = TRY(anchor_position(columns, options));
  if (anchor == kNoPosition && placement != Placement::right) {
    block.logged_error = true;
    log_message(Msg::no_place_for_column);
    return Status::ok;
  }

  const Definition made = TRY(columns.manager().make<Definition>(
      named(Attr::name, call.at<0>(DefinitionList::kAddNew)),
      named(Attr::usage, options.named(Attr::usage, Usage::not_given)),
      named(Attr::spacing, options.named(Attr::new_spacing, block.spacing)),
      named(Attr::colour, options.named(Attr::colour, block.colour))));
  Owned column{made};
  TRY(place(columns, column, placement, anchor));
  column.release();
  return options.answer(Attr::column, made);
}

Status find_bounds(ListCall call) {
  const DefinitionList columns = columns_of(call);
  const auto [last, first] = call.positional(DefinitionList::kFindBounds);
  const int start = TRY(columns.index_of(first));
  int right = TRY(columns.index_of(last));
  if (start < 1 || right < start) {
    set_message_line(Msg::no_range_to_span, TRY(last.name()), TRY(first.name()));
    repmsgb(call.from(4).named<Window*>(Attr::window));
    report_block().message_waiting = true;
    return Status::ok;
  }

  int left = start;
  int open = 0;
  for (int position = start; position < right; ++position) {
    open += nesting(TRY(columns.item_at(position)));
    if (open >= 0) continue;
    left = TRY(opening_bracket(columns, left));
    open = 0;
  }
  if (open > 0) right = TRY(close_brackets(columns, right, open + nesting(last)));
  TRY(call.answer(2, TRY(columns.item_at(left))));
  return call.answer(3, TRY(columns.item_at(right)));
}

Status create_group(ListCall call) {
  const auto range = std::make_from_tuple<Bounds>(call.positional(DefinitionList::kCreateGroup));
  if (!range.left || !range.right) return Status::bad_argument;
  Bounds brackets = TRY(brackets_of(columns_of(call), range));
  if (!brackets.left) brackets = TRY(add_brackets(columns_of(call), range));
  TRY(call.answer(0, brackets.left));
  return call.answer(1, brackets.right);
}

Status prune(ListCall call) {
  const DefinitionList columns = columns_of(call);
  const auto [column, break_lines, chain] = call.positional(DefinitionList::kPrune);
  int position = TRY(position_of(columns, column));
  if (column.is_printable() && TRY(columns.count(Method::is_printable)) == 1) {
    return Status::last_printable;
  }
  TRY(call.answer(2, without(chain, column)));

  while (is_enclosed(columns, position, position)) {
    TRY(delete_at(columns, position + 1));
    TRY(delete_at(columns, --position));
  }
  TRY(columns.remove_at(position));

  // What was stacked below the column takes its place in the row.
  const Definition next = columns.item_at(position).ignore_failure();  // none after the last
  if (next && TRY(column.mark()) == Mark::beside && TRY(next.mark()) == Mark::below) {
    TRY(next.set_mark(Mark::beside));
  }
  if (!break_lines || call.from(3).named<bool>(Attr::keep_break_lines)) return Status::ok;
  return delete_break_lines(break_lines, column);
}

}  // namespace vyx::classlib::definition_list
