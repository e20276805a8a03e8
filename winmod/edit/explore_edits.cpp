// What the choices in EXPLORE do to the report: the values left unselected in a level's list are
// left out, a checked level's column is contracted, and the class columns follow the levels.
#include <algorithm>

#include "hostif/services/windows.h"
#include "winmod/env/explore_window.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {
namespace {

// Keeps EXPLORE's lists, the report's subsets and the order of its class columns in step. In each
// list entry 1 stands for all values and value n is entry n + 1, while a subset stores the numbers
// of the values left out. Level, list box, check box and subset belong together by index, so
// rotate moves them together. An apply first turns each level's choices into a subset or a
// contraction, then reorders the columns, and last runs the report with a code that tells whether
// values must be fetched anew. The values live in the report's environment pool, and each subset
// owns its own array.
constexpr int kAllValues = 1;  // the first entry of every level

Pool& pool() { return *report_block().environment_pool; }

void select(Control* list, ListAction action, int first, int count = 1) {
  wuxclbx(list, {.action = action, .first = first, .count = count});
}

/// The subset that narrows a column, if one does.
const Subset* subset_of(Definition column) {
  for (const Subset& subset : report_data().subsets) {
    // A subset with a count of zero narrows nothing and is passed over.
    if (subset.column == column && subset.count > 0) return &subset;
  }
  return nullptr;
}

// The count tells the pool how much to free, so it is reset only afterwards. The column stays;
// callers that want an empty subset assign {} as well.
void free_values(Subset& subset) {
  pool().free(subset.values, static_cast<std::size_t>(subset.count));
  subset.count = 0;
}

// Filling the lists from the subsets.

void show_subsets(const ExploreState& state) {
  for (int level = 0; level < state.level_count; ++level) {
    const ExploreLevel& shown = state.levels[level];
    Control* list = state.list_boxes[level];
    if (shown.values == 0 || !list) continue;
    if (const Subset* subset = subset_of(shown.column)) {
      // Everything is selected first, then the first entry and the left-out values are taken away.
      // With 4 values and a subset of {2}, entries 1 to 5 are selected, then 1 and 3 deselected,
      // which leaves values 1, 3 and 4.
      select(list, ListAction::select, 1, shown.values + 1);
      select(list, ListAction::deselect, kAllValues);
      for (std::int64_t value : std::span{subset->values, std::size_t(subset->count)}) {
        select(list, ListAction::deselect, static_cast<int>(value) + 1);
      }
    } else {
      // The count takes in the entry for all values, so no old selection survives.
      select(list, ListAction::deselect, 1, shown.values + 1);
      select(list, ListAction::select, kAllValues);
    }
  }
}

// Rotating the levels.

/// The first level goes last and the others move up, with their lists, choices and subsets.
Status rotate(ExploreState& state) {
  const int count = state.level_count;
  if (count < 2) return Status::ok;
  std::array<std::vector<int>, kLevels> selected;
  std::array<int, kLevels> checked{};
  for (int level = 0; level < count; ++level) {
    // Selections and check marks exist only in the controls, so they are read before the lists are
    // emptied below.
    selected[level] = wuxqlbx(state.list_boxes[level]);
    checked[level] = wuxcsta(state.check_boxes[level]);
  }
  // Levels A, B, C become B, C, A; the three rotations here and the one of the subsets must use
  // the same count.
  std::rotate(state.levels.begin(), state.levels.begin() + 1, state.levels.begin() + count);
  std::rotate(selected.begin(), selected.begin() + 1, selected.begin() + count);
  std::rotate(checked.begin(), checked.begin() + 1, checked.begin() + count);
  Subset* subsets = report_data().subsets;
  // apply_level pairs a level with the subset at the same index, so a subset left in place would
  // narrow another column.
  std::rotate(subsets, subsets + 1, subsets + count);

  for (int level = 0; level < count; ++level) {
    const ExploreLevel& shown = state.levels[level];
    Control* list = state.list_boxes[level];
    const std::vector<std::string> title{shown.title.data()};
    wuxclbx(list, {.action = ListAction::remove});
    wuxclbx(list, {.action = ListAction::insert, .texts = TRY(level_entries(shown))});
    wuxclbx(list, {.action = ListAction::title, .texts = title});
    wuxssta(state.check_boxes[level], checked[level]);
    // A list with nothing selected falls back to all values, except for a checked level, whose
    // column is contracted.
    if (selected[level].empty() && checked[level] != 1) selected[level] = {kAllValues};
    for (const int entry : selected[level]) select(list, ListAction::select, entry);
  }
  return Status::ok;
}

// Applying the choices.

/// The values whose entries are not selected, as value numbers from 1.
std::vector<std::int64_t> excluded_values(const std::vector<int>& selected, int values) {
  std::vector<std::int64_t> excluded;
  for (int value = 1; value <= values; ++value) {
    // The search needs the selected entries in ascending order. With 4 values and entries 2 and 5
    // selected, values 2 and 3 are left out. Entry 1 is never looked for, so it makes no
    // difference here.
    if (!std::ranges::binary_search(selected, value + 1)) excluded.push_back(value);
  }
  return excluded;
}

Status set_excluded(Subset& subset, Definition column, const std::vector<std::int64_t>& values) {
  // The old array goes first, so the values passed in must not lie in it.
  free_values(subset);
  subset.column = column;
  if (values.empty()) return Status::ok;
  subset.values = TRY(pool().make<std::int64_t>(values.size()));
  std::ranges::copy(values, subset.values);
  // Set last: if the allocation fails, the subset has a count of zero and narrows nothing.
  subset.count = std::ssize(values);
  return Status::ok;
}

/// Answers whether the level's column has just been expanded, which needs its values anew.
Result<bool> apply_level(const ExploreState& state, int level, Subset& subset) {
  const ExploreLevel& shown = state.levels[level];
  const Definition column = shown.column;
  const Usage usage = TRY(column.usage());
  // Only group and order columns can be contracted or narrowed here.
  if (usage != Usage::group && usage != Usage::order) return false;
  const bool was_contracted = TRY(column.contracted());
  Control* list = state.list_boxes[level];

  if (wuxcsta(state.check_boxes[level]) == 1) {
    TRY(column.set_contracted(true));
    // On the change to contracted, the subset and the list entries are dropped; a level that was
    // contracted before has nothing more to clear.
    if (!was_contracted) {
      free_values(subset);
      subset = {};
      wuxclbx(list, {.action = ListAction::remove});
    }
    return false;
  }
  TRY(column.set_contracted(false));
  // The list was emptied when the column was contracted, so there is no selection to read yet.
  // True makes apply send the expand code.
  if (was_contracted) return true;

  std::vector<int> selected = wuxqlbx(list);
  if (selected.empty()) {
    select(list, ListAction::select, kAllValues);
    selected = {kAllValues};
  }
  // Only the first entry selected means no value is left out, so the subset is emptied.
  if (selected == std::vector<int>{kAllValues}) {
    TRY(set_excluded(subset, column, {}));
    return false;
  }
  // Single values win over the entry for all values. If every value is selected, none is excluded
  // and the subset ends up empty.
  select(list, ListAction::deselect, kAllValues);
  TRY(set_excluded(subset, column, excluded_values(selected, shown.values)));
  return false;
}

/// The report's class columns are put in the order of the levels.
Status reorder(const ExploreState& state) {
  const int count = state.level_count;
  const DefinitionList columns = report_data().columns;
  std::array<int, kLevels> places{};
  int from = 1;
  for (int level = 0; level < count; ++level) {
    // Finds the places of the first class columns, one for each level; other columns may lie
    // between them and do not move. With fewer class columns than levels the order is left alone.
    if (!TRY(columns.search_from(from, Method::is_classlike))) return Status::ok;
    places[level] = TRY(columns.current());
    from = places[level] + 1;
  }
  const Definition first = TRY(columns.item_at(places[0]));
  int holder = 1;
  while (holder < count && state.levels[holder].column != first) ++holder;
  // The holder is the level that has the column now in first place. The search starts at the
  // second level, so it runs to the end when that column already belongs to the first level, and
  // nothing has to move.
  if (holder == 0 || holder >= count) return Status::ok;

  // Each turn moves the columns one place forward. For columns A, B, C and levels B, C, A the
  // holder is 2, and 3 - 2 = 1 turn gives B, C, A.
  for (int turn = 0; turn < count - holder; ++turn) {
    std::array<Definition, kLevels> items;
    // All items are read before any is replaced, since each place receives a column that another
    // place still holds.
    for (int level = 0; level < count; ++level) items[level] = TRY(columns.item_at(places[level]));
    for (int level = 0; level < count; ++level) {
      TRY(columns.replace_at(places[level], items[(level + 1) % count]));
    }
  }
  return Status::ok;
}

/// The report run sees EXPLORE's code, and builds the window again with the new values.
Status rerun(Window& explore, HandlerContext context, Command code) {
  ReportWindowData& data = report_data();
  const Command own = std::exchange(explore.code, code);
  // Deferral is lifted for this one run.
  const Flag32 deferred = std::exchange(data.deferred, false);
  // Puts both values back on every way out, also when the run fails. It writes to explore after
  // the run, so that window must still exist then.
  const Finally restore{[&] {
    data.deferred = deferred;
    explore.code = own;
  }};
  return poke_command(report_window(), Command::run, context).status;
}

Status apply(Window& explore, HandlerContext context, Command code) {
  // Clears the window's own code before the work starts, so rerun saves and later restores none
  // for an apply.
  if (code == Command::apply) explore.code = Command::none;
  const ExploreState& state = explore_state(explore);
  Command rerun_code = Command::run;
  for (int level = 0; level < state.level_count; ++level) {
    if (!state.list_boxes[level]) continue;  // a build that failed half way
    // One expanded level is enough to send the expand code for the whole report.
    if (TRY(apply_level(state, level, report_data().subsets[level]))) rerun_code = Command::expand;
  }
  // The explore command only stores the choices; it neither reorders the columns nor runs the
  // report.
  if (code == Command::explore) return Status::ok;
  TRY(reorder(state));
  return rerun(explore, context, rerun_code);
}

}  // namespace

