// Tying a column to the data set: its variable, usage, format and justification, and what a run
// needs to know of it.
#include <string>

#include "classlib/frame/text.h"
#include "classlib/model/definition/definition.h"
#include "hostif/class_variable.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"
#include "hostif/services/main_module.h"

namespace vyx::classlib::definition {
namespace {

// Settles what a column is by looking at the data set's variable of its name, and passes the
// outcome on to the run. Control goes from step to step through the column's fields:
// `import_namestr` sets the variable, and `resolve_format` chooses its path by `format_reference`
// and then by `variable`, so both must be settled before it. Width is filled in only while it is
// 0, which lets a given width survive the later steps. Further operations change usages, mark
// shared stacks and fill the class variable record.
constexpr int kDefaultClassWidth = 9;

void make_summed(DefinitionData& column) {
  column.usage = Usage::analysis;
  column.statistic = Statistic::sum;
}

/// Takes a variable's format, with `default_width` for one that has no width. False, after a
/// message, when the format is not known.
Result<bool> take_format(ColumnCall call, const Variable& variable, int default_width) {
  DefinitionData& column = call.self;
  // On an unknown format the column is left untouched, so callers can decide whether that is an
  // error.
  const Result<VariableFormat> found = repfget(variable);
  if (failed(found)) {
    log_message(Msg::format_not_found, variable.format(), variable.name());
    return false;
  }
  const VariableFormat& format = *found;
  TRY(column.format.assign(call.pool(), format.name.view()));
  // A format width of 0 means that it names none: with a default of 9 the length becomes 9, while
  // a format width of 12 gives 12.
  column.length = format.width ? format.width : default_width;
  column.decimals = format.decimals;
  column.format_reference = format.reference;
  return true;
}

/// True when the column had no WIDTH= and has taken its length for that.
bool width_from_length(DefinitionData& column) {
  if (column.width != 0) return false;
  column.width = column.length;
  return true;
}

void complete_given_format(DefinitionData& column) {
  std::string format_name = zspltfm(column.format.view()).name;
  // A bare "$" carries no name to look up, so "$F" takes its place.
  if (format_name == "$") format_name = "$F";
  // Without a name there is nothing to look up, and only the width is completed.
  if (!format_name.empty()) {
    const Result<FormatInfo> format = xfrname(format_name, FormatKind::format);
    if (failed(format)) {
      log_message(Msg::format_not_found, format_name, column.name.view());
      return format_error(column);
    }
    if (column.length == 0) column.length = (*format).default_width;
  }
  width_from_length(column);
}

Status format_from_variable(ColumnCall call) {
  DefinitionData& column = call.self;
  const GlobalReportBlock& block = report_block();
  // The width of a prepared report, where there is one, takes precedence over the block's own.
  const int default_width = block.prepared ? block.prepared->column_width : block.column_width;
  if (!TRY(take_format(call, *column.variable, default_width))) {
    format_error(column);
  } else if (width_from_length(column)) {
    // Records that the width came from the variable's format, not from WIDTH=.
    column.width_from_variable = true;
  }
  return Status::ok;
}

Status default_format(ColumnCall call, int default_width) {
  DefinitionData& column = call.self;
  if (column.length == 0) column.length = default_width;
  width_from_length(column);
  // Only a COMPUTED column that is not character goes on to receive a numeric type and BEST; the
  // others need just a length and a width.
  if (column.usage != Usage::computed || column.type == ValueType::character) return Status::ok;
  column.type = ValueType::numeric;
  // The length goes into the format's name, so it has to be settled before this step.
  TRY(column.format.assign(call.pool(), znamfix("BEST", column.length) + '.'));
  column.format_reference = TRY(xfrname("BEST", FormatKind::format)).reference;
  return Status::ok;
}

struct StackContents {
  bool holds_column = false;
  bool has_across = false;
};

Result<StackContents> look_into(Stack stack, ColumnCall call) {
  StackContents contents;
  for (const TreeNode* element : TRY(stack.elements())) {
    const DefinitionData& other = call.data_of(element->payload);
    // Two columns without a variable have equal null pointers, so for them the alias alone
    // decides. The loop runs through all elements because an ACROSS may stand before or after the
    // column.
    contents.holds_column |= other.variable == call.self.variable &&
                             same_name(other.alias.view(), call.self.alias.view());
    contents.has_across |= other.usage == Usage::across;
  }
  return contents;
}

}  // namespace

Status set_format_attrs(ColumnCall call) {
  const auto [variable, default_width] = call.positional(Definition::kSetFormatAttrs);
  if (!TRY(take_format(call, *variable, default_width))) return Status::ok;
  // A numeric variable makes the column ANALYSIS with SUM, whatever usage and statistic it had.
  if (variable->is_numeric()) make_summed(call.self);
  width_from_length(call.self);
  return Status::ok;
}

Status import_namestr(ColumnCall call) {
  DefinitionData& column = call.self;
  // Cleared before the early return, so that a column of a usage that needs no variable keeps no
  // earlier one.
  column.variable = nullptr;
  if (column.usage == Usage::not_given || column.usage == Usage::statistic ||
      column.usage == Usage::computed) {
    return Status::ok;
  }
  column.variable = find_variable(call.at<0>(Definition::kImportNamestr), column.name.view());
  if (!column.variable) {
    // A missing variable marks the column and is logged, but the status stays ok: callers learn of
    // it from the error flag.
    column.error = true;
    log_message(Msg::variable_not_found, column.name.view());
    return Status::ok;
  }
  column.type = column.variable->type();
  // An alias that equals the name follows it to the data set's spelling.
  return column_of(call).set_name(column.variable->name());
}

Status resolve_format_from_namestr(ColumnCall call) {
  const DefinitionData& column = call.self;
  // The test short-circuits, so no lookup is made for a resolved format or without a variable. The
  // answer is true only when a lookup was made and failed; false covers both success and no need.
  const bool wanted = column.format_reference == kFormatUnresolved && column.variable;
  return call.answer(0, wanted && !TRY(take_format(call, *column.variable, 0)));
}

Status set_default_just(ColumnCall call) {
  DefinitionData& column = call.self;
  if (column.justify != Justify::not_given) return Status::ok;
  // Without a variable only `mlf` makes the column count as text; its type is not asked.
  const bool text = column.mlf || (column.variable && !column.variable->is_numeric());
  column.justify = text ? Justify::left : Justify::right;
  return Status::ok;
}

Status resolve_use(ColumnCall call) {
  DefinitionData& column = call.self;
  const Variable* variable = find_variable(report_block().data_set, column.name.view());
  if (!variable) {
    // A name that the data set lacks becomes COMPUTED only if no usage was given. Any other usage
    // stays, without a message.
    if (column.usage == Usage::not_given) column.usage = Usage::computed;
    return Status::ok;
  }
  // The clash is reported, but the column stays COMPUTED and does not take the variable's type.
  if (column.usage == Usage::computed) {
    log_message(Msg::computed_is_a_variable, column.name.view());
    log_message(Msg::check_the_report);
    return Status::ok;
  }
  column.type = variable->type();
  if (column.usage == Usage::not_given) {
    column.usage = variable->is_numeric() ? Usage::analysis : Usage::display;
  }
  // Applies to a usage given as ANALYSIS and to one just derived: a numeric variable with neither
  // usage nor statistic ends as ANALYSIS with SUM, while a given statistic is kept.
  if (column.usage == Usage::analysis && column.statistic == Statistic::none) make_summed(column);
  return Status::ok;
}

Status resolve_format(ColumnCall call) {
  // References up to `kFormatDropped` mean that no usable format was given, and the variable or
  // the default supplies one.
  if (call.self.format_reference > kFormatDropped) {
    complete_given_format(call.self);
    return Status::ok;
  }
  return call.self.variable ? format_from_variable(call)
                            : default_format(call, call.at<0>(Definition::kResolveFormat));
}

/// The usage stays GROUP: only the checked usage tells the run to treat the column as ORDER.
Status change_group_to_order(ColumnCall call) {
  DefinitionData& column = call.self;
  if (column.usage != Usage::group) return call.answer(0, false);
  // The answer tells of a conflict, not of a change: a GROUP column whose checked usage is ACROSS
  // is marked in error and answers true, and one turned into ORDER answers false.
  const bool was_across = Usage{column.checked_usage} == Usage::across;
  if (was_across) {
    column.error = true;
  } else {
    column.checked_usage = static_cast<std::int16_t>(Usage::order);
  }
  return call.answer(0, was_across);
}

Status change_use(ColumnCall call) {
  if (is_order_or_group(call) || call.self.usage == Usage::display) {
    call.self.usage = call.at<0>(Definition::kChangeUse);
  }
  return Status::ok;
}

Status change_use_to_ordered(ColumnCall call) {
  if (is_order_or_group(call)) other_of(call).usage = call.self.usage;
  return Status::ok;
}

/// From the second stack on that holds the column outside any ACROSS, its stacks are shared.
Status mark_stacks(ColumnCall call) {
  Stack first;
  int plain_stacks = 0;
  return for_each(call.at<0>(Definition::kMarkStacks).as<StackList>(), [&](Stack stack) {
    const StackContents contents = TRY(look_into(stack, call));
    if (!contents.holds_column) return Status::ok;
    // Take three stacks holding the column, the second with an ACROSS. The first raises the count
    // to 1 and is remembered; the second leaves it at 1 and is passed over; the third raises it to
    // 2, and the first and third are marked. Once the count is 2, a later stack with an ACROSS is
    // marked too.
    if (!contents.has_across && ++plain_stacks == 1) first = stack;
    if (plain_stacks <= 1) return Status::ok;
    TRY(first.set_shared(true));
    return stack.set_shared(true);
  });
}

Status export_to_class_var(ColumnCall call) {
  const DefinitionData& column = call.self;
  // The id number indexes the record array below, so a negative one has no record to fill.
  if (column.id_number < 0) return Status::ok;
  ClassVariable& record = call.at<0>(Definition::kExportToClassVar)[column.id_number];
  if (column.format_reference != kFormatUnresolved) {
    // The decimals are added to the reference: reference 500 with 2 decimals is exported as 502.
    record.format = column.format_reference + column.decimals;
    record.width = static_cast<std::int16_t>(column.width > 0 ? column.width : kDefaultClassWidth);
  }
  // A positive length overrides the width set above: width 12 with length 8 gives 8. With both at
  // 0, a resolved format leaves the default of 9, and an unresolved one leaves the record's width
  // alone.
  if (column.length > 0) record.width = static_cast<std::int16_t>(column.length);
  record.order = column.order;
  record.descending = bool{column.descending};
  record.preloadfmt = bool{column.preloadfmt};
  record.exclusive = bool{column.exclusive};
  record.missing = bool{column.missing};
  record.mlf = bool{column.mlf};
  record.weight_given = column.weight_given;
  return Status::ok;
}

}  // namespace vyx::classlib::definition
