// The table-driven parse engine (vector 40) and the parse state that it shares with the semantic
// routines. The main module goes through a source text so:
//
//   xsopen(file_name, text);
//   Finally close{[] { xsclose(); }};
//   while (xsnext()) TRY(parser.parse_statements(report));
//
// and then reads the options from the procedure statement's area.
#pragma once

#include "hostif/codes.h"
#include "hostif/parse_tables.h"
#include "hostif/services/block_arguments.h"
#include "hostif/services/routine_arguments.h"
#include "hostif/statement_area.h"

namespace vyx {

/// The semantic routines of the statement grammar. Their arguments are told where they are defined.
enum class StatementRoutine : std::int16_t {
  // The host's standard routines.
  begin_procedure = 1,
  use_procedure_area = 2,
  begin_statement = 3,
  end_statement = 4,
  flag = 5,
  store = 6,
  select_slot = 8,
  variable_name = 9,
  variables = 10,
  format = 12,
  data_set_name = 15,
  data_set = 17,
  default_data_set = 18,
  value_list = 19,
  check_range = 20,
  by = 29,
  token_option = 30,
  choose = 33,
  catalog_name = 35,
  data_set_options = 36,
  switch_flag = 38,

  // The parser's own, which the standard routine hands to the user routine.
  entry_name = 13,
  comma = 41,
  define_header = 42,
  alias = 43,
  bracket = 44,
  break_option = 45,
  break_line = 46,
  begin_column = 47,
  character = 48,
  length = 49,
  compute_block = 50,
  spacing = 51,
  column_item = 52,
  merge_definitions = 53,
  define_option = 54,
  item_name = 55,
  line_justify = 56,
  begin_line = 57,
  line_element = 58,
  end_line = 59,
  line_format = 60,
  line_suffix = 61,
  line_position = 62,
  location = 63,
  report_level = 64,
  group_header = 65,
  break_text = 66,
  usage = 67,
  font_statement = 68,
  page_line = 69,
  style_name = 70,
  begin_style = 71,
  end_style = 72,
  style_element = 73,
  style_attributes = 74,
  skip_compute_block = 75,
  skip_style_attributes = 76,
};

/// The semantic routines of the compute-block grammar, which the statement compiler provides. Those
/// of a statement that cannot be compiled do nothing.
enum class BlockRoutine : std::int16_t {
  end_after_token = 6,
  expectation = 7,
  modes = 8,
  context = 9,
  take_token = 11,
  declare_statement = 13,
  declare_arguments = 14,
  type_or_length = 15,
  variable_list = 16,
  constant_list = 17,
  target = 18,
  format = 19,
  format_modifier = 20,
  token_role = 22,
  logical = 25,
  arithmetic = 26,
  concatenation = 27,
  unary = 28,
  assignment = 29,
  comparison = 30,
  transfer = 31,
  condition = 32,
  label = 33,
  bracket = 34,
  sum_statement = 36,
  substring = 37,
  conversion = 38,
  do_statement = 40,
  loop_start = 41,
  loop_control = 42,
  end_do_statement = 43,
  end_group = 44,
  selection = 45,
  format_attribute = 47,
  label_text = 50,
  length_statement = 51,
  transcode = 52,
  array = 54,
  file_statement = 70,
  put_or_input = 75,
  line_control = 76,
  pointer_control = 77,
  pointer_value = 78,
  input_control = 79,
  column_range = 80,
  put_format = 81,
  put_modifier = 82,
  io_element = 83,
  end_io_elements = 84,
  field_subscript = 86,
  window_statement = 87,
  window_group = 88,
  window_field = 89,
  display_statement = 91,
};

/// The current one is `procedure().parse_state`.
struct ParseState {
  StatementArea* procedure_area = nullptr;
  StatementArea* current_area = nullptr;
  Flag16 error;  // in the current statement; cleared when the next one begins
  std::int32_t current_slot = 0;
  MemberName name;         // the last variable name, or the first of a range
  MemberName second_name;  // the last of a range
  SemanticRoutine* user_routine = nullptr;
  void* parser = nullptr;
  void* parser_class_data = nullptr;
  bool modes[2] = {};
  Task* log = nullptr;
};

inline ParseState& parse_state() { return *procedure().parse_state; }

/// Has the task's stream read a copy of a source text, and empties the statement areas.
inline constexpr TokenizerService<30, void(std::string_view name, std::string_view text)> xsopen;

/// Moves to the next statement of the source text that is not empty; false at its end. A text
/// without any statement is logged as an error.
inline constexpr TokenizerService<31, bool()> xsnext;

/// Lets go of the source text and of everything that the statement areas hold.
inline constexpr TokenizerService<32, void()> xsclose;

/// Parses the statement whose first token is current, and leaves its last token current. A syntax
/// error is logged and repaired. The error flag of the parse state and `failed` of the block are
/// cleared first; when either gets set, both are, and the answer is `syntax_error`. The stand-in
/// parses alike in every mode.
inline constexpr TokenizerService<33, Status(ParseTableBlock&, ParseState&, int mode)> xsproc;

/// Statement-at-a-time parsing with the current parse state: `xsstmti` gives a block its routines
/// and answers the statement handle, `xsstmt` parses as `xsproc` does, and `xsstmte` ends that.
inline constexpr TokenizerService<34, ParseTableBlock*(ParseTableBlock&, TokenRoutine*,
                                                       SemanticRoutine*)>
    xsstmti;
inline constexpr TokenizerService<35, Status(ParseTableBlock&)> xsstmt;
inline constexpr TokenizerService<36, void(ParseTableBlock&)> xsstmte;

/// The standard token routine and the standard semantic routine; `.entry()` gives the routine.
inline constexpr TokenizerService<37, TokenRoutine> xttk;
inline constexpr TokenizerService<38, SemanticRoutine> xsem;

/// Whether the host's encoding needs the texts of a grammar's terminals adjusted; and doing so.
inline constexpr Service<Vector::kernel, 140, bool()> wztxdotr;
inline constexpr TokenizerService<39, void(int classes, int terminals, int text_size,
                                           ParseTableBlock** block)>
    xsfixsym;

/// Settings of the host that limit what a report may do. In the stand-in both are 0.
enum class HostValue : std::int32_t { restricted_output = 4709, no_suppression = 4712 };
inline constexpr SupervisorService<141, Result<double>(HostValue)> xyrngef;

}  // namespace vyx