NextWindow edtfocu(Window& explore, HandlerContext context) {
  // Without its data the window has no state to work on and is handed back as it is.
  if (!explore.data) return &explore;
  ExploreState& state = explore_state(explore);
  // The code is copied because apply changes explore.code while it still needs the command it was
  // called with.
  switch (const Command code = explore.code) {
    case Command::rotate: TRY(rotate(state)); break;
    case Command::redraw: show_subsets(state); break;
    case Command::apply:
    case Command::explore:
    case Command::end: TRY(apply(explore, context, code)); break;
    default: break;
  }
  return &explore;
}

// Answers null when there is no EXPLORE window; otherwise the window's own handler receives the
// delete code.
NextWindow updateFocus(HandlerContext context) {
  Window* explore = repwpk(WindowId::explore);
  if (!explore) return nullptr;
  explore->code = Command::delete_;
  return explore->edit_handler(*explore, context);
}

// Frees each array before the subset is overwritten, as the pointer would be lost otherwise.
void drop_subsets(std::span<Subset> subsets) {
  for (Subset& subset : subsets) {
    free_values(subset);
    subset = {};
  }
}

// Copies the values into new arrays, so both sides can be freed on their own. The target must have
// at least as many subsets as the source and must not overlap it, because its arrays are freed
// first. Targets beyond the source's length stay empty.
Status copy_subsets(std::span<const Subset> from, std::span<Subset> to) {
  drop_subsets(to);
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Subset& subset = from[i];
    const std::vector<std::int64_t> values{subset.values, subset.values + subset.count};
    TRY(set_excluded(to[i], subset.column, values));
  }
  return Status::ok;
}

}  // namespace vyx::winmod
