// The fifth stage: the compute blocks. Their variables are bound to the cells of a row once, so
// that running a row copies values and looks nothing up.
#pragma once

#include <memory>

#include "host/report/engine/line_statement.h"
#include "host/report/engine/table.h"

namespace vyx::report {

/// Replaces the report's compiler by a new one, and answers 0 or how bad the errors in its blocks
/// are.
Result<int> compile_blocks(ReportWindowData& report, const Plan& plan, Definition edited = {},
                           BreakLine edited_break = {});

class Program {
 public:
  /// Takes the blocks that `compile_blocks` has just compiled.
  static Result<Program> make(const ReportWindowData& report, const Plan& plan);

  static Program without_blocks(const Plan& plan);

  /// Ties the blocks to the columns of a table, with the variables as they were at first.
  Status bind(const Table& table, const Plan& plan);

  bool has_blocks() const { return has_blocks_; }

  /// Whether a statement of the blocks mentions the variable of a series, by its number.
  bool mentions(std::size_t series) const {
    return series < symbols_.size() && symbols_[series] && (symbols_[series]->flags & kSeen);
  }
  bool has_block(int slot) const { return blocks_[slot].number > 0; }
  int line_count(int slot) const { return static_cast<int>(blocks_[slot].lines.size()); }

  /// Runs the columns' blocks from left to right and then, unless `slot` is `kNone`, the break's.
  Status run_row(Row& row, int slot, std::int64_t row_number, int line_size);

  /// Runs a page block, which sees the cells of a row and changes none.
  Result<std::vector<TextLine>> run_page(const Row& row, int slot, std::string_view name,
                                         int line_size);

  /// The blocks' own variables as they are now. The copy lasts as long as the program.
  Result<Snapshot*> keep_variables();
  Status restore_variables(Snapshot* kept) const;
  Status restart() const { return restore_variables(initial_); }

  /// Saves the variables so that what follows can be taken back, and takes it back.
  Status mark() const;
  Status undo() const { return restore_variables(mark_); }

 private:
  struct Block {
    int number = 0;
    std::vector<LineStatement> lines;
    BlockRun run;
  };
  struct Binding {
    const Symbol* symbol;
    std::size_t column;
  };
  using Bindings = std::vector<Binding>;

  /// One run of a column's block.
  struct Step {
    std::size_t column;
    BlockRun run;
    Bindings under_across;  // the cells under the same ACROSS values
    Bindings hidden;        // the cells outside that go by the same names
  };

  Step step_for(const Table& table, const Plan& plan, std::size_t column, int block) const;
  /// Whether a statement mentions the variable or a LINE shows it.
  bool is_read(const Symbol* symbol) const;
  void note_cells_out_of_reach(const Table& table, const Plan& plan) const;
  Status execute(BlockRun& run) const;
  Status run_break(int slot, std::vector<TextLine>& lines, int line_size);

  Compiler compiler_;
  bool has_blocks_ = false;
  std::vector<int> column_blocks_;      // by definition
  std::vector<Block> blocks_;           // by slot
  std::vector<const Symbol*> symbols_;  // by series; null when no statement could use it
  const Symbol *column_number_ = nullptr, *row_number_ = nullptr, *break_name_ = nullptr;

  Bindings outside_across_;  // of the variables that a statement or a LINE reads
  Bindings unread_;          // of texts that nothing reads, which are only fitted
  std::vector<Step> steps_;
  bool reach_noted_ = false;
  bool break_name_read_ = true;

  struct DeletePool {
    void operator()(Pool* pool) const { xmpoold(pool); }
  };
  std::unique_ptr<Pool, DeletePool> pool_;
  Snapshot *initial_ = nullptr, *mark_ = nullptr;
};

}  // namespace vyx::report
