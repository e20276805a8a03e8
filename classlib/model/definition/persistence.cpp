// A column definition in a document stream, and the format that travels with it.
#include <algorithm>
#include <optional>

#include "classlib/frame/document_store.h"
#include "classlib/frame/stream_records.h"
#include "classlib/model/definition/definition.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"

namespace vyx::classlib::definition {
namespace {

// Writes a column definition to a document stream and reads it back, then handles its format by
// name. `persist` puts the version number first, and `restore` uses it to decide how to read the
// rest in the same sequence. Both go through the same field lists for texts, numbers and scalars,
// so one edit there changes writer and reader together. The variable's descriptor is rebuilt as
// one pool block that the column owns. The format reference is not in the stream: `load_format`
// looks it up again from the format text.
constexpr int kFirstWithMlf = 2;
constexpr int kFirstWithWideIndices = 3;
constexpr int kStreamVersion = 3;

// Each of these lists fields in the order of the record, for a writer and a reader alike.

std::array<ManagedString*, 5> stream_texts(DefinitionData& column) {
  // Hands out pointers into the column, so that `restore` can fill the same fields that `persist`
  // reads. Reordering the entries changes the stream's layout.
  return {&column.name, &column.alias, &column.format, &column.weight, &column.contents};
}

void pass_numbers(auto& stream, auto& variable) {
  stream.int32(variable.format_width, variable.format_decimals, variable.informat_width,
               variable.informat_decimals, variable.length, variable.number, variable.type_code,
               variable.justification);
}

void pass_scalars(auto& stream, DefinitionData& column, std::int64_t version) {
  stream.int32(column.contents_given);
  stream.int64(column.value_count);
  stream.int32(column.id_number, column.usage, column.statistic, column.type, column.name_literal,
               column.alias_literal, column.variable_number, column.spacing, column.colour,
               column.decimals, column.formatted_length, column.length, column.width,
               column.noprint, column.nozero, column.descending, column.node_number, column.id,
               column.flow, column.page, column.preloadfmt, column.missing, column.weight_given,
               column.exclusive);
  stream.int16(column.justify, column.order);
  stream.int8(column.mark);
  // A version 1 stream ends before this field, and the column then keeps the value it had. Because
  // the field comes last, its absence shifts nothing else.
  if (version >= kFirstWithMlf) stream.int32(column.mlf);
}

using VariableTexts = std::array<std::string_view, 4>;

VariableTexts texts_of(const Variable& variable) {
  return {variable.name(), variable.label(), variable.format(), variable.informat()};
}

// Counts the texts without terminators: lengths of 3, 5, 0 and 2 add 10 bytes to the structure.
// Allocation, release and the stream's size field all rely on this one sum.
std::size_t block_size(const VariableTexts& texts) {
  std::size_t size = sizeof(Variable);
  for (const std::string_view text : texts) size += text.size();
  return size;
}

void write_variable(StreamWriter& out, const Variable* variable) {
  // A lone 0 stands for no descriptor. A real one cannot be mistaken for it, since its size
  // includes the structure itself.
  if (!variable) return out.int32(0);
  const VariableTexts texts = texts_of(*variable);
  out.int32(block_size(texts));
  pass_numbers(out, *variable);
  for (const std::string_view text : texts) out.bytes(text);
}

/// A descriptor whose texts lie in the stream record, to be copied at once; none for a size of 0.
Result<std::optional<Variable>> read_variable(StreamReader& in) {
  const std::int32_t size = in.int32();
  if (size == 0) return {in.status(), std::nullopt};
  Variable variable;
  // Fields that `pass_numbers` and the texts do not cover keep what this call gives them.
  xvnamei(variable);
  pass_numbers(in, variable);
  VariableTexts texts;
  for (std::string_view& text : texts) text = in.bytes();
  TRY(in.status());
  // The size serves only as a check: a larger one is accepted, one too small for the texts is
  // refused. `std::cmp_less` compares by value, so a negative size counts as too small instead of
  // turning into a huge unsigned number. A text above INT16_MAX is refused because its length
  // would not fit the 16-bit field.
  if (std::cmp_less(size, block_size(texts)) ||
      std::ranges::max(texts, {}, &std::string_view::size).size() > INT16_MAX) {
    return Status::cannot_restore;
  }
  const auto place = [](std::string_view text, const char*& start, std::int16_t& length) {
    start = text.data();
    length = static_cast<std::int16_t>(text.size());
  };
  place(texts[0], variable.name_text, variable.name_length);
  place(texts[1], variable.label_text, variable.label_length);
  place(texts[2], variable.format_text, variable.format_length);
  place(texts[3], variable.informat_text, variable.informat_length);
  return std::optional{variable};
}

/// A column always has a header list, so a missing one is read as an empty one.
Status read_headers(StreamReader& in, ColumnCall call) {
  HeaderList& headers = call.self.headers;
  HeaderList restored;
  in.object(restored);
  TRY(in.status());
  if (!restored) return headers.delete_items();
  // The restored list is in place before the old one is destroyed, so the column still holds a
  // list if the destruction fails.
  TRY(std::exchange(headers, restored).destroy_with_items());
  // The restored list is told that this column is its owner.
  return headers.apply(Method::set, named(Attr::owner, call.object));
}

}  // namespace

// Copies the descriptor and its four texts into one block, so that a single release frees
// everything. The lengths come over with the copy of `model`, and only the text pointers have to
// be redirected.
Result<Variable*> own_descriptor(Pool& pool, const Variable& model) {
  const VariableTexts texts = texts_of(model);
  const std::span block{TRY(pool.make<char>(block_size(texts))), block_size(texts)};
  auto* variable = new (block.data()) Variable{model};
  std::span<char> room = block.subspan(sizeof(Variable));
  const auto place = [&](std::string_view text, const char*& start) {
    start = room.data();
    // `copy` returns the number of characters copied, so the next text starts right behind: after
    // a name of 3 bytes, the label begins at offset 3.
    room = room.subspan(text.copy(room.data(), room.size()));
  };
  place(texts[0], variable->name_text);
  place(texts[1], variable->label_text);
  place(texts[2], variable->format_text);
  place(texts[3], variable->informat_text);
  return variable;
}

void free_descriptor(Pool& pool, Variable*& variable) {
  if (!variable) return;
  // The size is recomputed from the text lengths, which therefore must not change while the block
  // lives. It has to be taken before the pointer is given up.
  const std::size_t size = block_size(texts_of(*variable));
  auto* block = reinterpret_cast<char*>(std::exchange(variable, nullptr));
  pool.free(block, size);
}

Status persist(ColumnCall call) {
  DefinitionData& column = call.self;
  StreamWriter out{call};
  out.int64(kStreamVersion);
  for (const ManagedString* text : stream_texts(column)) out.text(*text);
  write_variable(out, column.variable);
  out.object(column.column_style);
  out.object(column.header_style);
  out.object(column.headers);
  out.source(column.source);
  pass_scalars(out, column, kStreamVersion);
  return out.status();
}

Status restore(ColumnCall call) {
  DefinitionData& column = call.self;
  StreamReader in{call.object, call};
  const std::int64_t version = in.version(kStreamVersion);
  TRY(in.status());
  in.narrow_indices(version < kFirstWithWideIndices);
  in.texts(stream_texts(column));
  TRY(in.status());
  // `variable` may point to the column's own block, so it is cleared before that block is freed.
  // If reading then fails, neither pointer is left dangling.
  column.variable = nullptr;
  free_descriptor(call.pool(), column.own_variable);
  const std::optional<Variable> variable = TRY(read_variable(in));
  // Both pointers name the same block: `variable` is the one consulted, `own_variable` the one
  // that marks it for release.
  if (variable) column.variable = column.own_variable = TRY(own_descriptor(call.pool(), *variable));
  in.object(column.column_style);
  in.object(column.header_style);
  TRY(read_headers(in, call));
  in.source(column.source);
  pass_scalars(in, column, version);
  return in.status();
}

Status store_format(ColumnCall call) {
  if (call.self.format.empty()) return Status::ok;
  const auto name = TRY(yemsplf(call.pool().log, call.self.format.view()));
  return docsf(call.object, call.at<0>(Definition::kStoreFormat), name.view());
}

Status load_format(ColumnCall call) {
  DefinitionData& column = call.self;
  // Reset first, so that a column without a format does not keep an earlier reference.
  column.format_reference = 0;
  if (column.format.empty()) return Status::ok;
  // A name that cannot be split or found is only logged, and the load goes on; `store_format`, by
  // contrast, passes a failed split on to its caller.
  const auto name = yemsplf(call.pool().log, column.format.view());
  const auto format = failed(name) ? name.status : xfrname(name.value.view(), FormatKind::format);
  if (failed(format)) log_message(Msg::format_not_found, column.format.view(), column.name.view());
  column.format_reference = format.value.reference;
  return Status::ok;
}

}  // namespace vyx::classlib::definition
