// Checks and applies the options of the REPORT statement.
#include "host/report/procedure/options.h"

#include "host/report/errors.h"
#include "host/report/state.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/services/catalogs.h"

namespace vyx::report {
namespace {

using Flag = ProcedureFlag;
using Value = ProcedureValue;

constexpr int kLargest = 32767;  // that a stored report can hold

// Runs before any option is applied, so a conflict leaves the report block and the host's options
// as they were.
Status check_conflicts(const StatementArea& area) {
  constexpr std::tuple<Flag, const char*, Flag, const char*> kOpposites[] = {
      {Flag::center, "CENTER", Flag::no_center, "NOCENTER"},
      {Flag::windows, "WINDOWS", Flag::no_windows, "NOWINDOWS"},
      {Flag::prompt, "PROMPT", Flag::no_windows, "NOWINDOWS"},
      {Flag::complete_rows, "COMPLETEROWS", Flag::no_complete_rows, "NOCOMPLETEROWS"},
      {Flag::complete_columns, "COMPLETECOLS", Flag::no_complete_columns, "NOCOMPLETECOLS"}};
  for (const auto& [one, name, other, other_name] : kOpposites) {
    if (area.has(one) && area.has(other)) return fail(Msg::options_conflict, name, other_name);
  }
  // These two are accepted with a message only, and the run goes on.
  if (area[Value::glue]) log_message(Msg::option_without_effect, "GLUE$");
  if (area.has(Flag::use_form)) log_message(Msg::option_without_effect, "USEFORM$");
  return Status::ok;
}

Status apply_host_options(const StatementArea& area) {
  for (const auto& [slot, keyword, option] : {std::tuple{Value::line_size, "LS", "LINESIZE"},
                                              std::tuple{Value::page_size, "PS", "PAGESIZE"}}) {
    const std::optional<int> size = area[slot].integer();
    if (size && failed(xoptist(option, *size))) return fail(Msg::option_refused, keyword, *size);
  }
  // With neither flag given, the host's own CENTER setting stays in force. Both at once have been
  // refused by check_conflicts, so testing one flag is enough below.
  if (!area.has(Flag::center) && !area.has(Flag::no_center)) return Status::ok;
  return xoptbst("CENTER", area.has(Flag::center));
}

// An option that was not given keeps the value that the block already has, such as that of a
// stored report. Both bounds are allowed values, and a number outside them leaves the option
// unchanged.
Status set_number(std::int32_t& option, std::optional<int> given, const char* keyword, int lowest,
                  int highest) {
  if (!given) return Status::ok;
  if (*given < lowest || *given > highest) {
    return fail(Msg::option_out_of_range, keyword, lowest, highest);
  }
  option = *given;
  return Status::ok;
}

Status apply_numbers(const StatementArea& area, std::optional<int> spacing) {
  GlobalReportBlock& block = report_block();
  // Read after apply_host_options, so that an LS= on the same statement sets the limits. With a
  // line size of 80, COLWIDTH may be 1 to 80, SPACING 0 to 79 and PSPACE 0 to 80.
  const int line_size = TRY(xoptigt("LINESIZE"));
  TRY(set_number(block.column_width, area[Value::column_width].integer(), "COLWIDTH", 1,
                 line_size));
  TRY(set_number(block.spacing, spacing, "SPACING", 0, line_size - 1));
  TRY(set_number(block.panels, area[Value::panels].integer(), "PANELS", 1, kLargest));
  TRY(set_number(block.panel_space, area[Value::panel_space].integer(), "PSPACE", 0, line_size));
  TRY(set_number(block.by_page_number, area[Value::by_page_number].integer(), "BYPAGENO", 1,
                 kLargest));
  if (const ValueSlot& given = area[Value::quantile_markers]) block.quantile_markers = given.number;
  if (const ValueSlot& given = area[Value::quantile_method]) block.quantile_method = given.number;
  // Only the first byte of the text is kept.
  if (const ValueSlot& given = area[Value::split]) block.split = given.text().front();
  return Status::ok;
}

// A flag can only turn its switch on. One that is not given leaves alone what a stored report has
// set.
void apply_switches(const StatementArea& area) {
  using Block = GlobalReportBlock;
  // BORDER and FRAME share one switch, so either of them gives the top rule.
  constexpr std::pair<Flag, Flag16 Block::*> kSwitches[] = {
      {Flag::show_all, &Block::show_all},   {Flag::wrap, &Block::wrap},
      {Flag::no_header, &Block::no_header}, {Flag::named, &Block::named},
      {Flag::headline, &Block::headline},   {Flag::headskip, &Block::headskip},
      {Flag::missing, &Block::missing},     {Flag::box, &Block::box},
      {Flag::border, &Block::top_rule},     {Flag::frame, &Block::top_rule},
      {Flag::no_alias, &Block::no_alias}};
  for (const auto& [flag, option] : kSwitches) {
    if (area.has(flag)) report_block().*option = true;
  }
  // Unlike the switches above, this is assigned either way, so nothing carries over from an
  // earlier value.
  state().repeat_id_columns = !area.has(Flag::no_fixed_column);
}

// Each setter is called only for an option that was given, so the template otherwise keeps its
// settings.
Status apply_to_template(const StatementArea& area) {
  const auto options = report_block().output_template.as<OutputTemplate>();
  if (const auto divisor = area[Value::vardef].integer()) {
    TRY(options.set_vardef(static_cast<VarianceDivisor>(*divisor)));
  }
  if (const auto definition = area[Value::pctldef].integer()) TRY(options.set_pctldef(*definition));
  if (area.has(Flag::exclnpwgt)) TRY(options.set_exclnpwgt(true));
  // Either flag leads to the call, and its value comes from the positive one: NOCOMPLETEROWS alone
  // sets false, and neither leaves the template's setting.
  if (area.has(Flag::complete_rows) || area.has(Flag::no_complete_rows)) {
    TRY(options.set_complete_rows(area.has(Flag::complete_rows)));
  }
  if (area.has(Flag::complete_columns) || area.has(Flag::no_complete_columns)) {
    TRY(options.set_complete_columns(area.has(Flag::complete_columns)));
  }
  return Status::ok;
}

/// Without positions, the characters take those from 1 on.
Status apply_form_chars(const StatementArea& area) {
  const std::string_view text = area[Value::formchar].text();
  if (text.empty()) return Status::ok;
  std::vector<double> positions;
  // Steps by whole characters rather than bytes, so that one of several bytes takes a single
  // position. Three characters get the positions 1, 2 and 3.
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(first_glyph(rest).bytes)) {
    // A character of any other width than one column is refused.
    if (first_glyph(rest).columns != 1) return fail(Msg::formchar_mismatch, kFormChars);
    positions.push_back(static_cast<double>(positions.size() + 1));
  }
  if (const ValueSlot& given = area[Value::formchar_positions]) {
    // Given positions replace the counted ones, and there must be exactly one for each character;
    // the copy relies on the equal sizes.
    if (given.list<double>().size() != positions.size())
      return fail(Msg::formchar_mismatch, kFormChars);
    std::ranges::copy(given.list<double>(), positions.begin());
  }
  // The range is tested first, so only a number that fits is converted to int; the last test then
  // refuses fractions such as 2.5. Counted positions are checked as well, which refuses a text of
  // more than kFormChars characters.
  const auto is_position = [](double n) { return n >= 1 && n <= kFormChars && n == int(n); };
  if (!std::ranges::all_of(positions, is_position)) return fail(Msg::formchar_mismatch, kFormChars);

