// The handle of REP2.SUBTOTALLIST: the report's break lines.
#pragma once

#include "hostif/model/break_line.h"
#include "hostif/model/list.h"

namespace vyx {

/// What `get_subtotal` answers.
struct FoundBreakLine {
  BreakLine line;
  bool created = false;
};

class BreakLineList : public List<BreakLine> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "SubtotalList"};

  /// Finds or appends the break line of a column, or of the report when `column` is null. With a
  /// `window_id`, that window decides the location, and the REPORT window's cursor a missing
  /// column.
  Result<FoundBreakLine> get_subtotal(Location location, Object column = {},
                                      int window_id = -1) const {
    FoundBreakLine found;
    TRY(send(Method::get_subtotal, out(found.line), named(Attr::location, location),
             named(Attr::owner, column), named(Attr::window_id, window_id),
             named(Attr::created, out(found.created))));
    return found;
  }

  /// A new list of copies, which find their owners in `columns`.
  static constexpr Arguments<Object> kCopy{};
  Result<BreakLineList> copy(Object columns) const {
    return ask_args<BreakLineList>(Method::copy, kCopy, columns, answer);
  }

  /// Gives every break line its id number and puts the list in order: the last of the `variables`
  /// first, the report level after them all. True when a name was reported.
  static constexpr Arguments<DataSet*, const ColumnCell*, const ColumnCell*> kValidateNames{};
  Result<bool> validate_names(DataSet* data_set, const ColumnCell* variables,
                              const ColumnCell* others) const {
    return ask_args<bool>(Method::validate_names, kValidateNames, data_set, variables, others,
                          answer);
  }
  /// The break line of `insert_in_order`, `replace_or_add` and `delete_subtotal`.
  static constexpr Arguments<BreakLine> kLine{};
  Status insert_in_order(BreakLine line) const {
    return send_args(Method::insert_in_order, kLine, line);
  }

  /// Takes over the break lines of `other`, which must then be deleted without its items.
  static constexpr Arguments<BreakLineList> kConsolidate{};
  Status consolidate(BreakLineList other) const {
    return send_args(Method::consolidate, kConsolidate, other);
  }
  Status replace_or_add(BreakLine line) const {
    return send_args(Method::replace_or_add, kLine, line);
  }
  Status delete_subtotal(BreakLine line) const {
    return send_args(Method::delete_subtotal, kLine, line);
  }

  /// Attaches the break lines to their columns; those on unfit columns are reported and deleted.
  static constexpr Arguments<Collection<Definition>> kSetOwners{};
  Status set_owners(Object columns) const {
    return send_args(Method::set_owners, kSetOwners, columns.as<Collection<Definition>>());
  }

  /// Answers `nothing_found` when the old column has no break line.
  static constexpr Arguments<Object, Object> kUpdateOwner{};
  Status update_owner(Object old_column, Object new_column) const {
    return send_args(Method::update_owner, kUpdateOwner, old_column, new_column);
  }

  /// The caller releases the state to this list's pool.
  Result<SavedBreakState*> save_state() const {
    return ask<SavedBreakState*>(Method::save_state, answer);
  }
  static constexpr Arguments<SavedBreakState*> kRestoreState{};
  Status restore_state(SavedBreakState* state) const {
    return send_args(Method::restore_state, kRestoreState, state);
  }

  /// Compiles every block, and answers the worst of what `BreakLine::compile` answers.
  static constexpr Arguments<Task*, Compiler> kCompile{};
  Result<int> compile(Task* log, Compiler compiler, BreakLine edited = {}, int mode = 0) const {
    return ask_args<int>(Method::compile, kCompile, log, compiler, named(Attr::compile_mode, mode),
                         named(Attr::edited_break, edited), named(Attr::error, answer));
  }

  /// The columns, by whose positions the owners are stored, and the member.
  static constexpr Arguments<Collection<Object>, CatalogMember*> kStore{};
  Status store(Object columns, CatalogMember* member) const {
    return send_args(Method::store, kStore, columns.as<Collection<Object>>(), member);
  }

  /// `loader` is `load_701` or `load_606b`; `generation` is the first character of the version tag.
  static constexpr Arguments<Method, int, Collection<Definition>, CatalogMember*> kLoad{};
  Status load(Method loader, char generation, Collection<Definition> columns,
              CatalogMember* member) const {
    return send_args(Method::load, kLoad, loader, int{generation}, columns, member);
  }
};

}  // namespace vyx
