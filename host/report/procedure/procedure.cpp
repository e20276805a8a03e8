// The procedure: its statements are parsed into a report, which is then run as they ask.
#include "host/report/blocks.h"
#include "host/report/engine/model.h"
#include "host/report/errors.h"
#include "host/report/procedure/batch.h"
#include "host/report/procedure/options.h"
#include "host/report/procedure/storing.h"
#include "host/report/procedure/windows.h"
#include "host/report/services.h"
#include "host/report/state.h"
#include "hostif/ascii.h"
#include "hostif/model/parser.h"
#include "hostif/services/supervisor.h"

namespace vyx::report {
namespace {

using Flag = ProcedureFlag;
using Value = ProcedureValue;

class Procedure {
 public:
  Procedure() = default;
  Procedure(const Procedure&) = delete;
  ~Procedure() {
    state().run.reset();
    ignore(drop_stacks());
    repstde(report_);
    block_.prepared = nullptr;
    for (BreakLine* line : {&parsed_.page_before, &parsed_.page_after}) ignore(line->destroy());
    ignore(parsed_.defines.destroy_with_items());
    ignore(parsed_.break_lines.destroy_with_items());
  }

  Status run(std::string_view name, PrintFile& file) {
    if (const Status parsed = parse(name); parsed == Status::statement_error) {
      return check_the_rest();
    } else {
      TRY(parsed);
    }
    TRY(take_input());
    TRY(build_report());

    std::optional<StoreRequest> target;
    if (const auto* given = area()[Value::outrept].record<StoredReportName>()) {
      target = TRY(stored_report(*given, "OUTREPT"));
      TRY(check_catalog(*target));
    }
    TRY(in_windows() ? work_in_windows() : run_in_batch(file));
    return target ? store_report(report_, *target, unstored_options()) : Status::ok;
  }

 private:
  StatementArea& area() const { return *parsed_.procedure_area; }

  bool in_windows() const {
    return (area().has(Flag::windows) || area().has(Flag::prompt)) && !area().has(Flag::no_exec);
  }

  /// VALIDVARNAME=ANY takes any text for a name, the other settings plain names only.
  static Result<int> name_rule() {
    return upper_case(TRY(xoptcgt("VALIDVARNAME"))) == "ANY" ? kAnyNameRule : kPlainNameRule;
  }

  /// A statement that fails leaves what it was making half made. Only the procedure statement,
  /// COLUMN and DEFINE make what the other statements and the compute blocks depend on.
  static bool leaves_others_whole(const Token& first, bool is_first) {
    constexpr std::string_view kMakers[] = {"COLUMN", "COLUMNS", "COL", "COLS", "DEFINE"};
    return !is_first && std::ranges::none_of(kMakers, [&](auto word) { return first.is(word); });
  }

  /// Every statement is parsed, so that all their errors are told at once. A statement error is
  /// answered only when the model can still be checked.
  Status parse(std::string_view name) {
    TRY(repstin(report_));
    block_.prepared = &report_;
    parsed_.columns = report_.columns = TRY(block_.manager.make<DefinitionList>());
    parsed_.break_lines = TRY(block_.manager.make<BreakLineList>());
    parsed_.style_target = block_.output_template.as<StyleTarget>();
    parsed_.name_rule = TRY(name_rule());

    const Owned parser{TRY(block_.manager.make<Parser>())};
    bool faulty = false, checkable = true;
    for (bool is_first = true; xsnext(); is_first = false) {
      const Token first = xttkcur(xtanch());
      const Status status = parser.parse_statements(parsed_);
      TRY(status);
      const bool failed_here = status == Status::statement_error || parsed_.error;
      checkable &= !failed_here || leaves_others_whole(first, is_first);
      faulty |= failed_here;
    }
    if (faulty || parse_state().error) {
      const bool whole = checkable && parsed_.procedure_area && !in_windows();
      return whole ? Status::statement_error : Status::already_reported;
    }
    has_style_ = static_cast<bool>(TRY(parsed_.style_target.get<Style>(Attr::style)));
    return parsed_.procedure_area ? Status::ok : fail(Msg::no_statements, name);
  }

  /// After a statement error the model is still checked and the blocks compiled, so that their
  /// errors are told in the same run; the report does not run.
  Status check_the_rest() {
    if (take_input() == Status::ok && !is_empty_file_ && build_report() == Status::ok) {
      ignore(state().run.emplace().begin(report_, block_.data_set));
    }
    return Status::already_reported;
  }

  Status take_input() {
    block_.data_set = area().take_data_set();
    if (!block_.data_set) return in_windows() ? Status::ok : fail(Msg::no_input);
    is_empty_file_ = xoinfo(block_.data_set).observations == 0;
    const Status status =
        xowhere(block_.data_set, area()[Value::data].record<DataSetOption>()->where);
    return status == Status::bad_where ? Status::already_reported : status;
  }

