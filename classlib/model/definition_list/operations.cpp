// Work on all the columns of a list: making, copying, finding, naming, merging and listing them.
#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>

#include "classlib/frame/listing_line.h"
#include "classlib/frame/text.h"
#include "classlib/model/definition_list/definition_list.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition_list {
namespace {

bool goes_by_its_name(Definition item) { return !item.is_bracket() && !item.is_aliased(); }

/// The names and aliases that the items of a list go by, each with the number of items.
class NamesInUse {
 public:
  static Result<NamesInUse> of(std::span<const Definition> items) {
    NamesInUse names;
    for (const Definition item : items) {
      names.add(TRY(item.name()));
      if (item.is_aliased()) names.add(TRY(item.alias()));
    }
    return names;
  }

  void add(std::string_view name) { ++users_[std::string{name}]; }

  /// Whether an item other than a column of that name, which goes by it, has the text.
  bool taken(std::string_view text, std::string_view own_name) const {
    const auto found = users_.find(text);
    const int users = found == users_.end() ? 0 : found->second;
    return users > (same_name(own_name, text) ? 1 : 0);
  }

 private:
  std::map<std::string, int, NameOrder> users_;
};

/// Generated aliases start anew each time, so those that the list already has are passed over.
Status add_free_alias(Definition column, NamesInUse& names) {
  const std::string_view name = TRY(column.name());
  do {
    TRY(column.set_alias_from_name());
    TRY(column.add_alias(name));
  } while (names.taken(TRY(column.alias()), name));
  names.add(TRY(column.alias()));
  return Status::ok;
}

/// The columns of a list by alias, each alias's in the order of the list, and the names they have.
class ColumnsByAlias {
 public:
  static Result<ColumnsByAlias> of(DefinitionList list) {
    ColumnsByAlias columns;
    for (const Definition column : TRY(list.items())) {
      columns.names_.emplace(TRY(column.name()));
      columns.by_alias_[std::string{TRY(column.alias())}].push_back(column);
    }
    return columns;
  }

  const std::vector<Definition>* with_alias(std::string_view alias) const {
    const auto found = by_alias_.find(alias);
    return found == by_alias_.end() ? nullptr : &found->second;
  }

  bool has_name(std::string_view name) const { return names_.contains(name); }

 private:
  std::map<std::string, std::vector<Definition>, NameOrder> by_alias_;
  std::set<std::string, NameOrder> names_;
};

Status merge_definition(const ColumnsByAlias& columns, Definition define) {
  const std::string_view alias = TRY(define.alias());
  const std::vector<Definition>* matches = columns.with_alias(alias);
  if (matches) {
    for (const Definition column : *matches) TRY(column.merge(define));
  } else if (!columns.has_name(alias)) {
    log_message(Msg::define_without_column, TRY(define.name()));
  }
  return Status::ok;
}

Status list_item(ListingLine& line, Definition item) {
  writeln(line, TRY(item.mark()) == Mark::below ? "," : " ");
  if (item.is_bracket()) {
    writeln(line, TRY(item.name()));
    return item.list_headers(line);
  }
  std::string text = statement_name(TRY(item.name()));
  if (item.is_aliased()) text += '=' + statement_name(TRY(item.alias()));
  writeln(line, text);
  return Status::ok;
}

/// The pair of brackets that a parsed COLUMN statement gets round all its items is not written: the
/// parser puts it back, so writing it would add a pair at each round. Only a pair without header
/// texts whose left bracket opens the list and whose right bracket closes it is such a pair.
Result<std::span<const Definition>> listed_items(std::span<const Definition> items) {
  if (items.size() < 2 || !items.front().is_left_bracket() || items.front().has_headers() ||
      TRY(items.front().mark()) == Mark::below) {
    return items;
  }
  int depth = 0;
  for (std::size_t at = 0; at < items.size(); ++at) {
    depth += items[at].is_left_bracket() ? 1 : items[at].is_right_bracket() ? -1 : 0;
    if (depth == 0) return at + 1 == items.size() ? items.subspan(1, items.size() - 2) : items;
  }
  return items;
}

}  // namespace

Status populate(ListCall call) {
  const auto [data_set, default_width, spacing] = call.positional(DefinitionList::kPopulate);
  const int count = xoinfo(data_set).variables;
  for (int number = 1; number <= count; ++number) {
    const Result<const Variable*> described = xvname(data_set, number);
    if (masked(described.status) == Status::variable_dropped) continue;
    const Variable* variable = TRY(described);
    const Definition column = TRY(columns_of(call).add_new(
        variable->name(), named(Attr::usage, Usage::display), named(Attr::new_spacing, spacing)));
    TRY(column.set_format_attrs(variable, default_width));
  }
  return Status::ok;
}

