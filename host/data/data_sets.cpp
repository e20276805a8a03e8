// The data-set services.
#include <algorithm>
#include <list>

#include "host/data/data_set.h"
#include "host/kernel/log.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/store/libraries.h"
#include "hostif/ascii.h"

namespace vyx::host {
namespace {

struct OpenDataSets : std::list<DataSet> {};

OpenDataSets& open_data_sets() { return session().part<OpenDataSets>(); }

void forget(const DataSet* data_set) {
  open_data_sets().remove_if([&](const DataSet& open) { return &open == data_set; });
}

Status locate(DataSet& data_set, const OpenRequest& request) {
  if (!request.path.empty()) {
    if (trimmed(request.path).empty()) return Status::blank_path;
    data_set.path = data_set.name = data_set.member = request.path;
    return Status::ok;
  }
  const std::string_view library = trimmed(request.library);
  const std::string_view member = trimmed(request.member);
  data_set.library = library.empty() ? "WORK" : upper_case(library);
  data_set.member = upper_case(member);
  data_set.name = data_set.library + "." + data_set.member;

  const Libraries& libraries = session().part<Libraries>();
  if (request.mode == OpenMode::output) TRY(libraries.prepare_to_write(library));
  data_set.path = TRY(libraries.file_of(library, member, kDataSetExtension));
  return Status::ok;
}

bool is_open_for_input(const std::filesystem::path& path) {
  return std::ranges::any_of(open_data_sets(), [&](const DataSet& open) {
    std::error_code absent;
    return open.table && equivalent(open.path, path, absent);
  });
}

/// Whether a file is, or would be, the user formats of a library.
bool is_format_file(const std::filesystem::path& path) {
  const Libraries& libraries = session().part<Libraries>();
  std::vector<std::string> names = libraries.names();
  names.emplace_back("WORK");
  return std::ranges::any_of(names, [&](const std::string& library) {
    const Result<std::filesystem::path> file =
        libraries.file_of(library, kFormatsMember, kDataSetExtension);
    if (failed(file)) return false;
    std::error_code absent, unreadable, unreadable_too;
    if (equivalent(*file, path, absent)) return true;
    // A file that is not there yet would become the user formats all the same.
    const auto one = weakly_canonical(*file, unreadable),
               other = weakly_canonical(path, unreadable_too);
    return !unreadable && !unreadable_too && one == other;
  });
}

Result<DataSet*> open(const OpenRequest& request) {
  DataSet& data_set = open_data_sets().emplace_back();
  Finally undo{[&] { forget(&data_set); }};
  TRY(locate(data_set, request));
  if (request.mode == OpenMode::input) {
    TRY(data_set.table.emplace().load(data_set.path, data_set.name, NamedInText{request.used_by},
                                      GroupsInText{request.used_by}));
  } else {
    if (is_open_for_input(data_set.path)) return failure(Status::replaces_input, data_set.name);
    if (is_format_file(data_set.path)) return failure(Status::replaces_formats, data_set.name);
    TRY(data_set.writer.emplace().open(data_set.path, data_set.name));
  }
  undo.dismiss();
  return &data_set;
}

Status close(DataSet* data_set, Closing closing) {
  const Finally end{[&] { forget(data_set); }};
  const bool written = data_set && data_set->writer && data_set->writer->variables() > 0;
  return written && closing == Closing::keep ? data_set->writer->commit() : Status::ok;
}

Status check_mode(DataSet* data_set, OpenMode mode) {
  if (data_set && data_set->table.has_value() == (mode == OpenMode::input)) return Status::ok;
  return failure(Status::wrong_open_mode, data_set ? data_set->name : "");
}

DataSetInfo information(const DataSet* data_set) {
  if (!data_set) return {};
  DataSetInfo info{data_set->library, data_set->member, data_set->name};
  if (const auto& table = data_set->table) {
    info.variables = table->column_count();
    info.observations = static_cast<std::int64_t>(table->shown_count());
    info.random_access = true;
  } else {
    info.variables = static_cast<int>(data_set->writer->variables());
    info.observations = data_set->writer->rows();
  }
  return info;
}

enum class Need { descriptor, values };

/// The column of a variable, described or with its values. Every data set is made by `open` and
/// is never const itself; reading a column late only completes what its handle already stood for.
Result<const Column*> column_of(const DataSet* data_set, int number, Need need) {
  if (!data_set || !data_set->table) return Status::no_such_variable;
  Table& table = const_cast<Table&>(*data_set->table);
  if (number < 1 || number > table.column_count()) return Status::no_such_variable;
  TRY(need == Need::values ? table.read(number) : table.describe(number));
  return &table.column(number);
}

void install_variables(Session& host) {
  host.provide(xvfind, [](const DataSet* data_set, std::string_view name) -> Result<int> {
    const int number = data_set && data_set->table ? data_set->table->find(name) : 0;
    if (number == 0) return Status::no_such_variable;
    return number;
  });
  host.provide(xvname, [](const DataSet* data_set, int number) -> Result<const Variable*> {
    return &TRY(column_of(data_set, number, Need::descriptor))->variable();
  });
  host.provide(xvnamei, [](Variable& variable) { variable = {}; });
  host.provide(xvvalue, [](const DataSet* data_set, int number) {
    const Result<const Column*> column = column_of(data_set, number, Need::values);
    return failed(column) ? VariableValues{} : (*column)->values();
  });
}

void install_observations(Session& host) {
  host.provide(xofiltr, [](DataSet* data_set, const RowFilter& filter) {
    TRY(check_mode(data_set, OpenMode::input));
    return data_set->table->filter(filter);
  });
  host.provide(xolimit, [](DataSet* data_set, std::int64_t limit) {
    if (data_set && data_set->table) data_set->table->limit(std::max<std::int64_t>(limit, 0));
  });
  host.provide(xvdefine, [](DataSet* data_set, std::span<const OutputVariable> variables) {
    TRY(check_mode(data_set, OpenMode::output));
    return data_set->writer->write_header(variables);
  });
  host.provide(xoadd, [](DataSet* data_set, std::span<const OutputValue> values) {
    TRY(check_mode(data_set, OpenMode::output));
    return data_set->writer->write_row(values);
  });
}

}  // namespace

void install_data_sets(Session& host) {
  host.provide(xoopen, open);
  host.provide(xoclose, close);
  host.provide(xoreopn, check_mode);
  host.provide(xffile, [](DataSet* data_set) { return check_mode(data_set, OpenMode::input); });
  host.provide(xoinfo, information);
  host.provide(xomsg, [](const DataSet* data_set) {
    const DataSetInfo info = information(data_set);
    log_message(Msg::data_set_size, info.name, info.observations, info.variables);
  });
  install_variables(host);
  install_observations(host);
}

}  // namespace vyx::host
