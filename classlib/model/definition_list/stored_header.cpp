// The layouts of a stored report's header record, and how its options reach the report.
#include "classlib/model/definition_list/stored_header.h"

#include <cmath>

#include "hostif/services/documents.h"
#include "hostif/services/main_module.h"

namespace vyx::classlib {
namespace {

// Up to this version the record ends before the five template fields, and a report loaded from it
// gets the defaults of StoredHeader, such as pctldef 5.
constexpr int kLastWithoutTemplate = 802;
constexpr std::size_t kLibraryLength = 8;
constexpr std::size_t kLongestDescription = 256;
constexpr std::size_t kOldNameLength = 8;
constexpr std::size_t kOldDescriptionLength = 40;

// Runs of fields that go into a record as they come out of it.

void transfer_page_options(auto& record, auto& header) {
  // The order of these eleven two-byte fields is the layout itself. Both readers and the writer
  // come through here, so moving or adding a field would shift all that follows it in entries
  // already stored.
  auto& options = header.options;
  record.int16(options.deferred, options.center, options.show_all, options.page_size,
               options.line_size, options.column_width, options.spacing, options.panels,
               options.panel_space, header.has_columns, header.has_break_lines);
}

// Only the variable layout uses this. The fixed one reads the same eight switches in the same
// order, but by groups, since its records may stop between them.
void transfer_switches(auto& record, auto& header) {
  auto& options = header.options;
  record.int16(options.wrap, options.no_header, options.named, options.headline, options.headskip,
               options.box, options.top_rule, options.missing);
}

void transfer_template(auto& record, auto& header) {
  record.int16(header.vardef, header.exclnpwgt, header.pctldef, header.complete_rows,
               header.complete_columns);
}

// Names have set widths here, 80 bytes from the description to the current catalog (40 + 5 * 8).
// There are no form characters, so apply_to later leaves the block with none.
void read_fixed_layout(RecordReader& record, StoredHeader& header) {
  record.int16(header.options.split);
  transfer_page_options(record, header);
  header.request.description = {record.padded(kOldDescriptionLength)};
  header.request.library = {record.padded(kLibraryLength)};
  header.request.catalog = {record.padded(kOldNameLength)};
  header.request.entry = {record.padded(kOldNameLength)};
  header.current_catalog.library = {record.padded(kLibraryLength)};
  header.current_catalog.catalog = {record.padded(kOldNameLength)};

  // The record grew with the releases, by these groups of switches.
  const auto read_group = [&](auto&... switches) {
    // A group is read whole or not at all. With 10 bytes left, the first group takes 6 and the
    // second 4; the third finds nothing, and its switches keep their defaults.
    if (!record.has(sizeof(std::int16_t) * sizeof...(switches))) return false;
    record.int16(switches...);
    return true;
  };
  ReportSettings& options = header.options;
  // The chain must stop at the first absent group. Otherwise two bytes left after the first group,
  // too few for the second and third, would be taken for `missing`.
  ignore(read_group(options.wrap, options.no_header, options.named) &&
         read_group(options.headline, options.headskip) &&
         read_group(options.box, options.top_rule) && read_group(options.missing));
}

void read_variable_layout(RecordReader& record, StoredHeader& header) {
  header.options.split = record.character();
  // The writer pads the split character to two bytes; this passes over the second.
  record.skip(1);
  transfer_page_options(record, header);
  // A negative count is taken as zero, because resize would turn it into a huge unsigned size.
  header.form_positions.resize(std::max(record.int16(), 0));
  for (double& position : header.form_positions) record.int16(position);
  // The text is there only when positions are; record() writes it under the same condition, and
  // the two must stay in step.
  if (!header.form_positions.empty()) header.form_text = record.counted();
  header.request.description = {record.counted(kLongestDescription)};
  header.request.library = {record.padded(kLibraryLength)};
  header.request.catalog = {record.counted(kNameLength)};
  header.request.entry = {record.counted(kNameLength)};
  header.current_catalog.library = {record.padded(kLibraryLength)};
  header.current_catalog.catalog = {record.counted(kNameLength)};
  transfer_switches(record, header);
}

// The template stays owned by the result until apply_to releases it to the block, so a failure in
// between does not leave it without an owner.
Result<Owned<OutputTemplate>> make_template(const StoredHeader& header) {
  GlobalReportBlock& block = report_block();
  return Owned{TRY(block.manager.make<OutputTemplate>(
      named(Attr::report_block, &block), output_item(yemtxt("rep"), Attr::name),
      named(Attr::view, std::string_view{"rep_view"}),
      output_item(yemmsg(Msg::template_description), Attr::description),
      named(Attr::vardef, header.vardef), named(Attr::pctldef, header.pctldef),
      named(Attr::exclnpwgt, header.exclnpwgt),
      named(Attr::complete_columns, header.complete_columns),
      named(Attr::complete_rows, header.complete_rows)))};
}

/// A copy of the values that lives as long as the pool; null when there are none.
template <class T>
Result<T*> lasting_copy(Pool* pool, std::span<const T> values) {
  if (values.empty()) return static_cast<T*>(nullptr);
  // The block keeps bare pointers to these values, while the vectors of the header go away with
  // it. The memory is raw, so T has to be a plain type like the double and char used here.
  auto* copy = static_cast<T*>(repmget(pool, static_cast<std::int64_t>(values.size_bytes())));
  if (!copy) return Status::no_memory;
  std::ranges::copy(values, copy);
  return copy;
}

/// Sets a host option, and answers its value: the old one when the host refuses the new, and the
/// asked one, after a note of why, when the host cannot say what it holds.
int set_size_option(std::string_view option, int value) {
  if (failed(xoptist(option, value))) log_message(Msg::stored_size_ignored, option, value);
  // Read back even when the host took the value. If it refuses 300 and holds 80, the answer is 80.
  const Result<int> held = xoptigt(option);
  if (!failed(held)) return *held;
  xprrlog(nullptr, held.status);
  return value;
}

/// Forgets what was under way for the report that the loaded one replaces. All other fields of
/// the block belong to the running procedure, or are options.
void merge_repcom(GlobalReportBlock& block, ReportWindowData& report) {
  block.loaded_report = true;
  block.prepared = &report;
  block.numeric_fill = kMissing;
  block.message_line = {};
  block.message_waiting = false;
  block.pending_move = Placement::unset;
  block.pending_moves = nullptr;
  block.pending_span = block.new_column = {};
  block.added_items = nullptr;
  block.page_break_line = {};
  block.compute_pending = 0;
  block.stop = false;
}

/// The host takes the sizes and CENTER too; a size that it refuses stays as it was.
void load_repstat(const StoredHeader& header, GlobalReportBlock& block, ReportWindowData& report) {
  const ReportSettings& options = header.options;
  options.give_to(block, report);
  // From here on the request holds the names stored in the record, not those the entry was opened
  // by, so the entry must be open before this.
  report.request = header.request;
  ignore(xoptbst("CENTER", options.center));
  // The sizes come after give_to, so that the report ends up with what the host holds and not with
  // what was stored.
  report.page_size = set_size_option("PAGESIZE", options.page_size);
  report.line_size = set_size_option("LINESIZE", options.line_size);
}

}  // namespace

// Gathers options from the block and the report, and the last five fields from the output
// template. has_columns and has_break_lines stay false here; store_records sets them before it
// writes the record.
Result<StoredHeader> StoredHeader::of(const ReportWindowData& report) {
  const GlobalReportBlock& block = report_block();
  const FormChars& form = block.form_chars;
  const auto output = block.output_template.as<OutputTemplate>();
  // The line size is the one that the host has now.
  ReportSettings options = ReportSettings::of(block, report);
  options.line_size = TRY(xoptigt("LINESIZE"));
  return StoredHeader{.options = options,
                      .form_positions = {form.positions, form.positions + form.count},
                      .form_text = {form.text, form.text + form.length},
                      .request = report.request,
                      .current_catalog = block.open_catalog_name,
                      .vardef = TRY(output.vardef()),
                      .exclnpwgt = TRY(output.exclnpwgt()),
                      .pctldef = TRY(output.pctldef()),
                      .complete_rows = TRY(output.complete_rows()),
                      .complete_columns = TRY(output.complete_columns())};
}

Result<StoredHeader> StoredHeader::read(RecordReader record, int version) {
  StoredHeader header;
  // The header record repeats the version tag that read_version took from the record before it.
  record.skip(kCurrentVersion.chars.size());
  ReportSettings& options = header.options;
  record.int16(options.by_page_number);
  options.quantile_markers = record.real();
  options.quantile_method = record.real();
  record.int16(options.no_alias);
  if (version <= kLastFixedLayout) {
    read_fixed_layout(record, header);
  } else {
    read_variable_layout(record, header);
  }
  if (version > kLastWithoutTemplate) transfer_template(record, header);
  // The reads above are not checked one by one; this single check keeps a header from a damaged
  // record from being returned.
  TRY(record.status());
  return header;
}

// Writes just the newest layout and must mirror read_variable_layout field by field, with the
// common fields before it and the template fields after it.
RecordWriter StoredHeader::record() const {
  RecordWriter record;
  record.chars(kCurrentVersion.whole());
  record.int16(options.by_page_number);
  record.real(options.quantile_markers);
  record.real(options.quantile_method);
  record.int16(options.no_alias);
  record.padded({&options.split, 1}, 2);
  transfer_page_options(record, *this);
  record.int16(form_positions.size());
  for (const double position : form_positions) {
    // Only the whole part is kept: 2.9 is stored as 2 and -2.9 as -2. After trunc, llround merely
    // changes the type.
    record.int16(static_cast<std::int16_t>(std::llround(std::trunc(position))));
  }
  if (!form_positions.empty()) record.counted(form_text);
  record.counted(request.description.view());
  record.padded(request.library.view(), kLibraryLength);
  record.counted(request.catalog.view());
  record.counted(request.entry.view());
  record.padded(current_catalog.library.view(), kLibraryLength);
  record.counted(current_catalog.catalog.view());
  transfer_switches(record, *this);
  transfer_template(record, *this);
  return record;
}

// All steps that can fail come first: the two copies, the new template and the handing over. What
// follows only assigns or ignores refusals, so the report and block are not left half changed.
Status StoredHeader::apply_to(ReportWindowData& report) const {
  GlobalReportBlock& block = report_block();
  const FormChars form{TRY(lasting_copy<double>(report.state_pool, form_positions)),
                       static_cast<std::int32_t>(form_positions.size()),
                       TRY(lasting_copy<char>(report.state_pool, form_text)),
                       static_cast<std::int32_t>(form_text.size())};
  auto successor = TRY(make_template(*this));
  // The old template is reached through the block, so this has to happen before the block's handle
  // is replaced below.
  TRY(block.output_template.as<OutputTemplate>().hand_over(successor));

  block.output_template = successor.release();
  block.form_chars = form;
  merge_repcom(block, report);
  load_repstat(*this, block, report);
  return Status::ok;
}

}  // namespace vyx::classlib
