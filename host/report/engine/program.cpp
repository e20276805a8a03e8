// Has the compute blocks compiled, and runs them on rows.
#include "host/report/engine/program.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_set>

#include "hostif/ascii.h"
#include "hostif/display_text.h"

namespace vyx::report {
namespace {

/// The variables that the report supplies: the columns first, so that they have the columns' types.
class SuppliedVariables {
 public:
  // The first name added wins, whatever its case, so a later variable whose name a column already
  // uses is dropped and the column's type stands. The record points at the characters of `name`
  // without copying them, so whatever owns the name has to outlive the chain.
  void add(std::string_view name, int text_length) {
    if (name.empty() || !names_.insert(upper_case(name)).second) return;
    Variable variable;
    variable.name_text = name.data();
    variable.name_length = static_cast<std::int16_t>(name.size());
    variable.type_code = text_length > 0 ? Variable::kCharacter : Variable::kNumeric;
    variable.length = text_length > 0 ? text_length : sizeof(double);
    // Taken before the push, this links the new record to the one that was at the front, so the
    // chain runs from the last added to the first.
    variable.next = first();
    chain_.push_front(variable);
  }

  const Variable* first() const { return chain_.empty() ? nullptr : &chain_.front(); }

 private:
  // A deque leaves its elements where they are when one is pushed at the front. The `next`
  // pointers between them depend on that.
  std::deque<Variable> chain_;
  std::unordered_set<std::string> names_;  // in upper case
};

void assign(const Symbol& symbol, std::string_view text) {
  const std::span<char> area = symbol.text_area();
  if (text.size() > area.size()) text = cut_to_bytes(text, area.size());
  // The blanks overwrite what a longer value left behind: "abc" in an area of five bytes becomes
  // "abc" and two blanks.
  std::fill(std::ranges::copy(text, area.begin()).out, area.end(), ' ');
}

template <class Bindings>
void load(const Bindings& bindings, const Row& row) {
  for (const auto& [symbol, column] : bindings) {
    if (symbol->is_numeric()) {
      symbol->number() = row.cells[column].number;
    } else {
      assign(*symbol, row.cells[column].text);
    }
  }
}

/// A text bound to a variable that nothing reads comes out as if it had been loaded and stored: cut
/// to the variable's length and without trailing blanks.
template <class Bindings>
void fit(const Bindings& bindings, Row& row) {
  for (const auto& [symbol, column] : bindings) {
    std::string& text = row.cells[column].text;
    const std::size_t length = symbol->text_area().size();
    // Cutting comes before trimming, since the cut can expose blanks: with a length of 4, "abc
    // def" becomes "abc " and then "abc". Only the size is taken from the view, so the string
    // shrinks in place.
    text.resize(trimmed(text.size() > length ? cut_to_bytes(text, length) : text).size());
  }
}

template <class Bindings>
void store(const Bindings& bindings, Row& row) {
  for (const auto& [symbol, column] : bindings) {
    if (symbol->is_numeric()) {
      row.cells[column].number = symbol->number();
    } else {
      // Takes off the blanks that `assign` padded with, so a text that went through a variable
      // does not come back wider than it was.
      row.cells[column].text = trimmed(symbol->text());
    }
  }
}

// Answers null when the series has no symbol, the compiler knows none by that name, it has no
// storage, or its type is not the series' own. `load` and `store` choose the cell member by the
// symbol's type, so a mismatch must not get into a binding.
Result<const Symbol*> symbol_of(const Series& series, Compiler compiler) {
  const Symbol* symbol = series.symbol.empty() ? nullptr : TRY(compiler.get_symbol(series.symbol));
  const SymbolType type = series.is_text() ? SymbolType::character : SymbolType::numeric;
  return symbol && symbol->value && symbol->type == type ? symbol : nullptr;
}

Status load_by_values(Compiler compiler, const Plan& plan, const SummaryIndex& index) {
  const DataSet* data_set = report_block().data_set;
  for (const ByVariable& by : plan.request.by) {
    const Variable& variable = *TRY(xvname(data_set, by.variable));
    const VariableValues values = xvvalue(data_set, by.variable);
    const Observation first = index.by_observation();
    TRY(variable.is_numeric() ? compiler.set_symbol_value(variable.name(), values.number(first))
                              : compiler.set_symbol_value(variable.name(), values.text(first)));
  }
  return Status::ok;
}

}  // namespace

Result<int> compile_blocks(ReportWindowData& report, const Plan& plan, Definition edited,
                           BreakLine edited_break) {
  const GlobalReportBlock& block = report_block();
  // The old compiler is taken out of the report before it is destroyed, so a failure here or
  // further down leaves the report with an empty one and not with one already destroyed.
  TRY(std::exchange(report.compiler, {}).destroy());

  SuppliedVariables variables;
  for (const Series& series : plan.series) variables.add(series.symbol, series.text_length);
  for (const ByVariable& by : plan.request.by) {
    const Variable& variable = *TRY(xvname(block.data_set, by.variable));
    // `add` takes a length of 0 for a number, so a character variable is given at least 1 to stay
    // a text.
    variables.add(variable.name(), variable.is_numeric() ? 0 : std::max(variable.length, 1));
  }

  int errors = 0;
  xplsord(true);
  // Switches this back on every way out, including an early return from the `TRY` below.
  const Finally in_order{[] { xplsord(false); }};
  report.compiler = TRY(Compiler::make(block.manager,
                                       {.log = block.log,
                                        .stacks = block.stacks,
                                        .variables = variables.first(),
                                        .columns = report.columns,
                                        .break_lines = report.break_lines,
                                        .first_owner = block.page_top_line,
                                        .second_owner = block.page_break_line,
                                        .edited_break = edited_break,
                                        .edited_column = edited,
                                        .no_alias = block.no_alias},
                                       errors));
  return errors;
}

// Sizes both tables so that looking up a definition or a slot stays within bounds and finds block
// number 0. `symbols_` stays empty, which makes `mentions` answer false for each series.
Program Program::without_blocks(const Plan& plan) {
  Program program;
  program.column_blocks_.resize(plan.outline.size());
  program.blocks_.resize(plan.breaks.size());
  return program;
}

Result<Program> Program::make(const ReportWindowData& report, const Plan& plan) {
  Program program = without_blocks(plan);
  const Compiler compiler = program.compiler_ = report.compiler;
  auto number = program.column_blocks_.begin();
  // `number` moves in step with the definitions, so there must be as many of them as the outline
  // has entries. A definition without code gets 0, which `bind` passes over.
  for (const Definition column : TRY(plan.definitions(report))) {
    *number = column.has_code() ? TRY(column.compiled()) : 0;
    program.has_blocks_ |= *number++ > 0;
  }
  for (std::size_t slot = 0; slot < plan.breaks.size(); ++slot) {
    const BreakLine line = plan.breaks[slot] ? plan.breaks[slot]->line : BreakLine{};
    // A slot passed over here keeps block number 0, so `has_block` denies it.
    if (!line || !line.has_code() || !line.has_compiled_code()) continue;
    const int block = TRY(line.compiled());
    program.blocks_[slot] = {block, TRY(LineStatement::bind(line, compiler)), BlockRun{block}};
    program.has_blocks_ = true;
  }
  // From here on there are symbols, a pool and two buffers. Without blocks they stay null, and the
  // methods that would use them test `has_blocks_` first.
  if (!program.has_blocks_) return program;

  // One entry for each series, null ones too, so that a series' place in the plan is also its
  // place here.
  for (const Series& series : plan.series) {
    program.symbols_.push_back(TRY(symbol_of(series, compiler)));
  }
  program.column_number_ = TRY(compiler.get_symbol("_COL_"));
  program.row_number_ = TRY(compiler.get_symbol("_ROW_"));
  program.break_name_ = TRY(compiler.get_symbol("_BREAK_"));
  program.pool_.reset(xmpoolc());
  if (!program.pool_) return Status::no_memory;
  // Nothing saves into this buffer later, so `restart` can go back to it any number of times;
  // `mark_` is overwritten by each `mark`.
  program.initial_ = TRY(compiler.new_symbol_buffer(*program.pool_));
  program.mark_ = TRY(compiler.new_symbol_buffer(*program.pool_));
  return program;
}

// Can be called again for another table, as the bindings and steps are built afresh. The order
// matters: the steps need the finished outside bindings, and the note on cells out of reach needs
// both.
Status Program::bind(const Table& table, const Plan& plan) {
  if (!has_blocks_) return Status::ok;
  outside_across_.clear();
  unread_.clear();
  steps_.clear();
  // Outside ACROSS a name stands for the leftmost of its columns. Columns of other variables may
  // share it, and they keep their own values.
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Column& column = table.columns[i];
    // The column's series must point into this very plan, because its distance from the start is
    // the index.
    const Symbol* symbol = symbols_[column.series - plan.series.data()];
    if (symbol && column.across.empty() &&
        std::ranges::count(outside_across_, symbol, &Binding::symbol) == 0) {
      outside_across_.push_back({symbol, i});
    }
  }
  // A variable that no statement mentions and no LINE shows keeps no value that anything reads, so
  // it is not loaded and stored on every row; of a text only the fitting is left.
  const auto unread = std::ranges::stable_partition(
      outside_across_, [&](const Binding& binding) { return is_read(binding.symbol); });
  for (const Binding& binding : unread) {
    // Numbers are dropped altogether: loading and storing one that nothing changes would give the
    // same number back.
    if (!binding.symbol->is_numeric()) unread_.push_back(binding);
  }
  outside_across_.erase(unread.begin(), unread.end());
  break_name_read_ = is_read(break_name_);
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const Series& series = *table.columns[i].series;
    if (series.source == Source::nothing) continue;
    for (const Tier& tier : series.tiers) {
      const int block = column_blocks_[tier.definition];
      // The steps follow the columns from left to right and each stack from the top. A definition
      // that stands over several columns gets a step for each of them.
      if (block > 0) steps_.push_back(step_for(table, plan, i, block));
    }
  }
  // Only the first table bound gives rise to the messages, so they are not repeated for later
  // ones.
  if (!std::exchange(reach_noted_, true)) note_cells_out_of_reach(table, plan);
  TRY(restart());
  // Comes after `restart`, which would otherwise put the initial values back over those of the BY
  // group.
  return load_by_values(compiler_, plan, *table.index);
}