Status copy(ListCall call) {
  const auto copied = TRY(call.object.class_of().make<DefinitionList>());
  Finally discard{[&] { ignore(copied.destroy_with_items()); }};
  TRY(for_each(columns_of(call),
               [&](Definition column) { return copied.adopt(TRY(column.copy())); }));
  discard.dismiss();
  return call.answer(1, copied);
}

Status find_by_name(ListCall call) {
  const DefinitionList columns = columns_of(call);
  const auto wanted = call.at<0>(DefinitionList::kFindByName);
  const Args options = call.from(2);
  const bool loosely = options.named<bool>(Attr::loosely);
  const int count = TRY(columns.num_items());
  for (int at = options.named(Attr::index, 1); at >= 1 && at <= count; ++at) {
    const Definition column = TRY(columns.item_at(at));
    const std::string_view name = TRY(column.name());
    if (loosely ? same_name(name, wanted) : name == wanted) return call.answer(1, column);
  }
  return Status::not_found;
}

Status find_matching(ListCall call) {
  const Definition found = TRY(find_if(columns_of(call), [&](Definition item) {
    return item.is_a_match(call.at<0>(DefinitionList::kFindMatching));
  }));
  return found ? call.answer(1, found) : Status::not_found;
}

/// Every column that goes by a name an earlier one goes by gets an alias. They are found by
/// sorting the names, and are then served as a walk of the list would: the repeats of the name
/// that comes first in the list before those of the next, each in the order of the list.
Status add_aliases(ListCall call) {
  const std::vector<Definition> items = TRY(columns_of(call).items());
  if (items.empty()) return Status::ok;
  TRY(items.front().add_alias_start());

  std::vector<std::string_view> names;
  std::vector<std::size_t> by_name;
  for (std::size_t at = 0; at < items.size(); ++at) {
    names.push_back(TRY(items[at].name()));
    if (goes_by_its_name(items[at])) by_name.push_back(at);
  }
  std::ranges::stable_sort(by_name, NameOrder{}, [&](std::size_t at) { return names[at]; });

  std::vector<std::pair<std::size_t, std::size_t>> repeats;  // the first of a name, a repeat
  for (auto run = by_name.begin(); run != by_name.end();) {
    const auto same = [&](std::size_t at) { return same_name(names[at], names[*run]); };
    const auto end = std::find_if_not(run + 1, by_name.end(), same);
    for (auto repeat = run + 1; repeat != end; ++repeat) repeats.emplace_back(*run, *repeat);
    run = end;
  }
  if (repeats.empty()) return Status::ok;

  std::ranges::sort(repeats);
  NamesInUse in_use = TRY(NamesInUse::of(items));
  for (const auto& [first, repeat] : repeats) TRY(add_free_alias(items[repeat], in_use));
  return Status::ok;
}

Status remove_aliases(ListCall call) { return columns_of(call).apply(Method::remove_alias); }

Status merge(ListCall call) {
  const ColumnsByAlias columns = TRY(ColumnsByAlias::of(columns_of(call)));
  return for_each(call.at<0>(DefinitionList::kMerge),
                  [&](Definition define) { return merge_definition(columns, define); });
}

Status compile(ListCall call) {
  const auto [log, compiler] = call.positional(DefinitionList::kCompile);
  const Args options = call.from(2);
  const auto edited = options.named<Definition>(Attr::edited_column);
  CompileLevel worst = CompileLevel::compiled;
  TRY(for_each(columns_of(call), [&](Definition column) {
    if (column.has_code()) worst = std::max(worst, TRY(column.compile(log, compiler, edited)));
    return Status::ok;
  }));
  return options.answer(Attr::error, worst);
}

Status list_column(ListCall call) {
  ListingLine line;
  TRY(initline(call.pool(), line, ListingTarget::from(call)));
  writeln(line, "COLUMN ");
  const std::vector<Definition> items = TRY(columns_of(call).items());
  for (const Definition item : TRY(listed_items(items))) TRY(list_item(line, item));
  writeln(line, ";");
  writeln(line);
  writeln(line, " ");
  writeln(line);
  return Status::ok;
}

Status enumerate_headers(ListCall call) {
  int counter = call.at<0>(Definition::kEnumerateHeaders);
  TRY(columns_of(call).apply_args(Method::enumerate_headers, Definition::kEnumerateHeaders,
                                  out(counter)));
  return call.answer(0, counter);
}

}  // namespace vyx::classlib::definition_list
