// Writes a report back as the statements that make it.
#include <fmt/format.h>

#include <algorithm>

#include "host/report/errors.h"
#include "host/report/services.h"
#include "host/report/state.h"
#include "hostif/ascii.h"
#include "hostif/listing.h"

namespace vyx::report {
namespace {

// Turns a report's model back into statement text, line by line, for an editor or, when none is
// given, the log. write_report fixes the order: the REPORT statement, BY, FREQ and WEIGHT, the
// columns with their definitions and compute blocks, the breaks, and last the page blocks.
// Statements composed here are wrapped by write_statement, while the objects of the model list
// themselves into a target of the same width. Columns may carry lent aliases meanwhile, so the
// model is changed during the listing and put back when write_report returns.
constexpr int kListingWidth = 78;

using Words = std::vector<std::string>;

// A quote inside the text is doubled, so that it does not end the literal: a"b becomes "a""b".
std::string quoted(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) result.append(c == '"' ? 2 : 1, c);
  return result + '"';
}

// Without a library the member is written as a quoted string. With one, a member that is not a
// plain name becomes a name literal: MY DATA in library WORK gives DATA=WORK."MY DATA"n.
std::string data_option(const DataSet* data_set) {
  const DataSetInfo input = xoinfo(data_set);
  if (input.library.empty()) return "DATA=" + quoted(input.member);
  const auto member =
      is_plain_name(input.member) ? std::string{input.member} : quoted(input.member) + 'n';
  return fmt::format("DATA={}.{}", input.library, member);
}

// The positions and the characters have lengths of their own. Positions 1 and 2 with the text |-
// give FORMCHAR(1 2)="|-".
std::string formchar_option(const FormChars& given) {
  const std::span positions{given.positions, static_cast<std::size_t>(given.count)};
  return fmt::format("FORMCHAR({})={}", fmt::join(positions, " "),
                     quoted({given.text, static_cast<std::size_t>(given.length)}));
}

Result<Words> procedure_options(const ReportWindowData& report) {
  constexpr const char* kDivisors[] = {"DF", "WEIGHT", "N", "WDF"};
  const GlobalReportBlock& block = report_block();
  const auto options = block.output_template.as<OutputTemplate>();
  // The number counts from 1 and picks a name from the table, so it is held within 1 to 4: 3 gives
  // N, and 0 would give DF.
  const auto divisor = std::clamp(static_cast<int>(TRY(options.vardef())), 1,
                                  static_cast<int>(std::size(kDivisors)));
  const int pctldef = TRY(options.pctldef());

  Words words;
  // The word is built before add is called, wanted or not, so its arguments must be valid in
  // either case. For VARDEF the clamp above sees to that.
  const auto add = [&](bool wanted, std::string word) {
    if (wanted) words.push_back(std::move(word));
  };
  if (block.data_set) add(true, data_option(block.data_set));
  add(true, fmt::format("LS={} PS={}", report.line_size, report.page_size));
  add(true, "SPLIT=" + quoted({&report.split, 1}));
  add(true, report.center ? "CENTER" : "NOCENTER");
  add(true, fmt::format("COLWIDTH={} SPACING={}", report.column_width, report.spacing));
  add(report.panels > 1, fmt::format("PANELS={} PSPACE={}", report.panels, report.panel_space));
  add(report.headline, "HEADLINE");
  add(report.headskip, "HEADSKIP");
  add(report.no_header, "NOHEADER");
  add(report.named, "NAMED");
  add(report.wrap, "WRAP");
  add(report.box, "BOX");
  add(report.top_rule, "FRAME$");
  add(report.show_all, "SHOWALL");
  add(block.missing, "MISSING");
  add(block.no_alias, "NOALIAS");
  add(block.form_chars.count > 0, formchar_option(block.form_chars));
  add(block.by_page_number > 0, fmt::format("BYPAGENO={}", block.by_page_number));
  // Written only when it differs from what a fresh SummaryRequest holds, as is PCTLDEF below, so a
  // default is left unsaid.
  add(divisor != static_cast<int>(SummaryRequest{}.divisor),
      fmt::format("VARDEF={}", kDivisors[divisor - 1]));
  add(pctldef != SummaryRequest{}.percentile_definition, fmt::format("PCTLDEF={}", pctldef));
  add(TRY(options.exclnpwgt()), "EXCLNPWGT");
  add(TRY(options.complete_rows()), "COMPLETEROWS");
  // The one option here that is written when its flag is off.
  add(!TRY(options.complete_columns()), "NOCOMPLETECOLS");
  return words;
}

template <class Write>
void write_statement(Write& write, std::string line, const Words& words) {
  for (const std::string& word : words) {
    // The 2 stands for the blank before the word and the semicolon that may follow it. A line of
    // 70 characters takes a word of 6, which makes 78, but a word of 7 starts a new line. The
    // blank left in the line, with the one before the word, indents continuation lines by two.
    // Words are never split.
    if (line.size() + word.size() + 2 > kListingWidth) write(std::exchange(line, " "));
    line += ' ' + word;
  }
  write(line + ';');
}

/// BY, FREQ and WEIGHT.
template <class Write>
void write_data_statements(Write& write) {
  const SummaryRequest& given = state().statements;
  const auto name_of = [](int number) {
    const std::string_view name = (*xvname(report_block().data_set, number))->name();
    return is_plain_name(name) ? std::string{name} : quoted(name) + 'n';
  };
  Words by;
  // DESCENDING and its variable form one word, so a line break cannot come between them.
  for (const auto& [variable, descending] : given.by) {
    by.push_back((descending ? "DESCENDING " : "") + name_of(variable));
  }
  if (given.not_sorted) by.push_back("NOTSORTED");
  // NOTSORTED alone makes no statement; there must be a BY variable. A variable number of 0
  // likewise leaves out FREQ or WEIGHT.
  if (!given.by.empty()) write_statement(write, "BY", by);
  if (given.frequency) write_statement(write, "FREQ", {name_of(given.frequency)});
  if (given.weight) write_statement(write, "WEIGHT", {name_of(given.weight)});
}

/// The model lists a block at a break; one at the page differs only in its first statement.
template <class Write>
Status write_page_block(Write& write, BreakLine line, std::string_view side) {
  if (!line) return Status::ok;
  constexpr std::pair<LineOption, const char*> kOptions[] = {{LineOption::ol, "OL"},
                                                             {LineOption::dol, "DOL"},
                                                             {LineOption::ul, "UL"},
                                                             {LineOption::dul, "DUL"},
                                                             {LineOption::skip, "SKIP"}};
  constexpr const char* kJustifications[] = {"LEFT", "CENTER", "RIGHT"};
  Words options;
  // The location is shifted by one to index the table, so -1, 0 and 1 give LEFT, CENTER and RIGHT.
  // Nothing is written unless the flags say that a justification was given.
  if (TRY(line.break_flags()) & kJustificationGiven) {
    options.push_back(kJustifications[static_cast<int>(TRY(line.location())) + 1]);
  }
  for (const auto& [option, word] : kOptions) {
    if (TRY(line.get_option(option))) options.push_back(word);
  }

  bool begun = false;
  // The first line with text that the model lists is replaced by a COMPUTE statement for the page;
  // empty lines before it and everything after it pass through. A model that lists nothing
  // therefore yields no statement at all.
  const auto write_block = [&](std::string_view text) {
    if (begun || text.empty()) return write(text);
    begun = true;
    write_statement(write, fmt::format("COMPUTE {} _PAGE_{}", side, options.empty() ? "" : " /"),
                    options);
  };
  return lines_to(write_block, kListingWidth).receive(line, Method::list_compute);
}

/// A column's DEFINE statement and compute block, as one text.
Result<std::string> definition_text(Definition column) {
  std::string text;
  const auto take = [&](std::string_view line) { (text += line) += '\n'; };
  const ListingTarget target = lines_to(take, kListingWidth);
  // Both parts go into the text, so columns that differ only in their compute blocks do not count
  // as defined alike.
  TRY(column.list(target));
  TRY(column.list_compute(target));
  return text;
}

// Names are compared as well as aliases, without regard to case, so a lent alias cannot be
// mistaken for the name of some column.
bool alias_is_free(std::string_view alias, const std::vector<Definition>& items) {
  return std::ranges::none_of(items, [&](Definition item) {
    return equal_ignoring_case(*item.name(), alias) || item.has_this_alias(alias);
  });
}

/// The aliases a listing gives columns for the time it is written, and gives back after.
class ListedAliases {
 public:
  ListedAliases() = default;
  // A copy would hold the same entries and give the aliases back a second time.
  ListedAliases(const ListedAliases&) = delete;
  // Runs on a failed listing too, since every early return of write_report destroys the object. A
  // destructor has no status to return, so failures here are dropped.
  ~ListedAliases() {
    for (const Kept& kept : kept_) {
      ignore(kept.column.set_alias(kept.alias));
      ignore(kept.column.set_alias_literal(kept.literal));
    }
  }