bool Program::is_read(const Symbol* symbol) const {
  return (symbol->flags & kSeen) || std::ranges::any_of(blocks_, [&](const Block& block) {
           return std::ranges::any_of(
               block.lines, [&](const LineStatement& line) { return line.reads(symbol); });
         });
}

/// A name that only cells under ACROSS values answer to is missing in every block that reads it,
/// unless the block stands under those values itself.
void Program::note_cells_out_of_reach(const Table& table, const Plan& plan) const {
  std::vector<const Symbol*> noted;
  const auto is_bound = [](const Bindings& bindings, const Symbol* symbol) {
    return std::ranges::count(bindings, symbol, &Binding::symbol) > 0;
  };
  for (const Column& column : table.columns) {
    const Symbol* symbol = symbols_[column.series - plan.series.data()];
    if (!symbol || !(symbol->flags & kSeen) || std::ranges::count(noted, symbol) > 0) continue;
    // `bind` has already taken unread variables out of `outside_across_`, but one that carries
    // `kSeen` is never among them, so the search is still complete.
    const bool in_reach =
        is_bound(outside_across_, symbol) || std::ranges::any_of(steps_, [&](const Step& step) {
          return is_bound(step.under_across, symbol);
        });
    if (in_reach) continue;
    log_message(Msg::cells_out_of_reach, symbol->name);
    noted.push_back(symbol);
  }
}

