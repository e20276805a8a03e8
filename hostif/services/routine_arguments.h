// The arguments of the statement grammar's routines that stand for a choice. The grammar names them
// by these enumerators and the routines read them as such, so that the two cannot part.
#pragma once

#include "hostif/codes.h"

namespace vyx {

/// store(slot, form): how the token is kept; a number where no form is given.
enum class StoreForm : std::int16_t { number = 1, character = 2, text = 5 };

/// select_slot(slot, list): what the routines that follow fill the slot with.
enum class SlotList : std::int16_t { variable = 1, by = 3, values = 4, entry_name = 6 };

/// value_list(part): the part of a value or a range of values that the token is. A step by a name
/// is refused.
enum class RangePart : std::int16_t { from = 1, last, step, end, named_step };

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

/// line_suffix(suffix), after a name in a LINE statement.
enum class LineSuffix : std::int16_t { equals = 1, colon, dollar };

/// line_position(part)
enum class LinePosition : std::int16_t { number = 1, name_or_last_column, decimals };

/// style_attributes(opening)
enum class StyleOpening : std::int16_t { brace = 1, bracket };

}  // namespace vyx