  GlobalReportBlock& block = report_block();
  // `count` is in characters and `length` in bytes, so three characters of two bytes each give 3
  // and 6. Both arrays come from the report's pool, and if either cannot be made, the block keeps
  // its former characters.
  block.form_chars = {.positions = TRY(block.report_pool->make<double>(positions.size())),
                      .count = static_cast<std::int32_t>(positions.size()),
                      .text = TRY(block.report_pool->make<char>(text.size())),
                      .length = static_cast<std::int32_t>(text.size())};
  std::ranges::copy(positions, block.form_chars.positions);
  std::ranges::copy(text, block.form_chars.text);
  return Status::ok;
}

// These go into the procedure's state and not into the report block. A FREQ or WEIGHT that names
// no variable is held as 0.
void take_data_statements(const StatementArea& area) {
  SummaryRequest& request = state().statements;
  for (const auto [variable, descending] : area[Value::by].list<ByItem>()) {
    request.by.push_back({variable, descending});
  }
  request.not_sorted = area.has(Flag::not_sorted);
  request.frequency = area[Value::freq].variable().value_or(0);
  request.weight = area[Value::weight].variable().value_or(0);
}

}  // namespace

// The order matters: conflicts are found before anything changes, and the host's line size is set
// before the numbers that are checked against it. A failure further on does not undo what has been
// applied.
Status apply_options(const StatementArea& area, int spacing) {
  TRY(check_conflicts(area));
  TRY(apply_host_options(area));
  // The spacing arrives as a plain number, with no sign of whether it was given. It counts as
  // given when it differs from a new block's default; otherwise the block's present spacing stays.
  const bool spacing_given = spacing != GlobalReportBlock{}.spacing;
  TRY(apply_numbers(area, spacing_given ? std::optional{spacing} : std::nullopt));
  apply_switches(area);
  take_data_statements(area);
  TRY(apply_to_template(area));
  return apply_form_chars(area);
}

// Library, catalog and entry must all be there. The type may be left out, and if present has to
// match kReportType in either case. `option` serves only to name the culprit in the message.
Result<StoreRequest> stored_report(const StoredReportName& name, std::string_view option) {
  const bool is_report =
      name.type.empty() || equal_ignoring_case(name.type.view(), kReportType.view());
  if (name.library.empty() || name.catalog.empty() || name.entry.empty() || !is_report) {
    return fail(Msg::bad_report_name, option);
  }
  // Names are put in upper case, so that the same report is asked for however its name was typed.
  const auto upper = [](const MemberName& part) { return upper_case(part.view()); };
  return StoreRequest{.library = {upper(name.library)},
                      .catalog = {upper(name.catalog)},
                      .entry = {upper(name.entry)}};
}

}  // namespace vyx::report
