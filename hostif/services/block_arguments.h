// The arguments of the compute-block grammar's routines. The grammar names them by these
// enumerators and the statement compiler reads them as such; of the statements that it refuses, and
// of the routines that only steer the host's parse, they tell what the grammar passes.
#pragma once

#include <cstdint>

namespace vyx {

/// logical(operator)
enum class LogicalOp : std::int16_t { or_, and_ };

/// arithmetic(operator)
enum class ArithmeticOp : std::int16_t { add, subtract, multiply, divide };

/// unary(part, operator); the operators are told below.
enum class UnaryPart : std::int16_t { begin = 1, operator_, end };

/// comparison(part, relation)
enum class ComparisonPart : std::int16_t { negation, relation, begin, end, operand_end };

/// The relation of comparison(ComparisonPart::relation, relation).
enum class RelationArgument : std::int16_t {
  less = 1,
  less_or_equal,
  equal,
  not_equal,
  greater_or_equal,
  greater,
  in,
  not_in,
  colon,     // compares by prefix
  complete,  // the relation has its operands
};

/// do_statement(part)
enum class DoPart : std::int16_t { after_keyword, range, group = 3 };

/// loop_start(part)
enum class LoopStart : std::int16_t { index = 1, start };

/// loop_control(part)
enum class LoopControl : std::int16_t { to = 1, by, while_, until, over = 6 };

/// constant_list(part, ...)
enum class ConstantListPart : std::int16_t {
  begin_item,
  end_item,
  after_last_of_range,
  at_last_of_range,
};

// The statement frame.

/// end_after_token(after): what the token ends that the statement ends with, without a ";".
enum class EndAfter : std::int16_t { label = 1, clause = 4 };

/// expectation(table, message): the message of a table that says what was expected, should the
/// next token be wrong. The first two are syntax messages, the others the compiler's.
enum class MessageTable : std::int16_t { syntax = 322, compiler = 185 };
enum class Expected : std::int16_t {
  do_control = 80,
  format = 85,
  transcode_name = 220,
  operator_or_delimiter = 386,
  name = 387,
  operand = 388,
  comparison = 390,
  length = 391,
  label_text = 392,
  select_operand = 393,
  label = 394,
  select_group = 395,
};

/// modes(mode, value, ...): the modes of the tokenizer that the statement sets and clears as it
/// goes. A mode without a value stands last.
enum class Mode : std::int16_t {
  named_item = 1,  // the name of a file or a window
  length_statement = 2,
  file_statement = 7,
  declared_names = 13,
  array_body = 14,
  declaration = 20,  // what an ARRAY, LENGTH or ATTRIB statement declares
  bracketed = 23,
  io_elements = 25,
  file_option = 33,
  statement_word = 37,
  attributes = 42,
  io_statement = 101,
  comparison = 102,
  io_format = 104,
  constant_list = 108,  // the initial values of an array, and the values of IN
  quoted_text = 116,
  expression = 132,
  statement_end = 200,
  length_items = 250,  // takes no value
  assignment = 300,    // takes no value
  call_arguments = 500,
};
enum class ModeValue : std::int16_t { off, on };

/// context(part, ...): where the parse stands, for the statement compiler.
enum class ContextPart : std::int16_t { start, body, leading, operand, expression };
/// context(ContextPart::start, kind): where a statement starts, or an element of PUT or INPUT.
enum class StartContext : std::int16_t { plain, group, declaration };
/// context(ContextPart::body, kind): the statement after its first name, or from its first word.
enum class BodyContext : std::int16_t { after_name, whole };
/// context(ContextPart::leading, kind): a binary operator or list item, or a statement's first name
enum class LeadingContext : std::int16_t { operator_, statement_name };
/// context(ContextPart::expression, edge)
enum class ExpressionContext : std::int16_t { begin = 1, end };

/// take_token(token, use): the current token and what it is taken for.
enum class TakenToken : std::int16_t {
  name,
  constant,
  compound_name,
  label,
  class_name,
  bit_string,
  compound_call,
};
/// take_token(name, constant or compound name, use): kept as an item, or used as a value.
enum class TokenUse : std::int16_t { item, value };
/// take_token(TakenToken::class_name, form)
enum class ClassNameForm : std::int16_t { word = 1, dotted };

/// token_role(roles, role): what a name or a constant stands for.
enum class TokenRoles : std::int16_t { symbol = 296 };
enum class TokenRole : std::int16_t { variable, array, label, number, text };

// Declarations.

/// declare_statement(part)
enum class DeclarePart : std::int16_t { class_name = 1, object_name, object_end, end };

/// declare_arguments(edge, of)
enum class ArgumentsEdge : std::int16_t { begin = 1, end };
/// The second argument of declare_arguments: those of DECLARE, and those of _NEW_.
enum class ArgumentsOf : std::int16_t { declare_end = -2, declare_begin = -1, new_object = 1 };

/// type_or_length(part, ...)
enum class TypeOrLength : std::int16_t { no_type = 1, dollar, length };
/// type_or_length(TypeOrLength::length, of, ...)
enum class LengthOf : std::int16_t { numeric = 1, character, varying = 8 };
/// type_or_length(TypeOrLength::length, LengthOf::varying, length)
enum class VaryingLength : std::int16_t { given, any };

/// variable_list(part, ...)
enum class ListPart : std::int16_t {
  begin,
  special,         // _ALL_, _CHARACTER_, _NUMERIC_
  numbered_range,  // q1-q4
  typed_range,     // first-CHARACTER-last
  positional_range,
  end,
  attributes_end,
  prefix = 8,  // q:
};
/// variable_list(ListPart::begin, what)
enum class ListBegin : std::int16_t { item, list };
/// variable_list(ListPart::special or ListPart::typed_range, type)
enum class ListType : std::int16_t { numeric = 1, character, any };
/// variable_list(ListPart::end, item): an item, and in OF, a set of names or a range of them.
enum class ListEnd : std::int16_t { item, of_set, of_range };

/// length_statement(part, ...)
enum class LengthPart : std::int16_t { length = 1, default_ };
/// length_statement(LengthPart::length, in)
enum class LengthIn : std::int16_t { attrib, length_statement };

/// array(part, ...): the ARRAY statement, and the values of IN, which are an array too.
enum class ArrayPart : std::int16_t {
  name = 1,
  bounds,
  elements,
  end,
  initial_values,
  index,
  members = 7,  // IN an array
};
/// array(ArrayPart::name, of) and array(ArrayPart::end, of)
enum class ArrayOf : std::int16_t { declared, in_values };
/// array(ArrayPart::bounds, part)
enum class BoundsPart : std::int16_t { begin, bound, upper_alone, end };
/// array(ArrayPart::elements, kind)
enum class ElementsPart : std::int16_t { listed = 1, temporary, numbered };
/// array(ArrayPart::index, part)
enum class IndexPart : std::int16_t { begin, default_, end };

/// constant_list(ConstantListPart::begin_item, repeat)
enum class ItemRepeat : std::int16_t { counted, once };

/// format(part, kind)
enum class FormatPart : std::int16_t { begin, name };
/// format(FormatPart::begin, kind)
enum class ConversionKind : std::int16_t { format = 1, informat };

/// format_modifier(modifier): the suffix of a format's name and the marks of INPUT.
enum class FormatModifier : std::int16_t {
  right = 1,
  left,
  center,
  no_message = 16,  // ?
  no_error = 32,    // ??
};

/// format_attribute(part, of): the format of FORMAT= or INFORMAT= is given, for the listed names.
enum class FormatAttributePart : std::int16_t { spec = 1 };
enum class FormatAttributeOf : std::int16_t { variables };

/// label_text(part)
enum class LabelTextPart : std::int16_t { text };

// Expressions.

/// concatenation(operator)
enum class ConcatenationOp : std::int16_t { concatenate = 1 };

/// The operator of unary(UnaryPart::operator_, operator); MAX written as <> is negative.
enum class UnaryOperator : std::int16_t {
  negate = 1,
  plus,
  not_,
  power,
  minimum,
  maximum,
  maximum_as_sign = -6,
};

/// comparison(ComparisonPart::negation, negation)
enum class Negation : std::int16_t { plain, negated };

/// bracket(part, ...)
enum class BracketPart : std::int16_t { open = 1, argument, close, call_argument, before_close };
/// bracket(BracketPart::open, kind, ...): the brackets after a name, and those of CALL.
enum class BracketKind : std::int16_t { call, subscripts, substring, call_routine };
/// bracket(BracketPart::open, BracketKind::call_routine, by)
enum class CallBy : std::int16_t { routine_name, compound_name };
/// bracket(BracketPart::argument, argument)
enum class BracketArgument : std::int16_t { expression = 1, empty, star = 4 };
/// bracket(BracketPart::close, of, in): the brackets of an element of PUT or INPUT, or of an
/// expression; and in OF, of a subscript or of a function's argument.
enum class BracketClose : std::int16_t { io_element, expression };
enum class CloseIn : std::int16_t { io_element, subscript_of, argument_of };
/// bracket(BracketPart::before_close, bracket)
enum class BeforeClose : std::int16_t { parenthesis };
/// bracket(BracketPart::call_argument, part, ...)
enum class CallArgumentPart : std::int16_t { end = 1, value };
/// bracket(BracketPart::call_argument, CallArgumentPart::value, tagged)
enum class ArgumentTag : std::int16_t { none, tag };

/// substring(part, ...)
enum class SubstringPart : std::int16_t { text, end };
/// substring(SubstringPart::text, edge)
enum class TextEdge : std::int16_t { begin, end };

// IF, SELECT, DO and transfers.

/// condition(part, ...)
enum class ConditionPart : std::int16_t { if_, subsetting, then, else_, expression };
/// condition(ConditionPart::else_, edge), and condition(ConditionPart::expression, edge, part)
/// with the part that the expression is of
enum class ConditionEdge : std::int16_t { begin, end };

/// selection(part, ...)
enum class SelectionPart : std::int16_t { select, selector, when, otherwise };
/// selection(SelectionPart::selector, given)
enum class Selector : std::int16_t { none, given };
/// selection(SelectionPart::when, part)
enum class WhenPart : std::int16_t { begin = 1, value, end };

/// transfer(kind, ...)
enum class Transfer : std::int16_t { abort = 1, jump = 3, return_, stop, continue_, leave };
/// transfer(Transfer::jump, to)
enum class Jump : std::int16_t { go_to = 1, link };
/// transfer(Transfer::abort, part, ...)
enum class AbortPart : std::int16_t { begin = 1, option, code, nolist, end };
/// transfer(Transfer::abort, AbortPart::option, option, ...)
enum class AbortOption : std::int16_t { abend = 1, return_, cancel = 4 };
/// transfer(Transfer::abort, AbortPart::option, AbortOption::cancel, part)
enum class CancelPart : std::int16_t { cancel = 1, file };

// PUT, INPUT, FILE and INFILE.

/// file_statement(part)
enum class FilePart : std::int16_t { file = 1, infile, end };

/// put_or_input(statement, channel)
enum class PutOrInput : std::int16_t { put = 1, input };
enum class IoChannel : std::int16_t { file, error, log };  // ERROR and PUTLOG write as PUT does

/// line_control(control)
enum class LineControl : std::int16_t {
  format_name,
  overprint,
  page = 3,
  all,
  blank_page = 17,
  yem = 20,
};

/// pointer_control(pointer, ...)
enum class PointerControl : std::int16_t {
  line = 1,      // #
  column,        // @
  forward,       // +
  next_line,     // / and //
  column_alone,  // @ and @@ without a value
  equals,        // =
  dollar,        // $
  group_comma,
  group_text,
};
/// pointer_control(PointerControl::next_line or PointerControl::column_alone, count)
enum class PointerCount : std::int16_t { once = 1, twice };

/// pointer_value(part)
enum class PointerValuePart : std::int16_t { begin };

/// input_control(statement)
enum class InputControl : std::int16_t { list = 1, lostcard };

/// column_range(part, ...)
enum class ColumnRangePart : std::int16_t { end = 1, decimals };
/// column_range(ColumnRangePart::end, given)
enum class RangeEnd : std::int16_t { none, given };
/// column_range(ColumnRangePart::decimals, written)
enum class DecimalsAs : std::int16_t { real = 1, integer };

/// put_format(given)
enum class PutFormat : std::int16_t { none, given };

/// put_modifier(modifier): the marks after a variable, as bits.
enum class PutModifier : std::int16_t {
  colon = 4,
  ampersand = 8,
  no_message = 16,  // ?
  no_error = 32,    // ??
  tilde = 64,
};

/// io_element(part, ...)
enum class IoElementPart : std::int16_t { begin, end, element_end };
/// io_element(IoElementPart::begin, of) and io_element(IoElementPart::end, of): the two number
/// the tail after a variable differently.
enum class IoElementBegin : std::int16_t { element, group_formats, variable_tail };
enum class IoElementEnd : std::int16_t { variable_tail, group_formats };

// WINDOW and DISPLAY.

/// field_subscript(edge)
enum class FieldSubscript : std::int16_t { begin = 1, end };

/// window_statement(part, ...)
enum class WindowPart : std::int16_t { begin = 1, option, end };
/// window_statement(WindowPart::option, option)
enum class WindowOption : std::int16_t {
  colour = 1,
  rows,
  columns,
  initial_row,
  initial_column,
  help,
  keys,
  menu,
};

/// window_group(part, ...)
enum class WindowGroupPart : std::int16_t { begin = 1, end, help };
/// window_group(WindowGroupPart::begin, named), window_group(WindowGroupPart::help, help)
enum class GroupNamed : std::int16_t { none, named };
enum class GroupHelp : std::int16_t { name = 1 };

/// window_field(part, ...)
enum class WindowFieldPart : std::int16_t { begin = 1, option, format };
/// window_field(WindowFieldPart::option, option, ...)
enum class FieldOption : std::int16_t {
  line = 1,  // #
  column,    // @
  forward,   // +
  item,      // the variable or text that the field shows
  next_line,
  protect,
  colour,
  attribute,
  pad,
  autoskip,
  required,
  display,
  persist,
};
/// window_field(WindowFieldPart::format, given)
enum class FieldFormat : std::int16_t { none, given };

/// display_statement(part, ...)
enum class DisplayPart : std::int16_t { end, window, option };
/// display_statement(DisplayPart::window, form) takes the forms of ClassNameForm.
/// display_statement(DisplayPart::option, option)
enum class DisplayOption : std::int16_t { noinput = 1, blank, bell, delete_ };

}  // namespace vyx
