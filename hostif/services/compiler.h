// The statement compiler (vectors 165, 166, 175, 176 and 355) and its workspace.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "hostif/services/supervisor.h"
#include "hostif/symbol.h"

namespace vyx {

struct CodeQueue;
struct ParseTableBlock;
struct Token;
class TokenStream;

inline constexpr VectorId kCompilerVector{Vector::compiler, 5};
inline constexpr std::string_view kCompilerImage = "VYXDSA  ";

/// The operations that a module may write itself. The other numbers are the compiler's.
enum class Operation : std::uint16_t {
  skip_unless_equal = 54,  // two symbols, and the mark to go to when their values differ
  return_ = 76,
  label = 77,   // first: the label
  go_to = 179,  // third: the label
  mark = 180,   // first: a number drawn from the workspace's counter
};

union CodeOperand {
  constexpr CodeOperand(Symbol* value = nullptr) : symbol(value) {}
  constexpr CodeOperand(std::int64_t value) : number(value) {}

  Symbol* symbol;
  std::int64_t number;
};

/// One record of intermediate code.
struct CodeRecord {
  Operation operation;
  std::uint16_t modifier = 0;  // these two are for the compiler's own operations
  std::uint32_t place = 0;
  CodeOperand first{}, second{}, third{};
};
static_assert(sizeof(CodeRecord) == 32);

/// How a run ended. A code above `kMessageRunCodes` is that much above the number of its message.
enum class RunCode : std::int32_t {
  done = 0,
  not_run = 1,
  subscript_out_of_range = 12,
  bad_loop_control = 13,
};
inline constexpr int kLastQuietRunCode = 10;
inline constexpr int kMessageRunCodes = 20;
inline constexpr int kCompilerMessages = 185;

/// What gives a missing value and a note, and does not stop the run. `overflow` stays last.
enum class Condition { division_by_zero, invalid_argument, invalid_text, overflow };
inline constexpr int kConditions = static_cast<int>(Condition::overflow) + 1;

/// The note that tells where a condition arose.
constexpr Msg note_of(Condition condition) {
  switch (condition) {
    case Condition::division_by_zero: return Msg::division_by_zero;
    case Condition::invalid_argument: return Msg::invalid_argument;
    case Condition::invalid_text: return Msg::invalid_text;
    case Condition::overflow: break;
  }
  return Msg::overflow;
}

/// What the executor leaves behind after a run.
struct ExecutorState {
  std::string_view detail;  // of a run that was stopped: where
  double subscript = 0;     // the one that was out of range
  /// Where each condition arose in the last run. A place is given only the first time it does.
  std::array<std::string_view, kConditions> conditions;
  bool has_conditions = false;
  std::int32_t error_count = 0;
  std::int32_t error_limit = 0;
  bool suppress = false;  // the limit is reached

  /// Logs a note for each condition of the last run, and clears it.
  void report_conditions() {
    for (int i = 0; i < kConditions; ++i) {
      if (conditions[i].empty()) continue;
      log_message(note_of(static_cast<Condition>(i)), std::exchange(conditions[i], {}));
    }
    has_conditions = false;
  }
};

/// A bound program.
struct GeneratedCode {
  RunCode (*run)(GeneratedCode*);
};

/// Enters the dotted name in a token and adds its symbol to those seen.
using CompoundRoutine = Status(const Token&);

/// A compiler workspace. The one that is compiling is `procedure().compiler`.
struct CompilerState {
  Task* log = nullptr;
  TokenStream* anchor = nullptr;
  std::string_view phase;
  bool error = false;
  Symbol* symbols = nullptr;  // the chain of all that have a name

  CodeQueue* compile_queue = nullptr;
  CodeQueue* generation_queue = nullptr;
  std::int64_t mark_counter = 0;
  std::int32_t open_do_groups = 0;
  std::int32_t open_select_groups = 0;

  CompoundRoutine* compound_routine = nullptr;
  /// The symbols that the compound-name routine has entered and the compiler has yet to take.
  std::int32_t seen_count = 0;
  std::array<Symbol*, 4> seen{};

  bool native_code = false;  // the CODEGEN option; the stand-in has one executor for both
  GeneratedCode* code = nullptr;
  ExecutorState executor;