  /// A DEFINE statement is for every column of its alias, so a column that shares its alias with
  /// an earlier one but not its definition is listed under an alias of its own. Answers the
  /// columns whose DEFINE statements are to be written.
  Result<std::vector<Definition>> make_distinct(DefinitionList columns) {
    // Say three columns share alias X, the first defined one way and the other two alike in
    // another. The first keeps X, the second is lent _A1, and the third finds the second in kept_
    // and takes _A1 too. Two DEFINE statements come out, for the first and the second.
    const std::vector<Definition> items = TRY(columns.items());
    std::vector<std::pair<Definition, std::string>> defined;
    int counter = 1;
    for (const Definition column : items) {
      if (column.is_bracket()) continue;
      const std::string text = TRY(definition_text(column));
      const std::string_view alias = TRY(column.alias());
      const auto shares = [&](const auto& other) { return other.first.has_this_alias(alias); };
      const auto sharing = std::ranges::find_if(defined, shares);
      if (sharing == defined.end()) {
        defined.emplace_back(column, text);
        continue;
      }
      if (sharing->second == text) continue;
      // Columns defined alike still share the alias they are given.
      const auto alike = std::ranges::find_if(kept_, [&](const Kept& kept) {
        return equal_ignoring_case(kept.alias, alias) && kept.text == text;
      });
      const bool shared = alike != kept_.end();
      std::string own;
      if (shared) {
        own = TRY(alike->column.alias());
      } else {
        // The counter is not reset between columns, so numbers already tried are not tried again.
        do own = fmt::format("_A{}", counter++);
        while (!alias_is_free(own, items));
      }
      // Recorded before the alias is changed, so that the destructor restores it even if one of
      // the next calls fails. The old alias is copied because the view may not outlast the change.
      kept_.push_back({column, std::string{alias}, TRY(column.alias_literal()), text});
      TRY(column.set_alias(own));
      TRY(column.set_alias_literal(false));
      // The text is taken again, as it now bears the lent alias. The copy in kept_ stays under the
      // old one, which is what later columns are compared with.
      if (!shared) defined.emplace_back(column, TRY(definition_text(column)));
    }
    std::vector<Definition> listed;
    for (const auto& entry : defined) listed.push_back(entry.first);
    return listed;
  }