  /// What the statements say is laid over a stored report.
  Status build_report() {
    if (const auto* given = area()[Value::report].record<StoredReportName>()) {
      TRY(load_report(report_, TRY(stored_report(*given, "REPORT"))));
      TRY(tell_replacements(report_, parsed_.defines, parsed_.break_lines));
    }
    TRY(apply_options(area(), parsed_.spacing));
    TRY(take_options(report_));
    block_.name_rule = parsed_.name_rule;
    block_.page_top_line = parsed_.page_before;
    block_.page_break_line = parsed_.page_after;
    for (const BreakLine line : {parsed_.page_before, parsed_.page_after}) {
      if (line) TRY(line.set_id_number(kReportLevel));
    }

    // The windows begin with a choice of columns of their own, unless some are spoken of.
    const bool spoken_of = parsed_.defines || TRY(parsed_.break_lines.num_items()) > 0;
    if (TRY(report_.columns.num_items()) == 0 && block_.data_set && (spoken_of || !in_windows())) {
      TRY(populate_columns(report_, block_.data_set));
    }
    if (parsed_.defines) TRY(report_.columns.merge(parsed_.defines));
    return take_break_lines();
  }

  /// Moves the parsed break lines into the report's list. When that stops part way, the lines that
  /// went over leave the parsed list, so that each is deleted once.
  Status take_break_lines() {
    const Status moved = report_.break_lines.consolidate(parsed_.break_lines);
    if (!failed(moved)) return parsed_.break_lines.remove_all();
    for (const BreakLine line : TRY(parsed_.break_lines.items())) {
      if (TRY(report_.break_lines.index_of(line)) > 0) TRY(parsed_.break_lines.remove_item(line));
    }
    return moved;
  }

  Status open_output() {
    const auto* given = area()[Value::out].record<DataSetOption>();
    if (given) block_.output_data_set = TRY(xoopen(given->request(OpenMode::output)));
    return Status::ok;
  }

  std::optional<CatalogName> catalog(Value library, Value member) const {
    if (!area()[member]) return std::nullopt;
    return CatalogName{area()[library].text(), area()[member].text()};
  }

  Status work_in_windows() {
    if (!state().statements.by.empty()) return fail(Msg::options_conflict, "BY", "WINDOWS");
    TRY(open_output());
    TRY(run_windows(report_, {.prompt = area().has(Flag::prompt),
                              .command_line = area().has(Flag::command),
                              .no_keys_window = area().has(Flag::no_keys_window),
                              .help = catalog(Value::help_library, Value::help_catalog),
                              .profile = catalog(Value::profile_library, Value::profile_catalog)}));
    if (area().has(Flag::list)) replist(block_.log, report_, nullptr);
    return Status::ok;
  }

  Status run_in_batch(PrintFile& file) {
    const bool only_runs =
        !area().has(Flag::list) && !area().has(Flag::no_exec) && !area()[Value::outrept];
    // The variables of a file without rows have no types that the columns could be checked against.
    if (is_empty_file_ && only_runs) return say_empty();

    const auto summary = TRY(block_.stat_manager.make<Summary>());
    report_.summary = summary;
    TRY(summary.set_data_set(block_.data_set));
    Run& run = state().run.emplace();
    TRY(run.begin(report_, block_.data_set));
    if (area().has(Flag::list)) replist(block_.log, report_, nullptr);
    if (area().has(Flag::no_exec)) return Status::ok;

    TRY(open_output());
    if (!TRY(print_report(run, report_, file))) return say_empty();
    if (block_.output_data_set) xomsg(block_.output_data_set);
    return xoclose(std::exchange(block_.output_data_set, nullptr), Closing::keep);
  }

  Status say_empty() const {
    log_message(Msg::no_observations, xoinfo(block_.data_set).name);
    return Status::ok;
  }

  std::vector<std::string_view> unstored_options() const {
    std::vector<std::string_view> options;
    if (area()[Value::contents]) options.push_back("CONTENTS=");
    if (area()[Value::caption]) options.push_back("CAPTION=");
    if (area().has(Flag::span_rows)) options.push_back("SPANROWS");
    if (has_style_) options.push_back("STYLE");
    return options;
  }

  GlobalReportBlock& block_ = report_block();
  ReportWindowData report_;
  ParsedReport parsed_;
  bool has_style_ = false;
  bool is_empty_file_ = false;
};

Status run_procedure(std::string_view name, std::string_view statements, PrintFile& file) {
  if (const auto begun = repinit(); failed(begun)) {
    xprrlog(nullptr, begun.status);
    return begun.status;
  }
  Finally end{[] { repterm(); }};
  xsopen(name, statements);
  Finally close{[] { xsclose(); }};
  return settle(Procedure{}.run(name, file)) ? Status::ok : Status::already_reported;
}

}  // namespace

void provide_procedure(MainTable& table) { table.provide(repmain, run_procedure); }

}  // namespace vyx::report
