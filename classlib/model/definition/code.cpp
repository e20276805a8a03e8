// A column's compute block: its source, its symbol and its compilation.
#include <algorithm>

#include "classlib/frame/source_lines.h"
#include "classlib/model/definition/definition.h"
#include "hostif/model/compiler.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition {

Status add_code(ColumnCall call) {
  return add_source_line(call.object, call.self.source, call.at<0>(Definition::kAddCode));
}

Status delete_code(ColumnCall call) { return delete_source(call.self.source); }

Status display_code(ColumnCall call) {
  return display_source(call.self.source, call.at<0>(Definition::kDisplayCode));
}

Status define_symbol(ColumnCall call) {
  DefinitionData& column = call.self;
  // Columns of other usages return ok with compute_symbol left as it was, so this can be sent to
  // columns of mixed usage.
  if (column.usage != Usage::computed) return Status::ok;
  const bool character = column.type == ValueType::character;
  // Every type but character, unknown included, gets a numeric symbol of sizeof(double) bytes;
  // only a character symbol takes its length from the column.
  column.compute_symbol =
      TRY(call.at<0>(Definition::kDefineSymbol)
              .new_symbol({.name = column.name.view(),
                           .type = character ? ValueType::character : ValueType::numeric,
                           .length = character ? column.length : int{sizeof(double)}}));
  return Status::ok;
}

/// The level in the error item only rises, so that one item can serve a whole list.
Status compile(ColumnCall call) {
  DefinitionData& column = call.self;
  const auto [log, compiler] = call.positional(Definition::kCompile);
  const Args options = call.from(2);
  // If the call itself fails, TRY returns before the assignment and compiled keeps its earlier
  // value, which is -1 in a new column. A result of 0 means that the block did not compile, and
  // that goes on to the message below.
  column.compiled = TRY(compiler.compile(log, column.source));

  CompileLevel level = CompileLevel::compiled;
  if (column.compiled == 0) {
    log_message(Msg::column_block_failed, column.alias.view());
    const bool edited = options.named<Object>(Attr::edited_column) == call.object;
    level = edited ? CompileLevel::edited_one_failed : CompileLevel::failed;
  }
  // The level already in the item takes part in the maximum, so what the caller puts there first
  // acts as a floor.
  return options.answer(Attr::error, std::max(level, options.named<CompileLevel>(Attr::error)));
}

}  // namespace vyx::classlib::definition
