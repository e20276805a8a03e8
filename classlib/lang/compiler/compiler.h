// REP2.DATASTEP: its instance record, and the methods that the files of this folder define.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/model/compiler.h"
#include "hostif/parse_tables.h"

namespace vyx::classlib::compiler {

/// One for each block that compiled cleanly.
struct BlockNode {
  BlockNode* next;
  Symbol* label;
  Symbol* constant;  // the number, for the dispatcher
  std::int16_t number;
};

/// Holds a name of 32 characters, "=", and a value of 32 in quotes.
inline constexpr std::size_t kDisplayLength = 67;

struct CompilerData {
  Symbols symbols;
  BlockNode* blocks = nullptr;          // newest first
  const BlockNode* last_run = nullptr;  // so that running one block row after row searches once
  Symbol* branch_symbol = nullptr;
  Pool* pool = nullptr;
  CompilerState* workspace = nullptr;
  TokenStream* anchor = nullptr;
  ParseTableBlock* block_table = nullptr;
  ManagedString saved_identifiers;
  std::int16_t block_count = 0;
  Flag16 executed;
  Flag16 line_mode;  // the identifier set of a LINE statement is in force
  Flag16 failed;
  Flag16 generated;
  Flag32 keep_workspace;
  Padded<kDisplayLength> display;
};

using CompilerCall = Call<CompilerData>;

inline void append(CodeQueue* queue, const CodeRecord& record) { dsqwqpg(queue, {&record, 1}); }

// blocks.cpp
Status compile(CompilerCall call);
Status reset_idsymbols(CompilerCall call);
Status suppress_endofjob(CompilerCall call);

// program.cpp
Status gencode(CompilerCall call);
Status execute(CompilerCall call);
Status log_errors(CompilerCall call);

// variables.cpp
Status new_symbol(CompilerCall call);
Status get_symbol(CompilerCall call);
Status get_symbol_value(CompilerCall call);
Status set_symbol_value(CompilerCall call);
Status inspect_symbol(CompilerCall call);
Status make_seen_array(CompilerCall call);
Status save_symbols(CompilerCall call);

}  // namespace vyx::classlib::compiler