/// A name stands for the cell under the most of the column's ACROSS values, and among equals for
/// the nearest on the left. So a column that stands in a report twice sees its own neighbours.
Program::Step Program::step_for(const Table& table, const Plan& plan, std::size_t column,
                                int block) const {
  const std::vector<ClassPick>& own = table.columns[column].across;
  const auto is_own = [&](ClassPick pick) { return std::ranges::count(own, pick) > 0; };
  Step step{column, BlockRun{block}};
  for (std::size_t i = 0; !own.empty() && i < table.columns.size(); ++i) {
    const Column& other = table.columns[i];
    // The other column may stand under fewer ACROSS values than this one but under none that
    // differ. A block under A=1 and B=2 sees cells under A=1 alone, but not those under A=1 and
    // B=3.
    if (other.across.empty() || !std::ranges::all_of(other.across, is_own)) continue;
    const Symbol* symbol = symbols_[other.series - plan.series.data()];
    if (!symbol) continue;
    const auto rival = std::ranges::find(step.under_across, symbol, &Binding::symbol);
    if (rival == step.under_across.end()) {
      // The added 1 lets a column at or left of the block's own win a tie. For a block in column 4
      // with equal candidates at 1, 3 and 6, 3 replaces 1 and 6 does not replace 3. If all of them
      // lie to the right, the first found stays.
      step.under_across.push_back({symbol, i});
    } else if (other.across.size() + (i <= column) > table.columns[rival->column].across.size()) {
      rival->column = i;
    }
  }
  for (const Binding& outside : outside_across_) {
    if (std::ranges::count(step.under_across, outside.symbol, &Binding::symbol) > 0) {
      step.hidden.push_back(outside);
    }
  }
  return step;
}

