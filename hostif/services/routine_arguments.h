// The arguments of the statement grammar's routines. The grammar names them by these enumerators
// and constants and the routines read them as such, so that the two cannot part. Of the host's
// routines, the stand-in reads only the arguments that change what it does.
#pragma once

#include "hostif/codes.h"
#include "hostif/font.h"
#include "hostif/services/tokenizer.h"

namespace vyx {

/// token_option(request): what the tokenizer is to do with the tokens that follow. A request is an
/// option, those of TokenOption by its number, and in the hundreds whether it is turned on (0), off
/// (1), or on for the next token alone (2). The stand-in reads every statement alike.
enum class TokenRequest : std::int16_t {
  no_block_operators = 101,  // the operators of a compute block are not read as one token
  stop_listing_source = 100 + static_cast<int>(TokenOption::list_source),
  no_compound_names = 108,   // a name with periods is read as the names and the periods
  compound_name_next = 208,  // the next token may be a name of library, catalog or entry
  data_set_options = 18,     // the options in brackets after a data set's name
  end_data_set_options = 118,
  line_items = 25,  // the pointers, ranges and formats of a LINE statement
  end_line_items = 125,
  suppress_end_of_job = static_cast<int>(TokenOption::suppress_end_of_job),
  allow_end_of_job = 100 + static_cast<int>(TokenOption::suppress_end_of_job),
};

/// begin_statement(statement): which statement begins, so that its area can be made ready.
/// Statements that fill the same values are of one kind.
enum class StatementKind : std::int16_t {
  compute = 0,  // COMPUTE and ENDCOMP
  column_or_break = 1,
  font = 2,
  define = 4,
  procedure = 28,
};

/// store(slot, form): how the token is kept; a number where no form is given.
enum class StoreForm : std::int16_t { number = 1, character = 2, text = 5 };

/// select_slot(slot, list): what the routines that follow fill the slot with.
enum class SlotList : std::int16_t { variable = 1, by = 3, values = 4, entry_name = 6 };

/// value_list(part): the part of a value or a range of values that the token is. A step by a name
/// is refused.
enum class RangePart : std::int16_t { from = 1, last, step, end, named_step };

/// value_list(RangePart::named_step, name): what names the step.
enum class StepName : std::int16_t { value_name = 20, alt = 99 };

/// data_set(slot, use, default, types, access, lock, count), and default_data_set with the same
/// arguments: the data set that a procedure option names. The stand-in opens an input at once and
/// an output when the report is run, and has no default data set.
enum class DataSetUse : std::int16_t { input = 1, output = 10 };
/// Whether the data set made last stands in for one that is not named.
enum class DataSetDefault : std::int16_t { none, last_made };
enum class DataSetTypes : std::int16_t { data = 2, data_or_view = 4 };
enum class DataSetAccess : std::int16_t { write = 2, read = 3 };
enum class DataSetLock : std::int16_t { member = 4 };  // what is locked while it is open
enum class DataSetCount : std::int16_t { one = 1 };    // one name, not a list

/// data_set_options(part, ...): an output's reference is begun with the statement it belongs to.
enum class DataSetOptionsPart : std::int16_t {
  opening_bracket = 1,  // the lookahead is the bracket before the options
  options,
  begin_output,
  end_output,
};

/// choose(ProcedureValue::quantile_method, method): QMETHOD=.
enum class QuantileMethod : std::int16_t { order_statistics = 1, histogram };

/// switch_flag(flag, setting)
enum class FlagSetting : std::int16_t { off, on };

/// variables(form): what a list of variables was written as.
enum class VariableForm : std::int16_t {
  single = 1,
  numbered,         // x1-x3
  between,          // a--c
  numeric_between,  // a-NUMERIC-c
  character_between,
  prefix,  // x:
  all_numeric,
  all_character,
  all,
};

/// by(part): what of the BY statement has been met; 0 is the statement's end.
enum class ByPart : std::int16_t { end, item, descending, not_sorted };

/// entry_name(part)
enum class EntryPart : std::int16_t { name = 1, read, protect };

/// bracket(side), in a COLUMN statement.
enum class BracketSide : std::int16_t { open = 1, close };

/// merge_definitions(items): the items to merge with the definitions made before them.
enum class MergedItems : std::int16_t { define_items = 1, computed_variable };

/// item_name(met), in DEFINE and COMPUTE.
enum class ItemPart : std::int16_t {
  plain_name,
  first_name,
  item_end,
  statistic,
  range,
  statement_end,
  computed,
};

/// define_option(option). Those without a routine of their own are taken and dropped.
enum class DefineOption : std::int16_t {
  noprint = 1,
  nozero,
  page,
  descending,
  format,
  spacing,
  width,
  statistic,
  justify,
  colour,
  item_help,
  order,
  flow,
  id,
  glue,
  font,
  label_font,
  label_background,
  data_foreground,
  data_background,
  label_foreground,
  preloadfmt = 24,
  exclusive,
  missing,
  weight,
  contents,
  mlf,
};

/// break_line(edge): the start or the end of a statement about a break line.
enum class BreakEdge : std::int16_t { begin = 1, end };

/// break_option(option): the line options, as LineOption, then these.
enum class BreakOption : std::int16_t {
  summarize = kLineOptions,
  suppress,
  colour,
  box,
  font,
  foreground,
  background,
  justify,
  contents,
};

/// compute_block(owner)
enum class BlockOwner : std::int16_t { location = 1, variable };

/// line_format(part)
enum class LineFormatPart : std::int16_t { start = 1, format_name, end };

/// line_justify(side): the letter after a LINE format. The justification is dropped.
enum class LineJustify : std::int16_t { right = 1, left, center };

/// line_suffix(suffix), after a name in a LINE statement.
enum class LineSuffix : std::int16_t { equals = 1, colon, dollar };

/// line_position(part)
enum class LinePosition : std::int16_t { number = 1, name_or_last_column, decimals };

/// style_attributes(opening)
enum class StyleOpening : std::int16_t { brace = 1, bracket };

}  // namespace vyx