  void add_seen(Symbol* symbol) { seen.at(seen_count++) = symbol; }
};

template <int kSlot, class Signature>
using CompilerService = Service<Vector::compiler, kSlot, Signature>;

// The workspace.

/// Starts a workspace in a pool and makes it the current one. Null when there is no memory.
inline constexpr CompilerService<1, CompilerState*(Pool&)> dsainit;

/// Ends a workspace: its symbols and its code go.
inline constexpr CompilerService<2, void(CompilerState&)> dsaterm;

/// Makes a workspace the current one; null leaves none.
inline constexpr CompilerService<3, void(CompilerState*)> dsadctl;

/// Frees what only compiling needed.
inline constexpr CompilerService<4, void(CompilerState&)> dsmplf;

// Symbols. Names ignore case and trailing blanks.

enum class Lookup { enter, find };

/// The symbol of that name. One that is not there is made, or with `find` answered as null.
inline constexpr CompilerService<10, Symbol*(CompilerState&, std::string_view, SymbolMask, Lookup)>
    dssent;

/// Marks a symbol as mentioned by a statement, or takes the mark away.
inline constexpr CompilerService<11, void(Symbol&, bool seen)> dsssee;

/// A numeric constant.
inline constexpr CompilerService<12, Symbol*(CompilerState&, double)> dsscon;

/// Gives a symbol an empty attribute block.
inline constexpr CompilerService<13, void(CompilerState&, Symbol&)> dsscatt;

/// A copy of a text that lasts as long as the workspace.
inline constexpr CompilerService<14, std::string_view(CompilerState&, std::string_view)> dsstxt;

// Code queues.

/// Opens an empty queue.
inline constexpr CompilerService<20, void(CodeQueue*)> dsqgeno;

/// Opens a queue for writing and turns another to its first page for reading.
inline constexpr CompilerService<21, void(CodeQueue* written, CodeQueue* read)> dsqgens;

/// The next page of a queue; empty after the last.
inline constexpr CompilerService<22, std::span<const CodeRecord>(CodeQueue*)> dsqrqpg;

/// Appends records.
inline constexpr CompilerService<23, void(CodeQueue*, std::span<const CodeRecord>)> dsqwqpg;

/// Closes a queue that is complete, which gives back its spare room.
inline constexpr CompilerService<24, void(CodeQueue*)> dsqgenc;

// The executor's errors.

/// Says which array's bounds stopped the last run, and where.
inline constexpr CompilerService<30, std::string_view(CompilerState&)> dsxgcsi;

/// Logs how often each condition that came again has arisen, and forgets the counts.
inline constexpr CompilerService<31, void(CompilerState&)> dsxeprt;
inline constexpr CompilerService<32, void(CompilerState&)> dsxerel;

// Statements.

template <int kSlot, class Signature>
using StatementService = Service<Vector::compiler_statements, kSlot, Signature>;

/// Gives the compiler the block of its grammar.
inline constexpr StatementService<1, void(CompilerState&, ParseTableBlock&)> dscinit;

/// Makes the compiler ready for the first statement of a block, with no group open.
inline constexpr StatementService<2, void(CompilerState&)> dsccini;

/// Compiles the statement at which the tokenizer stands. False after an error, which is logged.
inline constexpr StatementService<3, bool(CompilerState&)> dsccomp;

/// Counts a statement that the compiler did not see. When it stands under a condition or in a loop,
/// the answer is its place in the source; otherwise it is empty.
inline constexpr StatementService<4, std::string_view(CompilerState&)> dscskip;

/// Ends the flow of a block's statements.
inline constexpr StatementService<5, void(CompilerState&)> dscres;

/// Ends the compilation and lets go of the grammar's block. False when a group is still open.
inline constexpr StatementService<6, bool(CompilerState&)> dscterm;

// From the generation queue to a program.

/// Settles the type and the length of every variable. It sets the workspace's error when it cannot.
inline constexpr Service<Vector::compiler_resolution, 1, void(CompilerState&)> dsrres;

/// Gives the variables their value cells and turns the records into instructions on those cells.
inline constexpr Service<Vector::compiler_execution, 1, void(CompilerState&)> dsgbind;

/// Makes the workspace's generated-code object. False when nothing was bound.
inline constexpr Service<Vector::compiler_execution, 2, bool(CompilerState&)> dsxinit;

inline constexpr Service<Vector::generated_code, 1, void(GeneratedCode*)> wgclose;

}  // namespace vyx
