// From the numbered actions of the compute-block grammar to the parts of the translator.
#include "host/compiler/translator.h"

#include "hostif/services/parsing.h"

namespace vyx::host {
namespace {

using enum SymbolType;

// Any other list type becomes unknown, the value that an untyped positional range passes too.
SymbolType type_of(ListType type) {
  return type == ListType::numeric ? numeric : type == ListType::character ? character : unknown;
}

/// Where a whole expression begins, its records begin.
bool begins_expression(Action action) {
  return action.argument<ContextPart>() == ContextPart::expression &&
         action.argument<ExpressionContext>(1) == ExpressionContext::begin;
}

// Divide leaves the switch so that every path returns a value. With no default label, a compiler
// can still warn when a new operator has no case.
Op arithmetic_operator(ArithmeticOp op) {
  switch (op) {
    case ArithmeticOp::add: return Op::add;
    case ArithmeticOp::subtract: return Op::subtract;
    case ArithmeticOp::multiply: return Op::multiply;
    case ArithmeticOp::divide: break;
  }
  return Op::divide;
}

// Power, minimum and maximum are here as well because the grammar sends them through the unary
// action, where the operator is deferred until its right operand is known.
Op unary_operator(UnaryOperator op) {
  using enum UnaryOperator;
  switch (op) {
    case negate: return Op::negate;
    // A plus sign changes no value, so it becomes a plain copy.
    case plus: return Op::assign;
    case not_: return Op::not_;
    case power: return Op::power;
    case minimum: return Op::minimum;
    case maximum:
    case maximum_as_sign: break;
  }
  return Op::maximum;
}

/// The orders that a relation of the grammar is true for; IN, NOTIN and `complete` are none.
std::uint16_t orders_of(RelationArgument relation) {
  using enum RelationArgument;
  // Each order is a bit and a relation is the union of those it accepts: "not equal" holds for
  // less and for greater, hence kLess | kGreater.
  switch (relation) {
    case less: return kLess;
    case less_or_equal: return kLess | kEqual;
    case equal: return kEqual;
    case not_equal: return kLess | kGreater;
    case greater_or_equal: return kGreater | kEqual;
    case greater: return kGreater;
    // The colon is a flag and not an order. It arrives in an action of its own, so ">=:" gives
    // kGreater | kEqual first and kByPrefix after it.
    case colon: return kByPrefix;
    case in:
    case not_in:
    case complete: break;
  }
  // comparison() sorts out the three relations without orders before it calls, so it does not get
  // this zero.
  return 0;
}

// The cast is unchecked: context must be what the constructor stored there, and that translator
// must still exist at the same address.
Translator& translator_of(ParseTableBlock& block) {
  return *static_cast<Translator*>(block.context);
}

}  // namespace

// The remaining parts are built by the initialisers in the class, in the order declared there.
// They take emitter_, and two of them names_ as well, so those two must stay declared ahead of
// their users.
Translator::Translator(Workspace& workspace, ParseTableBlock& block)
    : block_(block), emitter_(workspace, block) {
  // The two routines below capture nothing, so context is their only way back to this object.
  block.context = this;
  // The anchor is copied here, so the workspace must have its stream before the translator is
  // made; a stream set later would not be noticed.
  block.anchor = workspace.anchor;
  block.token_routine = [](ParseTableBlock& own, const Token& token) {
    return translator_of(own).classify(token);
  };
  // The engine is told ok whatever act() did. Faults are reported through emitter_.fail() and not
  // through this status.
  block.semantic_routine = [](ParseTableBlock& own, const Token& token, Action action) {
    translator_of(own).act(token, action);
    return Status::ok;
  };
}

bool Translator::compile_statement() {
  // Marks where this statement's records start, so that they can be taken back if it fails.
  const std::size_t first_record = emitter_.code().size();
  emitter_.begin_statement(xttkcur(block_.anchor));
  // An earlier statement may have stopped halfway, so operands, constants and modes left by it are
  // dropped before parsing.
  expressions_.clear();
  // Called just to empty the list; the values are discarded.
  constants_.take();
  in_constant_list_ = in_declaration_ = false;

  ParseState state;
  const bool compiled = xsproc(block_, state, 0) == Status::ok;
  // Flow hears of the failure before the records are cut. With 40 records at the start and 43 now,
  // the last 3 go. The size is compared because resize() would add blank records if there were
  // fewer than 40.
  flow_.end_statement(!compiled);
  // The records of a faulty statement may lack operands; nothing later must see them.
  if (!compiled && emitter_.code().size() > first_record) emitter_.code().resize(first_record);
  return compiled;
}

// Takes the statement through the same begin and end as a compiled one, so the bookkeeping of
// emitter_ and flow_ keeps step although no action runs.
std::string_view Translator::skip_statement() {
  flow_.settle();
  emitter_.begin_statement(xttkcur(block_.anchor));
  // Asked before end_statement(), which closes the statement that the question is about.
  const bool conditional = flow_.is_conditional();
  flow_.end_statement(false);
  // A conditional statement yields its place in the source; for others the view is empty.
  return conditional ? emitter_.workspace.place(emitter_.place()) : std::string_view{};
}

// Corrects the kind of a token where the grammar needs more context than the token itself gives.
TokenKind Translator::classify(const Token& token) const {
  if (in_constant_list_) {
    const Token next = xttkpk(block_.anchor);
    // In "3*0" the 3 is a repeat count and not a value. It becomes an iterator, and
    // constant_list() later reads its number as the count.
    if (token.kind == TokenKind::integer && next.text == "*") return TokenKind::iterator;
    // A sign before a number takes the number's kind, so "-5" is accepted where the grammar
    // expects a constant. Outside a constant list the sign stays an operator.
    if (is_sign(token) && is_numeric_constant(next)) return next.kind;
  }
  // Without end_with_input() the end of the input keeps its own kind, and a statement still needs
  // its semicolon.
  if (token.at_end() && ends_with_input_) return TokenKind::statement_end;
  return token.kind;
}

// The one entry for grammar actions. Each handled case must return, since break leads to
// refuse_statement() at the bottom.
void Translator::act(const Token& token, Action action) {
  using enum BlockRoutine;
  const auto routine = static_cast<BlockRoutine>(action.routine);
  // An ELSE still belongs to the IF before it, so that IF must not be settled when the ELSE
  // arrives. Context actions do not settle it either, so one that comes ahead of the ELSE does no
  // harm.
  const bool else_part =
      routine == condition && action.argument<ConditionPart>() == ConditionPart::else_;
  if (routine != context && !else_part) flow_.settle();

  // clang-format off
  switch (routine) {
    case expectation:
    case token_role:
    case target:           return;
    case end_after_token:  block_.status |= kEndsAfterToken; return;
    // Remembers where the records of the expression start. loop_control() passes this on with a
    // WHILE or UNTIL condition, which is a run of records and not just its result.
    case context:          if (begins_expression(action)) expression_start_ = emitter_.code().size(); return;
    case modes:            return set_modes(action);
    case take_token:       return this->take_token(token, action);
    case type_or_length:   return this->type_or_length(token, action);
    case variable_list:    return this->variable_list(action);
    case constant_list:    return this->constant_list(token, action);
    case format:           return this->format(token, action);
    case format_modifier:  return this->format_modifier(action);
    case logical:          return expressions_.apply(action.argument<LogicalOp>() == LogicalOp::or_ ? Op::or_ : Op::and_);
    case arithmetic:       return expressions_.apply(arithmetic_operator(action.argument<ArithmeticOp>()));
    // The result type is given because concatenation yields text; the other operators here name
    // none.
    case concatenation:    return expressions_.apply(Op::concatenate, character);
    case unary:            return this->unary(action);
    case comparison:       return this->comparison(action);
    case bracket:          return this->bracket(token, action);
    // The opening is handled by bracket(), so just the end has work to do.
    case substring:        if (action.argument<SubstringPart>() == SubstringPart::end) expressions_.close(); return;
    case conversion:       return expressions_.convert();
    case assignment:       return expressions_.assign();
    case sum_statement:    return expressions_.accumulate();
    case transfer:         return this->transfer(token, action);
    case condition:        return this->condition(action);
    case BlockRoutine::label: return flow_.label(name_of(names_.last()));
    case do_statement:     return this->do_statement(action.argument<DoPart>());
    // The index is the name last noted by names_, while the start is an expression already
    // compiled and waiting on the operand stack.
    case loop_start:       return action.argument<LoopStart>() == LoopStart::index
                                      ? flow_.loop().set_index(names_.variable(names_.last()))
                                      : flow_.loop().set_start(expressions_.pop());
    case loop_control:     return this->loop_control(token, action);
    case end_do_statement: return flow_.end_do_statement();
    case end_group:        return flow_.end_group();
    case selection:        return this->selection(action);
    // The operands waiting here are the variables of the statement, pushed by variable_list() at
    // the end of each item.
    case length_statement: return declarations_.apply_length(expressions_.pop_all());
    case array:            return this->array(token, action);
    // Those of the statements that cannot be compiled.
    case declare_statement: case declare_arguments: case format_attribute: case label_text:
    case transcode: case file_statement: case put_or_input: case line_control:
    case pointer_control: case pointer_value: case input_control: case column_range:
    case put_format: case put_modifier: case io_element: case end_io_elements:
    case field_subscript: case window_statement: case window_group: case window_field:
    case display_statement: break;
  }
  // clang-format on
  refuse_statement();
}

void Translator::do_statement(DoPart part) {
  if (part == DoPart::group) flow_.begin_do();
  if (part == DoPart::range) flow_.begin_range();
}

// The message stands at the first word of the statement and shows it in capitals, so "put x" is
// reported as PUT wherever the parse had got to.
void Translator::refuse_statement() {
  const Token& word = emitter_.first_token();
  emitter_.fail(word, Msg::statement_refused, upper_case(word.text));
}

/// The arguments are pairs of a mode and its new value.
void Translator::set_modes(Action action) {
  // With the arguments declaration, on, constant_list, off, the first round sets in_declaration_
  // and the second clears in_constant_list_. Other modes are ignored. The count must be even,
  // since i + 1 is read as well.
  for (std::size_t i = 0; i < action.arguments.size(); i += 2) {
    const bool on = action.argument<ModeValue>(i + 1) == ModeValue::on;
    if (action.argument<Mode>(i) == Mode::declaration) in_declaration_ = on;
    if (action.argument<Mode>(i) == Mode::constant_list) in_constant_list_ = on;
  }
}

/// A label is taken by the routine that it is for, and a compound name of PUT or INPUT is left to
/// those statements, which are refused.
void Translator::take_token(const Token& token, Action action) {
  using enum TakenToken;
  const bool value = action.argument<TokenUse>(1) == TokenUse::value;
  switch (action.argument<TakenToken>()) {
    case name: return value ? expressions_.push_name() : names_.take(token);
    case constant:
      // Must be tested before the plain value below: in a declaration the token names the index
      // variable of the array and must not land on the operand stack.
      if (value && in_declaration_) return declarations_.set_index(names_.variable(token));
      if (value) return expressions_.push(constant_of(emitter_.workspace, token));
      // A constant that is neither a value nor in a constant list is passed over here.
      if (in_constant_list_) constants_.add(token);
      return;
    case compound_name:
      if (!value) return;
      // "first.id" is an ordinary variable, but a compound name followed by "(" is a call on an
      // object and falls through to the refusal.
      if (xttkpk(block_.anchor).text != "(") return expressions_.push(names_.variable(token));
      [[fallthrough]];
    case class_name: return emitter_.fail(token, Msg::object_not_supported, token.text);
    case bit_string: return emitter_.fail(token, Msg::not_supported, token.text);
    case label:
    case compound_call: return;
  }
}

void Translator::type_or_length(const Token& token, Action action) {
  switch (action.argument<TypeOrLength>()) {
    case TypeOrLength::no_type: return declarations_.set_type(unknown);
    case TypeOrLength::dollar: return declarations_.set_type(character);
    case TypeOrLength::length: break;
  }
  // Varying is refused first, because the choice below would otherwise take it for numeric.
  const auto of = action.argument<LengthOf>(1);
  if (of == LengthOf::varying) return emitter_.fail(token, Msg::not_supported, "VARCHAR");
  declarations_.set_length(of == LengthOf::character ? character : numeric, token);
}

// An item is built up by begin, at most a change of form, and end, when its names are expanded
// into variables.
void Translator::variable_list(Action action) {
  using enum Names::ListForm;
  switch (action.argument<ListPart>()) {
    case ListPart::begin: return names_.begin_item();
    case ListPart::special: return names_.set_form(all, type_of(action.argument<ListType>(1)));
    case ListPart::numbered_range: return names_.set_form(numbered);
    case ListPart::typed_range:
      return names_.set_form(positional, type_of(action.argument<ListType>(1)));
    // Same form as the typed range; unknown stands for "no restriction by type".
    case ListPart::positional_range: return names_.set_form(positional, unknown);
    case ListPart::prefix: return names_.set_form(prefix);
    case ListPart::end:
      // Pushed in the order of the expansion, so x1-x3 leaves x1, x2 and x3 on the stack for
      // whichever statement takes them.
      for (const Value& variable : names_.end_item()) expressions_.push(variable);
      // Starts afresh, so that the next item does not inherit the form of this one.
      return names_.begin_item();
    case ListPart::attributes_end: return;
  }
}

void Translator::constant_list(const Token& token, Action action) {
  using enum ConstantListPart;
  const bool counted = action.argument<ItemRepeat>(1) == ItemRepeat::counted;
  switch (action.argument<ConstantListPart>()) {
    // For "3*0" the token is the iterator and the item counts 3 times; an item without a count
    // counts once.
    case begin_item: return constants_.begin_item(counted ? token.number : 1);
    case end_item: return constants_.end_item(token);
    // In a range such as 1:5 the closing 5 may still be the current token. It must be added before
    // the range is made, while in the other case it has been added already.
    case at_last_of_range: constants_.add(token); [[fallthrough]];
    case after_last_of_range: return constants_.make_range();
  }
}

// Two kinds of action arrive here: one starts a conversion as PUT or INPUT, the other names the
// format that it uses.
void Translator::format(const Token& token, Action action) {
  if (action.argument<FormatPart>() == FormatPart::name) return expressions_.set_format(token);
  const bool informat = action.argument<ConversionKind>(1) == ConversionKind::informat;
  expressions_.begin_conversion(informat ? FormatKind::informat : FormatKind::format);
}

void Translator::format_modifier(Action action) {
  // Needs a conversion begun by format(); modifiers apply to that one.
  Conversion& conversion = expressions_.conversion();
  switch (action.argument<FormatModifier>()) {
    case FormatModifier::right: conversion.justify = Justify::right; return;
    case FormatModifier::left: conversion.justify = Justify::left; return;
    case FormatModifier::center: conversion.justify = Justify::center; return;
    case FormatModifier::no_message:
    // Both forms set the same flag, so no difference between them is kept.
    case FormatModifier::no_error: conversion.quiet = true; return;
  }
}

void Translator::unary(Action action) {
  using enum UnaryPart;
  switch (action.argument<UnaryPart>()) {
    case begin: return expressions_.begin_unary();
    // The operator is met before its operand: for "-x" negate is put aside, x is pushed, and
    // end_unary() finishes the work.
    case operator_: return expressions_.defer(unary_operator(action.argument<UnaryOperator>(1)));
    case end: return expressions_.end_unary();
  }
}

void Translator::comparison(Action action) {
  using enum ComparisonPart;
  using enum RelationArgument;
  // Read ahead for all parts but meaningful for a relation alone; for a negation the same argument
  // is a Negation.
  const auto which = action.argument<RelationArgument>(1);
  switch (action.argument<ComparisonPart>()) {
    case negation:
      return expressions_.set_negated(action.argument<Negation>(1) == Negation::negated);
    case relation:
      // A relation may come in pieces, so comparing waits for this closing action.
      if (which == complete) return expressions_.compare();
      // Membership is no comparison by order. The values or the array to search are supplied later
      // through array().
      if (which == in || which == not_in) return expressions_.set_membership(which == not_in);
      return expressions_.add_to_relation(orders_of(which));
    // A chain such as 1 < x < 5 has two relations but one result; begin and end mark its extent.
    case begin: return expressions_.begin_chain();
    case end: return expressions_.end_chain();
    case operand_end: return;
  }
}

/// ABORT, LINK and STOP are refused.
void Translator::transfer(const Token& token, Action action) {
  switch (action.argument<Transfer>()) {
    case Transfer::jump:
      // Any other jump breaks out and is refused with the statement.
      if (action.argument<Jump>(1) == Jump::go_to) return flow_.go_to(name_of(token));
      break;
    case Transfer::return_: return emitter_.emit(Op::return_);
    case Transfer::continue_: return flow_.continue_();
    case Transfer::leave: return flow_.leave();
    case Transfer::abort:
    case Transfer::stop: break;
  }
  refuse_statement();
}

void Translator::condition(Action action) {
  switch (action.argument<ConditionPart>()) {
    // Conditions are popped as numeric, since flow_ decides by a number.
    case ConditionPart::subsetting: return flow_.subsetting_if(expressions_.pop(numeric));
    case ConditionPart::then: return flow_.then(expressions_.pop(numeric));
    case ConditionPart::else_:
      // The end edge has nothing to do, and act() leaves the IF unsettled for it as well.
      if (action.argument<ConditionEdge>(1) == ConditionEdge::begin) flow_.else_();
      return;
    case ConditionPart::if_:
    case ConditionPart::expression: return;
  }
}

void Translator::bracket(const Token& token, Action action) {
  switch (action.argument<BracketPart>()) {
    case BracketPart::open: return open_bracket(action.argument<BracketKind>(1));
    case BracketPart::argument: return bracket_argument(token, action.argument<BracketArgument>(1));
    case BracketPart::close: return expressions_.close();
    case BracketPart::call_argument:
    case BracketPart::before_close: return;
  }
}

void Translator::open_bracket(BracketKind kind) {
  using enum Expressions::Bracket;
  switch (kind) {
    case BracketKind::call: return expressions_.open(call);
    case BracketKind::subscripts: return expressions_.open(subscripts);
    case BracketKind::substring: return expressions_.open(substring);
    case BracketKind::call_routine: break;
  }
  // Reported at the name of the routine, which names_ took last, and not at the bracket.
  emitter_.fail(names_.last(), Msg::call_not_supported, upper_case(names_.last().text));
}

void Translator::bracket_argument(const Token& token, BracketArgument argument) {
  if (argument == BracketArgument::empty) emitter_.fail(token, Msg::empty_argument);
  // The star in x{*} stands for all elements. With no bracket open in expressions_ there is
  // nothing to give them to, and it is ignored.
  if (argument == BracketArgument::star && expressions_.is_open()) expressions_.take_all_elements();
}

void Translator::loop_control(const Token& token, Action action) {
  using enum LoopControl;
  switch (action.argument<LoopControl>()) {
    case to: return flow_.loop().set_stop(expressions_.pop());
    case by: return flow_.loop().set_step(expressions_.pop());
    case while_:
    case until:
      // The start of the records goes along with the result. It is still that of this condition,
      // because no other whole expression begins in between.
      return flow_.loop().set_condition(action.argument<LoopControl>() == while_,
                                        expressions_.pop(numeric), expression_start_);
    case over: return loop_over(token);
  }
}

// Turns DO OVER into a counted loop: for an array with bounds 0 to 4 the start is 0 and the stop
// is 4, and no step is set.
void Translator::loop_over(const Token& token) {
  Array* walked = names_.find_array(token);
  if (!walked) return emitter_.fail(token, Msg::not_an_array, token.text);
  // One index can walk one dimension, so an array with 2 bounds is refused. The test also makes
  // bounds[0] below valid.
  if (walked->bounds.size() != 1) {
    return emitter_.fail(token, Msg::subscript_count, walked->name, walked->bounds.size());
  }
  // An array without an index gets the default one. It is stored in the array, so that a later
  // loop over it finds the same variable.
  if (!walked->index) walked->index = names_.variable(kDefaultIndex, token).operand;
  Workspace& workspace = emitter_.workspace;
  flow_.loop().set_index({walked->index, token});
  flow_.loop().set_start({workspace.constant(walked->bounds[0].lower), token});
  flow_.loop().set_stop({workspace.constant(walked->bounds[0].upper), token});
}

void Translator::selection(Action action) {
  switch (action.argument<SelectionPart>()) {
    case SelectionPart::select: return flow_.begin_select();
    case SelectionPart::selector:
      // Without a selector nothing is set, and the WHEN values are then conditions in their own
      // right.
      if (action.argument<Selector>(1) == Selector::given) flow_.set_selector(expressions_.pop());
      return;
    case SelectionPart::when: return when_clause(action.argument<WhenPart>(1));
    case SelectionPart::otherwise: return flow_.otherwise();
  }
}

void Translator::when_clause(WhenPart part) {
  switch (part) {
    case WhenPart::begin: return flow_.begin_when();
    // Called once for each value: "when (1, 2)" gives begin, two values and end.
    case WhenPart::value: return flow_.add_when_value(expressions_.pop());
    case WhenPart::end: return flow_.end_when();
  }
}

/// The values of IN are an array to the grammar too.
void Translator::array(const Token& token, Action action) {
  const bool in_values = action.argument<ArrayOf>(1) == ArrayOf::in_values;
  switch (action.argument<ArrayPart>()) {
    // For IN there is no array to declare, so the name is skipped.
    case ArrayPart::name: return in_values ? void() : declarations_.begin_array(token);
    case ArrayPart::bounds: return array_bounds(token, action.argument<BoundsPart>(1));
    case ArrayPart::elements: return array_elements(action.argument<ElementsPart>(1));
    case ArrayPart::end:
      // The values of IN were gathered as constants, whereas the elements of a declared array wait
      // on the operand stack.
      if (in_values) return expressions_.set_members(constants_.take());
      return declarations_.set_elements(Declarations::Elements::listed, expressions_.pop_all());
    case ArrayPart::initial_values: return declarations_.set_initial_values(constants_.take());
    case ArrayPart::index:
      // An index written by the user is set by take_token() while the declaration mode is on.
      if (action.argument<IndexPart>(1) != IndexPart::default_) return;
      return declarations_.set_index(names_.variable(kDefaultIndex, token));
    // Here the token names an existing array whose elements are searched.
    case ArrayPart::members: return expressions_.set_members(token);
  }
}

// {0:4} adds both bounds. {5} adds just the 5, and upper_alone then makes it 1 to 5.
void Translator::array_bounds(const Token& token, BoundsPart part) {
  if (part == BoundsPart::bound) declarations_.add_bound(token);
  if (part == BoundsPart::upper_alone) declarations_.start_at_one();
}

// Temporary and numbered elements are not written out, so no operands are taken from the stack for
// them.
void Translator::array_elements(ElementsPart kind) {
  using enum Declarations::Elements;
  switch (kind) {
    case ElementsPart::listed: return declarations_.set_elements(listed, expressions_.pop_all());
    case ElementsPart::temporary: return declarations_.set_elements(temporary, {});
    case ElementsPart::numbered: return declarations_.set_elements(numbered, {});
  }
}

}  // namespace vyx::host