Status Program::execute(BlockRun& run) const {
  const bool stopped = static_cast<int>(TRY(run(compiler_))) > kLastQuietRunCode;
  return stopped ? Status::already_reported : Status::ok;
}

Status Program::run_break(int slot, std::vector<TextLine>& lines, int line_size) {
  if (!has_block(slot)) return Status::ok;
  TRY(execute(blocks_[slot].run));
  // The lines are written after the block has run, so they show the values it left in the
  // variables.
  for (const LineStatement& line : blocks_[slot].lines) lines.push_back(line.write(line_size));
  return Status::ok;
}

Status Program::run_row(Row& row, int slot, std::int64_t row_number, int line_size) {
  const bool has_own_block = slot != kNone && has_block(slot);
  // Nothing would run, so the row is left as it is, without fitting its texts. A break with a
  // block of its own goes on even if its cells are not printed, and then the columns' blocks run
  // too.
  if (!has_own_block && (steps_.empty() || !row.has_values())) return Status::ok;
  row_number_->number() = static_cast<double>(row_number);
  if (break_name_read_) assign(*break_name_, row.at ? std::string_view{row.at->name} : "");
  load(outside_across_, row);
  for (Step& step : steps_) {
    column_number_->number() = static_cast<double>(step.column + 1);
    // Both sets of bindings share the same variables. The outside values, which earlier steps may
    // have changed, must reach the row before the cells under ACROSS overwrite them, and they are
    // loaded again once those cells are stored.
    store(step.hidden, row);
    load(step.under_across, row);
    TRY(execute(step.run));
    store(step.under_across, row);
    load(step.hidden, row);
  }
  if (slot != kNone) TRY(run_break(slot, row.lines, line_size));
  // Waits until the break's block has run, so that its changes to the columns reach the row as
  // well.
  store(outside_across_, row);
  fit(unread_, row);
  return Status::ok;
}

Result<std::vector<TextLine>> Program::run_page(const Row& row, int slot, std::string_view name,
                                                int line_size) {
  std::vector<TextLine> lines;
  if (!has_block(slot)) return lines;
  assign(*break_name_, name);
  // With no cells to load, the variables keep what they last held. Nothing is stored afterwards,
  // which is what keeps the row unchanged.
  if (!row.cells.empty()) load(outside_across_, row);
  TRY(run_break(slot, lines, line_size));
  return lines;
}

// Uses `mark_` to carry the current values past the making of the buffer, so a mark that the
// caller set earlier is lost. The buffer comes from the program's pool and must not be used after
// the program is gone.
Result<Snapshot*> Program::keep_variables() {
  if (!has_blocks_) return nullptr;
  // Making a buffer resets the variables.
  TRY(mark());
  Snapshot* kept = TRY(compiler_.new_symbol_buffer(*pool_));
  TRY(undo());
  TRY(compiler_.save_symbols(kept));
  return kept;
}

Status Program::restore_variables(Snapshot* kept) const {
  return has_blocks_ ? compiler_.restore_symbols(kept) : Status::ok;
}

// There is only one mark: a second call replaces the first, and `undo` can be repeated until then.
Status Program::mark() const { return has_blocks_ ? compiler_.save_symbols(mark_) : Status::ok; }

}  // namespace vyx::report
