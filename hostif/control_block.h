// The host control block, from which a module reaches everything, and the blocks behind it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "hostif/pool.h"

namespace vyx {

struct CompilerState;
struct GlobalReportBlock;
struct ImageBlock;
struct ParseState;

/// A task handle, which is also the log handle of that task.
struct Task {
  void* reserved[5];
  Pool* pool;
};

/// What belongs to the running procedure.
struct Procedure {
  void* reserved_1[4];
  GlobalReportBlock* report;
  void* reserved_2[9];
  CompilerState* compiler;
  void* reserved_3[5];
  ParseState* parse_state;
};
static_assert(offsetof(Procedure, report) == 4 * 8 && offsetof(Procedure, compiler) == 14 * 8);
static_assert(offsetof(Procedure, parse_state) == 20 * 8);

struct TaskContext {
  void* reserved[10];
  Procedure* procedure;
};

struct TaskBlock {
  void* reserved_1[9];
  TaskContext* context;
  void* reserved_2[24];
  Task* handle;
};
static_assert(offsetof(TaskBlock, handle) == 34 * 8);

using ByteTable = std::array<unsigned char, 256>;

/// The bits of the character-class table.
enum CharacterClass : unsigned char { kUpperLetter = 0x01, kLowerLetter = 0x02, kDigit = 0x04 };

struct DoubleByteState {
  char reserved[72];
  std::int8_t level;  // above 0 in a double-byte session
};

struct Encoding {
  void* reserved[3];
  DoubleByteState* double_byte;
};

enum class Translation : std::int32_t { to_host, from_host, upper, lower, printable };

struct TranslationTables {
  void* reserved[2];
  std::array<const ByteTable*, 5> by_mode;
};

/// A service vector: four words that are the host's, then the entries from slot 1 on.
using VectorTable = void* const*;
inline constexpr int kVectors = 527;

struct ControlBlock {
  void* reserved_1[4];
  TaskBlock* task;
  Pool* pool;
  const ByteTable* comparison;  // folds case
  void* reserved_2;
  const ByteTable* character_classes;
  void* reserved_3[4];
  Encoding* encoding;
  void* reserved_4[5];
  Pool* statement_pool;
  void* reserved_5[7];
  const TranslationTables* translation;
  void* reserved_6[54];
  void* qj_handle;
  void* reserved_7[12];
  std::int64_t without_task;
  std::array<VectorTable, kVectors> vectors;
};
static_assert(offsetof(ControlBlock, comparison) == 6 * 8);
static_assert(offsetof(ControlBlock, encoding) == 13 * 8);
static_assert(offsetof(ControlBlock, statement_pool) == 19 * 8);
static_assert(offsetof(ControlBlock, translation) == 27 * 8);
static_assert(offsetof(ControlBlock, qj_handle) == 82 * 8);
static_assert(offsetof(ControlBlock, without_task) == 95 * 8);

// Every image has its own anchors, set once by `mcn_main`.
extern "C" {
extern ControlBlock* v_global_gcb_anchor;
extern ImageBlock* v_global_pidb_anchor;
extern void* Exported_QJHandle;
}

inline ControlBlock& control_block() { return *v_global_gcb_anchor; }

/// Null when the host has no current task.
inline Task* current_task() {
  return control_block().without_task ? nullptr : control_block().task->handle;
}

inline Procedure& procedure() { return *control_block().task->context->procedure; }

/// The state of a double-byte session, or null in a single-byte one.
inline DoubleByteState* double_byte_session() {
  DoubleByteState* state = control_block().encoding->double_byte;
  return state && state->level > 0 ? state : nullptr;
}

}  // namespace vyx
