// Stat.Summary: the object that holds a request, its subsets and the result of its last run.
#include "host/data/summary/by_groups.h"
#include "host/data/summary/engine.h"
#include "host/kernel/log.h"
#include "host/kernel/pools.h"
#include "host/kernel/services.h"
#include "host/objects/object_system.h"

namespace vyx::host {
namespace {

// A request is stored by define, narrowed by exclude and carried out by run, which builds an
// engine for the data set and selects its first BY group. The result is then reached through the
// engine's index or, for a single label, through value_text. Both need a run first, and define,
// rewind and a new run each drop the engine. Callers count classes and values from 1, the engine
// from 0.
struct Work {
  SummaryRequest request;
  Exclusions exclusions;
  std::optional<SummaryEngine> engine;
};

// The work is made with the object and freed by destroy; the data set is only referred to and is
// left alone.
struct SummaryData {
  DataSet* data_set = nullptr;
  Work* work = nullptr;
};
using SummaryCall = Call<SummaryData>;

Status make(ClassCall<SummaryData> call) {
  Owned<Object> summary = TRY(call.construct());
  call.data_of(summary).work = TRY(make_in<Work>(summary.pool()));
  return call.hand_over(summary);
}

Status destroy(SummaryCall call) {
  call.pool().free(call.self.work);
  return call.call_parent();
}

Status define(SummaryCall call) {
  const auto [request] = call.positional(Summary::kDefine);
  if (!request) return Status::bad_argument;
  Work& work = *call.self.work;
  work.engine.reset();
  // Exclusions name classes by position and values by number, which mean nothing under another
  // request.
  work.exclusions.clear();
  work.request = *request;
  return Status::ok;
}

Status check_numeric(const DataSet* data_set, int number, std::string_view use) {
  // The number 0 stands for no variable and needs no check.
  if (number == 0) return Status::ok;
  const Variable& variable = *TRY(xvname(data_set, number));
  return variable.is_numeric() ? Status::ok : failure(Status::needs_numbers, variable.name(), use);
}

Status check(DataSet* data_set, const SummaryRequest& request) {
  TRY(xffile(data_set));
  for (const ByVariable& by : request.by) TRY(xvname(data_set, by.variable));
  for (const Classing& classing : request.classes) TRY(xvname(data_set, classing.variable));
  // The engine uses these numbers as indexes into its classes without a check, so a bad one must
  // stop here.
  for (const int row_class : request.row_classes)
    if (row_class < 0 || row_class >= std::ssize(request.classes)) return Status::bad_argument;
  TRY(check_numeric(data_set, request.frequency, "FREQ"));
  return check_numeric(data_set, request.weight, "WEIGHT");
}

Status run(SummaryCall call) {
  Work& work = *call.self.work;
  // The old result goes first, so a run that fails its checks leaves none behind.
  work.engine.reset();
  TRY(check(call.self.data_set, work.request));
  DataSet& data_set = *call.self.data_set;
  Table& table = *data_set.table;
  const Tallies* tallies = SummaryEngine::tallies_for(table, work.request, work.exclusions);
  // The values are read only when the tallies cannot serve, and before the engine takes its spans
  // of them.
  if (!tallies) TRY(table.keep_values());
  // The engine gets its own copies of the request and the exclusions, so a later exclude takes
  // effect only with the next run.
  SummaryEngine& engine = work.engine.emplace(table, work.request, work.exclusions,
                                              TRY(find_by_groups(data_set, work.request)), tallies);
  return engine.by_group_count() > 0 ? engine.select_by_group(0) : Status::ok;
}

Status exclude(SummaryCall call) {
  const auto [class_number, values, count] = call.positional(Summary::kExclude);
  Work& work = *call.self.work;
  if (class_number < 1 || class_number > std::ssize(work.request.classes))
    return Status::index_out_of_range;

  std::vector<ValueNumber>& excluded = work.exclusions[static_cast<int>(class_number - 1)];
  // A new list replaces the earlier one for the class, and an empty list lifts the exclusion.
  excluded.clear();
  for (const std::int64_t value : std::span{values, count}) excluded.push_back(value - 1);
  return Status::ok;
}

Status rewind(SummaryCall call) {
  // The request and the exclusions stay, so run can follow without another define.
  call.self.work->engine.reset();
  return Status::ok;
}

Status summary_index(SummaryCall call) {
  std::optional<SummaryEngine>& engine = call.self.work->engine;
  // The pointer leads into the work itself, so it holds only until the engine is dropped or
  // replaced.
  return engine ? call.answer(0, static_cast<SummaryIndex*>(&*engine)) : Status::not_found;
}

Status value_text(SummaryCall call) {
  // A number below 1 wraps round to one that is out of range.
  const auto [given_class, given_value] = call.positional(Summary::kValueText);
  const auto class_number = static_cast<std::size_t>(given_class);
  const auto value = static_cast<std::size_t>(given_value);
  const std::optional<SummaryEngine>& engine = call.self.work->engine;
  // The engine is tested first because the class count is read through it.
  if (!engine || class_number - 1 >= engine->class_count()) return Status::index_out_of_range;
  const auto values = engine->values(static_cast<int>(class_number - 1));
  if (value - 1 >= values.size()) return Status::index_out_of_range;
  return call.answer(2, std::string_view{values[value - 1].label});
}

// The data_set attribute is bound straight to its field, so run checks the data set each time.
constexpr auto kSummary = describe<SummaryData>(
    "SUMMARY", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(method<destroy>(Method::delete_), method<define>(Method::define),
            method<run>(Method::run), method<exclude>(Method::exclude),
            method<rewind>(Method::rewind), method<summary_index>(Method::summary_index),
            method<value_text>(Method::value_text)),
    attributes(field(Attr::data_set, &SummaryData::data_set)));

}  // namespace

void install_summary(Session&) { define_class("STAT", kSummary); }

}  // namespace vyx::host
