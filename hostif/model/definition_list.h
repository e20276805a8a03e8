// The handle of REP2.DEFINITIONLIST: the report's columns in the order of the COLUMN statement.
#pragma once

#include "hostif/added_item.h"
#include "hostif/model/break_line_list.h"
#include "hostif/model/definition.h"
#include "hostif/model/list.h"

namespace vyx {

struct ReportWindowData;
struct Window;

/// The first and the last item of a range of the list.
struct Bounds {
  Definition left;
  Definition right;
};

class DefinitionList : public List<Definition> {
 public:
  using List::List;
  static constexpr ClassName kClass{"Rep2", "DefinitionList"};

  /// Adds a column for every variable of a data set.
  static constexpr Arguments<DataSet*, int, int> kPopulate{};
  Status populate(DataSet* data_set, int default_width, int spacing) const {
    return send_args(Method::populate, kPopulate, data_set, default_width, spacing);
  }

  /// Makes a column and places it; by default to the right of the remembered position. The options
  /// are `named`: index (a position, or the anchor itself), placement, usage, new_spacing, colour.
  /// The answer is null when the placement needs an anchor and there is none.
  static constexpr Arguments<std::string_view> kAddNew{};
  template <class... A>
  Result<Definition> add_new(std::string_view name, const A&... options) const {
    return ask_args<Definition>(Method::add_new, kAddNew, name, options...,
                                named(Attr::column, answer));
  }

  /// A new list with copies of the columns.
  Result<DefinitionList> copy(ReportWindowData* report) const {
    return ask<DefinitionList>(Method::copy, report, answer);
  }

  /// The first column of that name from `start` on, or `not_found`. A loose comparison ignores
  /// case and trailing blanks.
  /// The name; the column is answered after it.
  static constexpr Arguments<std::string_view> kFindByName{};
  Result<Definition> find_by_name(std::string_view name, bool loosely = true, int start = 1) const {
    return ask_args<Definition>(Method::find_by_name, kFindByName, name, answer,
                                named(Attr::loosely, loosely), named(Attr::index, start));
  }

  /// The column that `is_a_match` for one of another list, or `not_found`.
  static constexpr Arguments<Definition> kFindMatching{};
  Result<Definition> find_matching(Definition column) const {
    return ask_args<Definition>(Method::find_matching, kFindMatching, column, answer);
  }

  /// The smallest balanced range from `first` through `last`. When there is none the bounds are
  /// null, and `window` has shown why.
  /// The last and the first column; the bounds are answered after them.
  static constexpr Arguments<Definition, Definition> kFindBounds{};
  Result<Bounds> find_bounds(Definition last, Definition first, Window* window = nullptr) const {
    Bounds bounds;
    TRY(send_args(Method::find_bounds, kFindBounds, last, first, out(bounds.left),
                  out(bounds.right), named(Attr::window, window)));
    return bounds;
  }

  /// Puts brackets around a range unless it has them, and answers the brackets.
  /// The left and the right column, rewritten with the brackets.
  static constexpr Arguments<Definition, Definition> kCreateGroup{};
  Result<Bounds> create_group(Bounds range) const {
    TRY(send_args(Method::create_group, kCreateGroup, out(range.left), out(range.right)));
    return range;
  }

  /// Takes a column out of the list, without deleting it, and out of the chain. Its break lines
  /// are deleted from `break_lines`, which may be null. `last_printable` refuses.
  static constexpr Arguments<Definition, BreakLineList, AddedItem*> kPrune{};
  Status prune(Definition column, BreakLineList break_lines, AddedItem*& chain,
               bool keep_break_lines = false) const {
    return send_args(Method::prune, kPrune, column, break_lines, out(chain),
                     named(Attr::keep_break_lines, keep_break_lines));
  }
  Status prune(Definition column, BreakLineList break_lines) const {
    AddedItem* no_chain = nullptr;
    return prune(column, break_lines, no_chain);
  }

  /// Gives every repetition of a name an alias of its own.
  Status add_aliases() const { return send(Method::add_aliases); }
  Status remove_aliases() const { return send(Method::remove_aliases); }

  /// Merges every definition of `defines` into the columns that have its alias.
  static constexpr Arguments<DefinitionList> kMerge{};
  Status merge(DefinitionList defines) const { return send_args(Method::merge, kMerge, defines); }

  /// Compiles the compute blocks with a REP2.DATASTEP.
  static constexpr Arguments<Task*, Compiler> kCompile{};
  Result<CompileLevel> compile(Task* log, Compiler compiler, Definition edited = {}) const {
    return ask_args<CompileLevel>(Method::compile, kCompile, log, compiler,
                                  named(Attr::edited_column, edited), named(Attr::error, answer));
  }

  // These answer true when they have found a conflict.
  Result<bool> check_usage_conflicts() const {
    return ask<bool>(Method::check_usage_conflicts, answer);
  }
  /// The answer, which stays as it was given when no column flows.
  static constexpr Arguments<bool> kCheckFlowConflicts{};
  Result<bool> check_flow_conflicts() const {
    return ask_args<bool>(Method::check_flow_conflicts, kCheckFlowConflicts, answer);
  }
  Result<bool> check_computed_conflicts() const {
    return ask<bool>(Method::check_computed_conflicts, answer);
  }
  Result<bool> change_group_to_order() const {
    return ask<bool>(Method::change_group_to_order, answer);
  }

  /// Numbers the header texts from `counter` + 1 on, and leaves the last number in it.
  Status enumerate_headers(int& counter) const {
    return send_args(Method::enumerate_headers, Definition::kEnumerateHeaders, out(counter));
  }

  /// Writes the COLUMN statement.
  Status list_column(ListingTarget target) const {
    return target.receive(*this, Method::list_column);
  }

  /// Writes the report into the entry that its store request names.
  /// The report, for `store` and `load`.
  static constexpr Arguments<ReportWindowData*> kReport{};
  Status store(ReportWindowData* report) const { return send_args(Method::store, kReport, report); }

  /// Reads that entry into this empty list. True when some format does not fit its variable.
  Result<bool> load(ReportWindowData* report) const {
    return ask_args<bool>(Method::load, kReport, report, answer);
  }
};

}  // namespace vyx
