// What stands in brackets after a name: arguments, subscripts, and the formats of PUT and INPUT.
#include "host/compiler/expressions.h"
#include "host/compiler/functions.h"

namespace vyx::host {
namespace {

using enum SymbolType;

/// Room for the accents and the currency signs of a label, which take more bytes than columns.
constexpr int kBytesPerLabelColumn = 3;

/// What a number takes at most in a format that has no width of its own.
constexpr int kWidestNumber = 32;

}  // namespace

// Keeps the height of the term stack. Whatever lies above it when the bracket closes was written
// inside the bracket.
void Expressions::open(Bracket kind) { brackets_.push_back({kind, names_.last(), terms_.size()}); }

// An array is looked for before a function, so an array called DIM hides the function of that
// name. After the error for a name that is no array, the code still goes on to a call, which takes
// the inner terms off the stack.
void Expressions::close() {
  if (brackets_.empty()) return;
  const OpenBracket bracket = brackets_.back();
  brackets_.pop_back();
  if (bracket.kind == Bracket::substring) return close_substring(bracket);
  if (Array* array = names_.find_array(bracket.name)) return close_subscripts(bracket, *array);
  if (bracket.kind == Bracket::subscripts) {
    emitter_.fail(bracket.name, Msg::not_an_array, bracket.name.text);
  }
  bracket.name.is("DIM") ? close_dim(bracket) : close_call(bracket);
}

// With all elements asked for, each becomes a term of its own, so an array of three gives a
// surrounding call three arguments. Otherwise the term keeps the array and the offset without
// loading the element, because it may yet be stored into.
void Expressions::close_subscripts(const OpenBracket& bracket, Array& array) {
  if (bracket.all_elements) {
    for (Operand* element : array.elements) push({element, bracket.name});
    return;
  }
  Operand* offset = subscript(array, pop_from(bracket.first_term), bracket.name);
  terms_.push_back({{&array, bracket.name}, &array, offset});
}

void Expressions::close_call(const OpenBracket& bracket) {
  const std::vector<Value> arguments = pop_from(bracket.first_term);
  const std::string name = upper_name_of(bracket.name);
  const auto number = find_function(name);
  if (!number) {
    emitter_.fail(bracket.name, Msg::unknown_function, name);
    // The arguments are gone from the stack by now; the placeholder takes the place of the result,
    // so that the expression around it still finds a term.
    return push(placeholder(bracket.name));
  }
  const Function& called = function(*number);
  if (!called.accepts(arguments.size()))
    emitter_.fail(bracket.name, Msg::argument_count, called.usage);
  OperandList* list = workspace_.list({});
  for (const Value& argument : arguments) {
    // The list's size before the push is the argument's index from 0, which picks the parameter
    // that says what type to expect.
    list->elements.push_back(emitter_.expect(argument, called.parameter(list->elements.size())));
  }
  push({emitter_.compute(called.result, Op::call, list, nullptr, *number), bracket.name});
}

// The first argument is popped as a term and not as a value, because only a term still tells which
// array it names.
void Expressions::close_dim(const OpenBracket& bracket) {
  const std::vector<Value> rest = pop_from(bracket.first_term + 1);
  const Term subject = terms_.size() > bracket.first_term ? pop_term() : Term{};
  // Pushed before the checks, so every error leaves a result on the stack. The number is filled in
  // through the pointer once it is known.
  Operand* size = workspace_.constant(0.0);
  push({size, bracket.name});
  // Refuses DIM(), a subject that is no array, a single element (it has an offset) and more than
  // one dimension.
  if (!subject.array || subject.offset || rest.size() > 1) {
    return emitter_.fail(bracket.name, Msg::argument_count, "DIM(array[, dimension])");
  }
  // Only a constant has a value yet.
  const double dimension = rest.empty() ? 1 : rest[0].operand->cell.number;
  const auto& bounds = subject.array->bounds;
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too. For
  // bounds 1:3 and 1:5, DIM(a, 2) reads bounds[1] and gives 5.
  if (!(dimension >= 1 && dimension <= bounds.size())) {
    return emitter_.fail(bracket.name, Msg::no_such_dimension, bounds.size());
  }
  size->cell.number = bounds[static_cast<std::size_t>(dimension) - 1].size();
}

// SUBSTR as the target of an assignment. The position and the optional length are popped first,
// since they lie above the subject on the stack.
void Expressions::close_substring(const OpenBracket& bracket) {
  OperandList* extent = workspace_.list({});
  for (const Value& each : pop_from(bracket.first_term + 1)) {
    extent->elements.push_back(emitter_.expect(each, numeric));
  }
  if (extent->elements.empty() || extent->elements.size() > 2) {
    emitter_.fail(bracket.name, Msg::argument_count, function(*find_function("SUBSTR")).usage);
  }
  const Term subject = pop_term();
  // An array element may be stored into, but a constant or the result of a calculation may not.
  if (!subject.array && subject.value.operand->kind != Operand::Kind::variable) {
    emitter_.fail(subject.value.token, Msg::not_assignable);
  }
  // A loaded element shows the element's own characters, so storing into it reaches them.
  const Value field = value_of(subject);
  emitter_.expect(field, character)->flags |= kDefined;
  terms_.push_back({.value = field, .extent = extent});
}

// Comes before set_format() and convert(), which both work on the conversion made here.
void Expressions::begin_conversion(FormatKind kind) {
  conversion_kind_ = kind;
  conversion_ = workspace_.new_conversion();
}

void Expressions::set_format(const Token& token) {
  if (emitter_.has_failed()) return;
  const FormatParts parts = zspltfm(token.text);
  const Result<FormatInfo> found = xfrname(parts.name, conversion_kind_);
  if (failed(found)) {
    const Msg word = conversion_kind_ == FormatKind::format ? Msg::word_format : Msg::word_informat;
    return emitter_.fail(token, Msg::unknown_conversion, *wkread(word), upper_case(token.text));
  }
  // A width that was not given must get past this test, so kNotGiven can't be 0.
  if (parts.width == 0 || parts.width > kLongestText) {
    return emitter_.fail(token, Msg::bad_length, kLongestText);
  }
  const FormatInfo& format = *found;
  const bool has_width = parts.width != FormatParts::kNotGiven;
  // The default decimals belong to the default width. Once a width is written they count as 0, so
  // 8. has no decimals and 8.2 has 2, while a bare name takes both defaults.
  const int decimals = has_width ? 0 : format.default_decimals;
  const int width = has_width ? parts.width : format.default_width;
  conversion_->type = symbol_type_of(format.type);
  conversion_->code = format.reference + std::max(parts.decimals, decimals);
  conversion_->width = std::max(parts.width, 0);
  // The length is the room for the text, apart from the width as written. A number with no width
  // from either side gets 32, and a default width of 10 in a user-defined format makes 30 bytes.
  conversion_->length = width == 0 && conversion_->is_numeric() ? kWidestNumber : width;
  if (format.user_defined) conversion_->length *= kBytesPerLabelColumn;
}

void Expressions::convert() {
  const Value value = pop();
  const bool is_put = conversion_kind_ == FormatKind::format;
  // PUT takes a value of the format's type and gives text; INPUT takes text and gives a value of
  // the informat's type.
  emitter_.expect(value, is_put ? conversion_->type : character);
  push({emitter_.compute(is_put ? character : conversion_->type, is_put ? Op::put : Op::input,
                         value.operand, conversion_),
        value.token});
}

}  // namespace vyx::host
