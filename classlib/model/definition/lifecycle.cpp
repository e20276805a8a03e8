// Making, copying, merging and deleting column definitions.
#include "classlib/frame/source_lines.h"
#include "classlib/model/definition/definition.h"
#include "hostif/report_blocks.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::definition {
namespace {

/// Gives the target the texts and styles of the other's DEFINE statement in place of its own.
Status take_texts_and_styles(Pool& pool, DefinitionData& target, const DefinitionData& other) {
  for (const auto text : {&DefinitionData::format, &DefinitionData::weight,
                          &DefinitionData::item_help, &DefinitionData::contents}) {
    // The bytes are copied into the target's pool, so the two columns share no text.
    TRY((target.*text).assign(pool, (other.*text).view()));
  }
  for (const auto style : {&DefinitionData::column_style, &DefinitionData::header_style}) {
    // The duplicate is made first. If that fails, the target still has its old style; if it
    // succeeds, the old style is destroyed once the new one is in place.
    TRY(std::exchange(target.*style, TRY(dup_if_set(other.*style))).destroy());
  }
  return Status::ok;
}

/// Everything but the name, the mark, the header texts and the source.
Status take_settings(Pool& pool, DefinitionData& target, const DefinitionData& other) {
  TRY(target.alias.assign(pool, other.alias.view()));
  TRY(take_texts_and_styles(pool, target, other));
  // Assigns only the Values part, pointers included. After this both columns refer to the same
  // variable and compute symbol, and a caller must deal with own_variable itself, as copy and
  // repro do.
  static_cast<Values&>(target) = other;
  return Status::ok;
}

/// Copies of the other's header texts and of its source, where it has any, replace the target's.
Status take_headers_and_source(Definition owner, DefinitionData& target,
                               const DefinitionData& other) {
  if (TRY(other.headers.num_items()) > 0) {
    // The old items go first because the copies are put into the target's existing list. The new
    // owner is passed along so that the copied headers belong to the target's column.
    TRY(target.headers.delete_items());
    TRY(other.headers.copy(target.headers, owner));
  }
  return other.source ? std::exchange(target.source, TRY(other.source.copy())).destroy()
                      : Status::ok;
}

Status merge_options(Pool& pool, DefinitionData& column, const DefinitionData& other) {
  // Only the Options part is assigned, so the column keeps its variable, compute symbol, name and
  // alias.
  static_cast<Options&>(column) = other;
  if (other.usage != Usage::not_given) column.usage = other.usage;
  // Tests the usage as just updated: a column that is now a statistic keeps its own statistic
  // number.
  if (column.usage != Usage::statistic) column.statistic = other.statistic;
  // The source and headers go even when the other column has none. The later
  // take_headers_and_source call in merge then fills them in again if it can.
  TRY(delete_source(column.source));
  TRY(column.headers.delete_items());
  return take_texts_and_styles(pool, column, other);
}

/// Warns when a COMPUTE statement gives a column the opposite of the type that it has.
bool types_clash(std::string_view name, ValueType has, ValueType given) {
  // An unknown type on either side is no clash and gives no message.
  if (has == ValueType::unknown || given == ValueType::unknown || has == given) return false;
  log_message(
      has == ValueType::numeric ? Msg::compute_text_for_number : Msg::compute_number_for_text,
      name);
  log_message(Msg::check_the_report);
  return true;
}

/// Takes over what a COMPUTE statement says of its variable. A data-set variable keeps its type.
void merge_type(DefinitionData& column, const DefinitionData& computed) {
  const std::string_view name = column.name.view();
  if (column.type != ValueType::unknown || computed.type == ValueType::unknown) {
    // On a clash the column keeps its type, length and justification; only the messages tell of
    // it.
    if (types_clash(name, column.type, computed.type)) return;
    column.justify = computed.justify;
  } else if (const Variable* variable = find_variable(report_block().data_set, name)) {
    // Here the column has no type yet but its name is in the data set. The check is made only for
    // its messages, so its result is dropped and the column stays unchanged.
    types_clash(name, variable->type(), computed.type);
    return;
  }
  column.type = computed.type;
  // A length of 0 means that none was given, and the column's earlier length stays.
  if (computed.length > 0) column.length = computed.length;
}

}  // namespace

