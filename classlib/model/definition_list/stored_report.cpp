// Storing a whole report as a catalog entry, and loading one of any version.
#include "classlib/frame/text.h"
#include "classlib/model/definition_list/definition_list.h"
#include "classlib/model/definition_list/stored_header.h"
#include "hostif/services/main_module.h"
#include "hostif/services/portable.h"

namespace vyx::classlib::definition_list {
namespace {

constexpr int kEndRecords = 3;

/// FORMCHAR may add as many 2-byte positions, and as many characters, as two bytes can count.
constexpr std::size_t kLongestHeader = kRecordArea + 3 * INT16_MAX;

// Catalogs.

CatalogName catalog_of(const StoreRequest& request) { return {request.library, request.catalog}; }

bool same_catalog(const CatalogName& a, const CatalogName& b) {
  return same_name(a.library.view(), b.library.view()) &&
         same_name(a.catalog.view(), b.catalog.view());
}

/// Whether the request names the catalog that the procedure keeps open.
bool in_current_catalog(const StoreRequest& request) {
  const GlobalReportBlock& block = report_block();
  return block.open_catalog && same_catalog(catalog_of(request), block.open_catalog_name);
}

Result<OpenCatalog> open_catalog(const CatalogName& name, CatalogMode mode) {
  const Result<Catalog*> catalog = xlopen(name, mode);
  TRY(warn_and_go_on(catalog.status));
  return OpenCatalog{*catalog};
}

Result<OpenMember> open_entry(Catalog* catalog, const StoreRequest& request, MemberMode mode) {
  const Result<CatalogMember*> member =
      xlmopen({catalog, request.entry, kReportType}, mode, request.description.view());
  TRY(warn_and_go_on(member.status));
  return OpenMember{*member};
}

Status close_current_catalog() {
  Catalog* current = std::exchange(report_block().open_catalog, nullptr);
  return current ? warn_and_go_on(xlclose(current)) : Status::ok;
}

Status open_current_catalog() {
  GlobalReportBlock& block = report_block();
  block.open_catalog = TRY(open_catalog(block.open_catalog_name, CatalogMode::read)).release();
  return Status::ok;
}

/// Makes the catalog that was current when the report was stored the current one again.
/// `read_from` is null when the report came from the current catalog.
Status resume_catalog(const StoredHeader& header, OpenCatalog read_from) {
  GlobalReportBlock& block = report_block();
  CatalogName wanted = header.current_catalog;
  if (same_catalog(wanted, block.open_catalog_name)) return Status::ok;

  if (!read_from) read_from.reset(std::exchange(block.open_catalog, nullptr));
  TRY(close_current_catalog());
  if (wanted.library.empty()) wanted.library = kUserLibrary;
  block.open_catalog_name = wanted;
  if (wanted.catalog.empty()) return Status::ok;
  if (same_catalog(wanted, catalog_of(header.request))) {
    block.open_catalog = read_from.release();
  } else if (failed(open_current_catalog())) {
    log_message(Msg::current_catalog_gone, wanted.library.view(), wanted.catalog.view());
  }
  return Status::ok;
}

// Storing.

/// A stored line counts its characters, and the NUL that ends them, in two bytes.
constexpr std::size_t kLongestStatement = INT16_MAX - 1;

Result<bool> fits_stored_lines(SourceList source) {
  if (!source) return true;
  const std::vector<std::string_view> lines = TRY(source.items());
  return std::ranges::all_of(
      lines, [](std::string_view line) { return source_text(line).size() <= kLongestStatement; });
}

/// What follows COMPUTE in the statement that begins a break line's compute block.
Result<std::string> compute_place(BreakLine line) {
  std::string place = TRY(line.location()) == Location::before ? "BEFORE" : "AFTER";
  const std::string_view name = trimmed(TRY(line.name()));
  if (!name.empty()) place.append(" ").append(name);
  return place;
}

/// The column or break line, as COMPUTE names it, whose compute block has a statement that no
/// stored line holds; empty when there is none.
Result<std::string> too_long_block(DefinitionList list, BreakLineList break_lines) {
  for (const Definition column : TRY(list.items())) {
    if (!TRY(fits_stored_lines(TRY(column.source())))) return std::string{TRY(column.alias())};
  }
  if (!break_lines) return std::string{};
  for (const BreakLine line : TRY(break_lines.items())) {
    if (!TRY(fits_stored_lines(TRY(line.source())))) return compute_place(line);
  }
  return std::string{};
}

/// Refuses such a block before anything is written.
Status check_statements(DefinitionList list, const ReportWindowData& report) {
  const std::string refused = TRY(too_long_block(list, report.break_lines));
  if (refused.empty()) return Status::ok;
  const StoreRequest& request = report.request;
  wrmksub(inserts(request.library.view(), request.catalog.view(), request.entry.view(), refused,
                  kLongestStatement));
  return Status::statement_too_long;
}

Status store_header_records(Object owner, CatalogMember* member, const StoredHeader& header) {
  RecordWriter tag;
  tag.chars(kCurrentVersion.whole());
  TRY(writerec(owner, member, tag, RecordKind::frame));
  return writerec(owner, member, header.record(), RecordKind::frame);
}

Status store_records(DefinitionList list, const ReportWindowData& report, CatalogMember* member) {
  const std::vector<Definition> columns = TRY(list.items());
  StoredHeader header = TRY(StoredHeader::of(report));
  header.has_columns = !columns.empty();
  header.has_break_lines = report.break_lines && TRY(report.break_lines.num_items()) > 0;

  TRY(store_header_records(list, member, header));
  for (const Definition& column : columns) TRY(column.store(member, &column != &columns.back()));
  if (header.has_break_lines) TRY(report.break_lines.store(list, member));
  RecordWriter end;
  end.int16(0);
  for (int n = 0; n < kEndRecords; ++n) TRY(writerec(list, member, end, RecordKind::frame));
  return Status::ok;
}

/// An earlier entry of that name is replaced only when the new one is complete.
Status store_entry(DefinitionList list, const ReportWindowData& report) {
  const OpenCatalog catalog = TRY(open_catalog(catalog_of(report.request), CatalogMode::write));
  OpenMember member = TRY(open_entry(catalog.get(), report.request, MemberMode::write));
  TRY(store_records(list, report, member.get()));
  return warn_and_go_on(xlmclos(member.release(), Closing::keep));
}

// Loading.

Result<VersionTag> read_version(Object owner, CatalogMember* member) {
  RecordReader record = TRY(read_record(owner, member));
  const VersionTag tag{record.chars(kCurrentVersion.chars.size())};
  if (std::ranges::count(kVersions, tag) > 0) return tag;
  log_message(Msg::unknown_report_version);
  return Status::report_not_loaded;
}

/// Answers whether the format of some column does not fit its variable.
Result<bool> load_columns(DefinitionList list, Method loader, CatalogMember* member,
                          const VersionTag& tag, Pool* pool) {
  const Class definitions = TRY(list.manager().find_class(Definition::kClass));
  bool bad_format = false;
  for (bool last = false; !last;) {
    const auto loaded = TRY(Definition::load(definitions, loader, member, tag.chars.data(), pool));
    TRY(list.adopt(loaded.column));
    bad_format |= loaded.bad_format;
    last = loaded.last;
  }
  return bad_format;
}

/// Whether the items have the shape of a COLUMN statement. An item that is not marked beside is
/// stacked below what stands before it in its group, so it cannot open the list or a group; and
/// every bracket is closed by one of its own.
Result<bool> has_statement_shape(DefinitionList list) {
  int depth = 0;
  bool opens_group = true;
  for (const Definition item : TRY(list.items())) {
    const bool beside = TRY(item.mark()) == Mark::beside;
    if (item.is_right_bracket() ? !beside || --depth < 0 : opens_group && !beside) return false;
    opens_group = item.is_left_bracket();
    depth += int{opens_group};
  }
  return depth == 0;
}

Status drop_break_lines_after(BreakLineList lines, int kept) {
  for (int position = TRY(lines.num_items()); position > kept; --position) {
    TRY(lines.delete_subtotal(TRY(lines.item_at(position))));
  }
  return Status::ok;
}

/// Reads the entry. Only when all of it is sound do its options replace the report's.
Result<bool> load_common(DefinitionList list, ReportWindowData& report) {
  OpenCatalog own_catalog;
  if (!in_current_catalog(report.request)) {
    own_catalog = TRY(open_catalog(catalog_of(report.request), CatalogMode::read));
  }
  Catalog* catalog = own_catalog ? own_catalog.get() : report_block().open_catalog;
  OpenMember member = TRY(open_entry(catalog, report.request, MemberMode::read));

  const VersionTag tag = TRY(read_version(list, member.get()));
  const auto version = static_cast<int>(wzrlchr(tag.whole()).value);
  const StoredHeader header =
      TRY(StoredHeader::read(TRY(read_record(list, member.get(), kLongestHeader)), version));
  const Method loader = version > kLastFixedLayout ? Method::load_701 : Method::load_606b;

  const int earlier_break_lines = TRY(report.break_lines.num_items());
  Finally discard{[&] {
    ignore(drop_break_lines_after(report.break_lines, earlier_break_lines));
    ignore(list.delete_items());
  }};
  const bool bad_format =
      header.has_columns && TRY(load_columns(list, loader, member.get(), tag, report.state_pool));
  if (!TRY(has_statement_shape(list))) return Status::report_damaged;
  if (header.has_break_lines) {
    TRY(report.break_lines.load(loader, tag.chars.front(), list, member.get()));
  }
  TRY(header.apply_to(report));
  discard.dismiss();

  xppage(list.pool().log);
  member.reset();
  TRY(resume_catalog(header, std::move(own_catalog)));
  return bad_format;
}

/// A failure that lies in the entry itself is told with the entry's name.
Status naming_the_entry(Status status, const StoreRequest& request) {
  if (status == Status::record_too_short || status == Status::record_damaged) {
    status = Status::report_damaged;
  }
  if (status == Status::report_damaged || status == Status::report_not_loaded) {
    wrmksub(inserts(request.library.view(), request.catalog.view(), request.entry.view()));
  }
  return status;
}

Status remake_undo_copies(DefinitionList list, ReportWindowData& report) {
  TRY(std::exchange(report.undo_columns, {}).destroy_with_items());
  report.undo_columns = TRY(list.copy(&report));
  TRY(std::exchange(report.undo_break_lines, {}).destroy_with_items());
  // The copies of the break lines belong to the copies of the columns, which CANCEL puts back
  // once it has deleted the columns of the loaded report.
  report.undo_break_lines = TRY(report.break_lines.copy(report.undo_columns));
  return Status::ok;
}

}  // namespace

Status store(ListCall call) {
  const ReportWindowData& report = *call.at<0>(DefinitionList::kReport);
  const StoreRequest& request = report.request;
  TRY(check_statements(columns_of(call), report));
  const bool reopen = in_current_catalog(request);
  if (reopen) ignore(close_current_catalog());
  const Status stored = store_entry(columns_of(call), report);
  const Status reopened = reopen ? open_current_catalog() : Status::ok;
  TRY(stored);
  TRY(reopened);

  set_message_line(Msg::report_stored, request.library.view(), request.catalog.view(),
                   request.entry.view());
  if (!report_block().in_windows) repmsgb(nullptr);
  return Status::ok;
}

Status load(ListCall call) {
  const DefinitionList list = columns_of(call);
  ReportWindowData& report = *call.at<0>(DefinitionList::kReport);
  const Result<bool> bad_format = load_common(list, report);
  TRY(call.answer(1, failed(bad_format) || *bad_format));
  TRY(naming_the_entry(bad_format.status, report.request));
  return remake_undo_copies(list, report);
}

}  // namespace vyx::classlib::definition_list
