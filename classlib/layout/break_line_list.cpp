// REP2.SUBTOTALLIST: a report's break lines, their order, their owners and their paging state.
#include "hostif/model/break_line_list.h"

#include "classlib/builders.h"
#include "classlib/frame/list_support.h"
#include "hostif/services/supervisor.h"
#include "hostif/services/window_module.h"

namespace vyx::classlib {
namespace {

using ListCall = Call<NoData>;

// The class has no data of its own, so the methods reach the lines through the object that the
// call was sent to.
BreakLineList lines_of(const ListCall& call) { return call.object.as<BreakLineList>(); }

// Finding and making.

Definition column_under_cursor() {
  // The answer is empty when the report is not in windows or when no report window is found.
  Window* report = report_block().in_windows ? window_module::repwpk(WindowId::report) : nullptr;
  return report ? window_module::repwgdf(report) : Definition{};
}

Location location_of(WindowId window) {
  const bool before = window == WindowId::break_before || window == WindowId::compute_before;
  return before ? Location::before : Location::after;
}

Result<BreakLine> find_subtotal(BreakLineList lines, Definition column, Location location) {
  return find_if(lines, [&](BreakLine line) {
    // A line on a variable has the report level's id number too until it is validated.
    return line.is_owned_by(column, location) &&
           (column || (line.matches_idnum(kReportLevel) && line.is_rbreak()));
  });
}

Result<BreakLine> make_subtotal(BreakLineList lines, Definition column, Location location) {
  // The list gets the line before release gives it up, so a step that fails up to that point
  // destroys the line.
  Owned line{TRY(BreakLine::make(lines.manager(), location, column))};
  if (column) {
    TRY(line.set_name(TRY(column.name())));
    TRY(line.set_colour(TRY(column.colour())));
  }
  TRY(lines.add(line));
  return line.release();
}

Status get_subtotal(ListCall call) {
  const Args options = call.from(1);
  auto location = options.named(Attr::location, Location::unset);
  auto column = options.named<Definition>(Attr::owner);
  // A window overrules a given location, but the column under the cursor is used only when no
  // owner was given.
  if (const auto window = options.named<WindowId>(Attr::window_id); window > WindowId::none) {
    if (!column) column = column_under_cursor();
    location = location_of(window);
  }
  const BreakLine found = TRY(find_subtotal(lines_of(call), column, location));
  TRY(call.answer(0, found ? found : TRY(make_subtotal(lines_of(call), column, location))));
  return options.answer(Attr::created, !found);
}

Status copy(ListCall call) {
  const auto copies = TRY(call.object.class_of().make<BreakLineList>());
  // A copy that fails half way destroys the new list together with the lines it already holds. It
  // is dismissed only when all lines are in.
  Finally discard{[&] { ignore(copies.destroy_with_items()); }};
  TRY(for_each(lines_of(call), [&](BreakLine line) {
    return copies.adopt(TRY(line.copy(call.at<0>(BreakLineList::kCopy))));
  }));
  discard.dismiss();
  return call.answer(1, copies);
}

Status replace_or_add(ListCall call) {
  const BreakLineList lines = lines_of(call);
  const auto line = call.at<0>(BreakLineList::kLine);
  const BreakLine match = TRY(find_if(lines, [&](BreakLine old) { return old.is_a_match(line); }));
  if (!match) return lines.add(line);
  TRY(lines.replace_at(TRY(lines.index_of(match)), line));
  // The given line has taken the old one's place in the order, so the old one can go. When both
  // are the same object, destroying it would leave the list with a dead line.
  return match == line ? Status::ok : match.destroy();
}

Status consolidate(ListCall call) {
  return for_each(call.at<0>(BreakLineList::kConsolidate),
                  [&](BreakLine line) { return lines_of(call).replace_or_add(line); });
}

Status delete_subtotal(ListCall call) {
  const auto line = call.at<0>(BreakLineList::kLine);
  // The result is ignored so that a line that is not in the list is destroyed all the same.
  ignore(lines_of(call).remove_item(line));
  return line.destroy();
}

// Order and owners.

/// Sorts by falling id number, and within one by rising location.
Result<std::pair<int, Location>> rank(BreakLine line) {
  // The id number is negated so that a plain less-than puts higher numbers first: 4 and 2 rank as
  // -4 and -2. On a tie the location decides.
  return std::pair{-TRY(line.id_number()), TRY(line.location())};
}

Status insert_in_order(ListCall call) {
  const BreakLineList lines = lines_of(call);
  const auto line = call.at<0>(BreakLineList::kLine);
  const auto own_rank = TRY(rank(line));
  const int count = TRY(lines.num_items());
  // The list must already be in order. The scan passes only lines of strictly lower rank, so a new
  // line goes before its equals: with ids 5, 3 and 1 at one location, another 3 stops at position
  // 2. A line that ranks last gets position count + 1.
  int position = 1;
  while (position <= count && TRY(rank(TRY(lines.item_at(position)))) < own_rank) ++position;
  return lines.add(line, position);
}

Status validate_names(ListCall call) {
  constexpr int kReported = 3;
  const BreakLineList lines = lines_of(call);
  const auto [data_set, variables, others] = call.positional(BreakLineList::kValidateNames);
  TRY(call.answer(kReported, false));

  // Validation can change an id number and with it the line's place. The list is therefore emptied
  // and built up again through insert_in_order, which finds the part built so far in order.
  const std::vector<BreakLine> all = TRY(lines.items());
  TRY(lines.remove_all());
  auto line = all.begin();
  // When a step fails, the line in hand and those after it are added back without sorting, so that
  // they do not drop out of the report. After a full loop the iterator stands at the end and
  // nothing is left to add.
  const Finally put_back_the_rest{[&] {
    for (; line != all.end(); ++line) ignore(lines.add(*line));
  }};
  for (; line != all.end(); ++line) {
    if (!line->is_break()) {
      TRY(line->set_id_number(kReportLevel));
    } else if (TRY(line->validate_name(data_set, variables, others))) {
      TRY(call.answer(kReported, true));
    }
    TRY(lines.insert_in_order(*line));
  }
  return Status::ok;
}

Status set_owner(BreakLineList lines, BreakLine line, DefinitionList columns) {
  const Result<Definition> found = columns.find_by_name(TRY(line.name()));
  // A name that is not among these columns is no error: the line stays and its owner is unchanged.
  if (found.status == Status::not_found) return Status::ok;
  const Definition column = TRY(found);

  const Usage usage = TRY(column.usage());
  // Only a group column is asked for its checked usage. An order column, or a group column that is
  // not across, becomes the owner; with any other usage a message is logged and the line is
  // removed and destroyed.
  const bool across = usage == Usage::group && TRY(column.checked_usage()) == Usage::across;
  if (usage == Usage::order || (usage == Usage::group && !across)) return line.set_owner(column);
  log_message(across ? Msg::break_on_across : Msg::break_needs_class);
  return lines.delete_subtotal(line);
}

Status set_owners(ListCall call) {
  return for_each(lines_of(call), [&](BreakLine line) {
    return set_owner(lines_of(call), line,
                     call.at<0>(BreakLineList::kSetOwners).as<DefinitionList>());
  });
}

Status update_owner(ListCall call) {
  const auto [old_column, new_column] = call.positional(BreakLineList::kUpdateOwner);
  const auto owned =
      TRY(lines_of(call).select_args(Method::is_owned_by, BreakLine::kIsOwnedBy, old_column));
  TRY(owned.apply(Method::set, named(Attr::owner, new_column)));
  return TRY(owned.num_items()) > 0 ? Status::ok : Status::nothing_found;
}

// Paging and compiling.

/// The break lines that take part in a run.
Result<std::vector<BreakLine>> usable_lines(BreakLineList lines) {
  std::vector<BreakLine> usable = TRY(lines.items());
  std::erase_if(usable, [](BreakLine line) { return line.matches_idnum(kUnusableName); });
  return usable;
}

Status save_state(ListCall call) {
  std::vector<SavedBreakState::Entry> entries;
  for (const BreakLine line : TRY(usable_lines(lines_of(call)))) {
    entries.push_back({TRY(line.summary_done()), TRY(line.compute_done())});
  }
  // The lines are asked before the block is made, so a line that fails leaves no block behind.
  SavedBreakState* state = TRY(SavedBreakState::make(call.pool(), std::ssize(entries)));
  std::ranges::copy(entries, state->entries().begin());
  return call.answer(0, state);
}

Status restore_state(ListCall call) {
  const std::vector<BreakLine> lines = TRY(usable_lines(lines_of(call)));
  const auto entries = call.at<0>(BreakLineList::kRestoreState)->entries();
  // Entries are matched by position alone, so the usable lines and their order must be the same as
  // in save_state. If the counts differ, the surplus is left alone: with 3 lines and 2 entries,
  // the first 2 lines are set.
  for (std::size_t index = 0; index < std::min(lines.size(), entries.size()); ++index) {
    TRY(lines[index].set_summary_done(entries[index].summary_done));
    TRY(lines[index].set_compute_done(entries[index].compute_done));
  }
  return Status::ok;
}

Status compile(ListCall call) {
  const auto [log, compiler] = call.positional(BreakLineList::kCompile);
  const Args options = call.from(2);
  const auto with_code = TRY(lines_of(call).select_from(Method::has_code));
  int level = 0;
  // The status is held back and not returned at once, so that the error level reaches the caller
  // even when compiling fails.
  const Status status =
      with_code.apply_args(Method::compile, BreakLine::kCompile, log, compiler,
                           named(Attr::compile_mode, options.named<int>(Attr::compile_mode)),
                           named(Attr::edited_break, options.named<Object>(Attr::edited_break)),
                           named(Attr::error, out(level)));
  TRY(options.answer(Attr::error, level));
  return status;
}

// Stored reports.

Result<int> owner_position(BreakLine line, Collection<Object> columns) {
  const int id_number = TRY(line.id_number());
  // index_of counts from 1 and the stored position from 0, so the third column is stored as 2. An
  // owner that is not in the list gives -1, and a negative id number is stored as it is; loading
  // takes both to mean no owner.
  return id_number < 0 ? id_number : std::max(TRY(columns.index_of(TRY(line.owner()))), 0) - 1;
}

Status store(ListCall call) {
  const auto [columns, member] = call.positional(BreakLineList::kStore);
  const std::vector<BreakLine> lines = TRY(lines_of(call).items());
  // The loop must go by reference, because the last line is recognised by its address. With a copy
  // the test would fail for the last line too, and its record would announce another.
  for (const BreakLine& line : lines) {
    TRY(line.store(TRY(owner_position(line, columns)), &line != &lines.back(), member));
  }
  return Status::ok;
}

Status load(ListCall call) {
  const auto [loader, generation, columns, member] = call.positional(BreakLineList::kLoad);
  const Class break_lines = TRY(call.object.manager().find_class(BreakLine::kClass));
  // The body runs at least once, so the member must hold a break line at this point, although
  // store writes nothing for an empty list. The loop ends with the line whose record announces no
  // other.
  for (bool last = false; !last;) {
    const auto line = TRY(
        break_lines.ask_args<BreakLine>(loader, BreakLine::kLoad, generation, columns, member,
                                        named(Attr::last, out(last)), named(Attr::result, answer)));
    TRY(lines_of(call).adopt(line));
  }
  return Status::ok;
}

// clang-format off
constexpr auto kBreakLineList = describe<NoData>(
    "SUBTOTALLIST", "REP2.LIST",
    methods(
        method<get_subtotal>(Method::get_subtotal),
        method<copy>(Method::copy),
        method<load>(Method::load),
        method<store>(Method::store),
        method<validate_names>(Method::validate_names),
        method<insert_in_order>(Method::insert_in_order),
        method<consolidate>(Method::consolidate),
        method<replace_or_add>(Method::replace_or_add),
        method<set_owners>(Method::set_owners),
        method<update_owner>(Method::update_owner),
        method<save_state>(Method::save_state),
        method<restore_state>(Method::restore_state),
        method<delete_subtotal>(Method::delete_subtotal),
        method<compile>(Method::compile),
        method<delete_list<NoData>>(Method::delete_)));
// clang-format on

}  // namespace

Status repsblst(ClassRequest* request) { return build_class(request, kBreakLineList); }

}  // namespace vyx::classlib