 private:
  struct Kept {
    Definition column;
    std::string alias;  // its own
    bool literal;
    std::string text;  // of its definition under its own alias
  };
  std::vector<Kept> kept_;
};

Status write_columns(DefinitionList columns, ListingTarget target, ListedAliases& aliases) {
  if (!columns) return Status::ok;
  // Must come before the columns are listed, so that the COLUMN statement and the definitions are
  // written under the same aliases.
  const std::vector<Definition> defined = TRY(aliases.make_distinct(columns));
  TRY(columns.list_column(target));
  // Two loops, so that all DEFINE statements stand before the first compute block.
  for (const Definition column : defined) TRY(column.list(target));
  for (const Definition column : defined) TRY(column.list_compute(target));
  return Status::ok;
}

Status write_report(const ReportWindowData& report, Editor* editor) {
  const auto write = [editor](std::string_view line) {
    editor ? ignore(xnewrit(editor, trimmed(line))) : xpsnlog(nullptr, trimmed(line));
  };
  const ListingTarget target = lines_to(write, kListingWidth);
  write_statement(write, "REPORT", TRY(procedure_options(report)));
  write_data_statements(write);
  // Declared here rather than in write_columns, so that the aliases stay lent while the breaks and
  // page blocks are listed as well.
  ListedAliases aliases;
  TRY(write_columns(report.columns, target, aliases));
  // One pass over all breaks for their own statements, then another for their compute blocks.
  for (const Method listing : {Method::list, Method::list_compute}) {
    TRY(for_each(report.break_lines,
                 [&](BreakLine line) { return target.receive(line, listing); }));
  }
  TRY(write_page_block(write, report_block().page_top_line, "BEFORE"));
  return write_page_block(write, report_block().page_break_line, "AFTER");
}

}  // namespace

// The service returns nothing, so settle is where a failure ends: it is logged there unless that
// has been done.
void provide_listing(MainTable& table) {
  table.provide(replist, [](Task*, ReportWindowData& report, Editor* editor) {
    settle(write_report(report, editor));
  });
}

}  // namespace vyx::report