Status make(ColumnClassCall call) {
  auto column = TRY(call.construct());
  DefinitionData& data = call.data_of(column);
  data.statistic_names = TRY(StatisticNames::get_inst(column.manager()));
  // The list is made even though it is empty, so that the other methods can use headers without
  // testing for it. No source list is made here, which is why source is tested before use.
  data.headers = TRY(column.manager().make<HeaderList>());
  return call.hand_over(column);
}

/// Serves `new_left_bracket` and `new_right_bracket`.
Status new_bracket(ColumnClassCall call) {
  const bool left = call.selector == Method::new_left_bracket;
  Owned bracket{TRY(call.class_object.make<Definition>())};
  TRY(bracket.set_name(left ? "(" : ")"));
  call.data_of(bracket).usage = Usage::bracket;
  call.data_of(bracket).mark = left ? Mark::below : Mark::beside;
  return call.answer(0, bracket.release());
}

Status copy(ColumnCall call) {
  const DefinitionData& column = call.self;
  Owned copied{TRY(call.object.class_of().make<Definition>())};
  DefinitionData& target = call.data_of(copied);
  TRY(target.name.assign(copied.pool(), column.name.view()));
  target.name_literal = column.name_literal;
  target.mark = column.mark;
  TRY(take_settings(copied.pool(), target, column));
  // take_settings has copied the pointer to the original's own descriptor, which destroy frees
  // with the original. The copy therefore gets a descriptor from its own pool; a variable that the
  // column does not own stays shared.
  if (column.own_variable && column.variable == column.own_variable) {
    target.variable = target.own_variable = TRY(own_descriptor(copied.pool(), *column.variable));
  }
  TRY(take_headers_and_source(copied, target, column));
  return call.answer(0, copied.release());
}

Status repro(ColumnCall call) {
  const auto receiver = call.at<0>(Definition::kRepro);
  // Without this test a column sent to itself would delete its own headers and source below.
  if (receiver == call.object) return Status::ok;
  DefinitionData& target = call.data_of(receiver);
  TRY(take_settings(receiver.pool(), target, call.self));
  TRY(target.headers.delete_items());
  TRY(delete_source(target.source));
  // The lists change hands instead of being copied. This column gets the receiver's emptied header
  // list in return and the receiver's former descriptor, which its own destroy will free.
  std::swap(target.headers, call.self.headers);
  std::swap(target.source, call.self.source);
  std::swap(target.own_variable, call.self.own_variable);
  // The swapped headers still name this column as their owner until this call.
  return target.headers.update_owner(receiver);
}

Status merge(ColumnCall call) {
  const DefinitionData& other = other_of(call);
  // A COMPUTE item gives only its type, length and justification, and the column's headers and
  // source survive unless the item brings its own. Any other definition replaces the options and
  // clears both first.
  if (other.usage == Usage::compute_item) {
    merge_type(call.self, other);
  } else {
    TRY(merge_options(call.pool(), call.self, other));
  }
  return take_headers_and_source(column_of(call), call.self, other);
}

Status destroy(ColumnCall call) {
  DefinitionData& column = call.self;
  // A failure to release the statistic names is ignored so that the rest is still freed. Each
  // exchange empties the field before the object goes, so that the record never points to a
  // destroyed object.
  ignore(std::exchange(column.statistic_names, {}).destroy());
  TRY(std::exchange(column.column_style, {}).destroy());
  TRY(std::exchange(column.header_style, {}).destroy());
  TRY(std::exchange(column.headers, {}).destroy_with_items());
  TRY(delete_source(column.source));
  free_descriptor(call.pool(), column.own_variable);
  // The parent comes last, because the steps above still need the record and the pool.
  return call.call_parent();
}

}  // namespace vyx::classlib::definition
