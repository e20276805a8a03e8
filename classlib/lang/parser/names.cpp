// Names: plain ones, those of stored reports, and the dotted ones of compute blocks.
#include "classlib/lang/parser/parser_data.h"
#include "hostif/services/compiler.h"

namespace vyx::classlib::parser {
namespace {

constexpr std::size_t kLongestEntryPart = 8;
constexpr std::size_t kLongestCompoundName = 131;

Status split_entry_name(const Step& step, StoredReportName& name) {
  const std::vector<std::string> parts = znamdiv(step.token.text);
  MemberName* const fields[] = {&name.library, &name.catalog, &name.entry, &name.type};
  std::size_t next = parts.size() == 1 ? 1 : 0;  // a name without a dot goes to the catalog part
  for (const std::string& part : parts) {
    if (next == std::size(fields)) return step.refuse(Msg::too_many_name_parts);
    if (part.size() > kLongestEntryPart) return step.refuse(Msg::name_part_too_long);
    *fields[next++] = MemberName{upper_case(part)};
  }
  return Status::ok;
}

}  // namespace

Result<std::string> Step::name() const {
  std::string name = xtoknam(token, NameCase::as_written);
  if (name.empty() || name.size() > kNameLength) return refuse(Msg::bad_name_length, token.text);
  return name;
}

/// Fills the entry-name record of the slot that the host has selected.
Status zscreen(const Step& step) {
  using Part = EntryPart;
  ValueSlot& slot = step.state.current_area->slots[step.state.current_slot];
  if (!slot)
    slot = {.given = true,
            .address = TRY(control_block().statement_pool->make<StoredReportName>())};
  StoredReportName& name = *slot.record<StoredReportName>();
  switch (step.argument<Part>()) {
    case Part::name:
      name = {.read = name.read, .protect = name.protect};
      return split_entry_name(step, name);
    case Part::read: name.read = MemberName{step.keyword()}; return Status::ok;
    case Part::protect: name.protect = MemberName{step.keyword()}; return Status::ok;
  }
  return step.refuse(Msg::name_part_too_long);
}

/// A faulty name is entered all the same, so that the statement can be compiled to its end.
Status compnd(const Token& token) {
  CompilerState& compiler = *procedure().compiler;
  const auto refuse = [&](Msg message) {
    log_error_at(token, message, token.text);
    compiler.error = true;
  };
  const std::vector<std::string> parts = znamdiv(token.text);
  std::string name{token.text};
  if (parts.size() == 2 && parts[0].size() <= kNameLength) {
    name = parts[0] + '.' + parts[1];
    const StatisticNames statistics =
        static_cast<ParserData*>(parse_state().parser)->statistic_names;
    if (masked(statistics.number(parts[1]).status) == Status::not_found)
      refuse(Msg::not_a_statistic);
  } else {
    refuse(Msg::bad_compound_name);
  }
  Symbol* symbol =
      dssent(compiler, name.substr(0, kLongestCompoundName), SymbolMask::variables, Lookup::enter);
  compiler.add_seen(symbol);
  dsssee(*symbol, true);
  return Status::ok;
}

}  // namespace vyx::classlib::parser
