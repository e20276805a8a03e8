// Names a stack's compute-block variable, such as `sales.SUM`, and enters it into the compiler.
#include "classlib/layout/stack/stack.h"
#include "hostif/model/compiler.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"

namespace vyx::classlib::stack {
namespace {

// Works out what a stack's compute-block variable is called and what type, length and formats it
// has, then has the compiler create it. add_symbol_name reads the stack's elements for a value
// column and a statistic, create_symbol_name turns these into a name and attributes, and
// define_symbol passes them on. They communicate through the stack's Data, where a symbol_length
// of at least 1 means that there is a variable. A branch that stores a name without a length
// therefore leaves the stack named but without a symbol.
constexpr int kNumberLength = sizeof(double);

ValueType value_type_of(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::numeric: return ValueType::numeric;
    case SymbolKind::character: return ValueType::character;
    case SymbolKind::none: break;
  }
  return ValueType::unknown;
}

void set_type(Data& stack, bool character, int text_length = 0) {
  stack.symbol_type = character ? SymbolKind::character : SymbolKind::numeric;
  // The text length counts for character variables alone; a number takes the size of a double. A
  // character length of 0 leaves the stack without a variable.
  stack.symbol_length = character ? text_length : kNumberLength;
}

Status name_a_number(Call<Data> call, std::string_view name) {
  set_type(call.self, false);
  return call.self.symbol_name.assign(call.pool(), name);
}

/// The given width and decimals, or else the format's own. A failed look-up is logged.
Result<FormatSize> look_up(std::string_view name, FormatKind kind, FormatSize given) {
  const Result<FormatInfo> found = xfrname(name, kind);
  if (!failed(found)) {
    // Width and decimals are chosen separately, and values below 1 count as not given. With 0 and
    // 2 given and format defaults of 12 and 0, the result is 12 and 2.
    return FormatSize{given.width >= 1 ? given.width : found.value.default_width,
                      given.decimals >= 1 ? given.decimals : found.value.default_decimals};
  }
  if (masked(found.status) == Status::no_such_format) {
    const Msg word = kind == FormatKind::format ? Msg::word_format : Msg::word_informat;
    log_message(Msg::symbol_format_not_found, message_text(word), name);
  } else {
    xprrlog(nullptr, found.status);
  }
  return found.status;
}

Status set_ds_metadata(Call<Data> call, const Variable& variable) {
  Data& stack = call.self;
  set_type(stack, variable.type() == ValueType::character, variable.length);
  TRY(stack.label.assign(call.pool(), variable.label()));
  TRY(stack.format_name.assign(call.pool(), variable.format()));
  TRY(stack.informat_name.assign(call.pool(), variable.informat()));

  if (!stack.format_name.empty()) {
    const auto size = look_up(variable.format(), FormatKind::format,
                              {variable.format_width, variable.format_decimals});
    stack.format = size.ignore_failure();  // look_up has said why there is none
    // The justification is taken over only along with a format that was found. A failed look-up
    // does not stop the variable from being defined.
    if (!failed(size)) stack.justification = variable.justification;
  }
  if (!stack.informat_name.empty()) {
    stack.informat = look_up(variable.informat(), FormatKind::informat,
                             {variable.informat_width, variable.informat_decimals})
                         .ignore_failure();
  }
  return Status::ok;
}

Status name_statistic(Call<Data> call, Definition bottom, Definition value, Statistic statistic,
                      bool no_alias) {
  // An alias on the bottom element is the whole name, and no statistic is appended. no_alias skips
  // this and builds the name from the column's real name.
  if (!no_alias && bottom.is_aliased()) return name_a_number(call, TRY(bottom.alias()));

  std::string start;
  if (value) {
    start = TRY(no_alias ? value.name() : value.alias());
    // An aliased column above its statistic is named, but gets no variable.
    if (!no_alias && value.is_aliased()) return call.self.symbol_name.assign(call.pool(), start);
    start += '.';
  }
  // A value column `sales` gives the start `sales.`, to which the statistic's name is added;
  // without a value column the name is the statistic's alone. The variable is numeric in either
  // case.
  return name_a_number(call, TRY(call.self.statistic_names.append(start, statistic)));
}

Status name_value(Call<Data> call, Definition bottom, Definition value, bool no_alias) {
  TRY(call.self.symbol_name.assign(call.pool(), TRY(no_alias ? value.name() : value.alias())));
  const bool multilabel = TRY(bottom.mlf());
  const Variable* variable = TRY(value.variable());
  // Label, formats and length come from the data set only if the column shows the variable as it
  // is stored. Computed columns and those with a multilabel format take the type and length below
  // instead.
  if (variable && !multilabel && !value.matches_use(Usage::computed)) {
    return set_ds_metadata(call, *variable);
  }
  // A multilabel format makes the variable character even when the column's own type is numeric.
  set_type(call.self, multilabel || TRY(value.type()) == ValueType::character, TRY(value.length()));
  return Status::ok;
}

}  // namespace

Status add_symbol_name(Call<Data> call) {
  Definition value;
  Statistic statistic = Statistic::none;
  for (const TreeNode* element : call.self.elements()) {
    const Definition column = element->payload;
    switch (TRY(column.usage())) {
      // A stack that contains an ACROSS column gets no variable here, even if a value column was
      // already met above it.
      case Usage::across: return Status::ok;
      case Usage::statistic: statistic = static_cast<Statistic>(TRY(column.id_number())); break;
      case Usage::analysis:
        // The column's own statistic is a fallback, so a statistic element wins in either order.
        // With MEAN above `sales` this line is skipped; with MEAN below, it overwrites what was
        // set here.
        if (statistic == Statistic::none) statistic = TRY(column.statistic());
        [[fallthrough]];
      case Usage::computed:
      case Usage::display:
      case Usage::group:
      // A later element replaces an earlier one, so the lowest value column in the stack gives the
      // name.
      case Usage::order: value = column; break;
      default: break;
    }
  }
  const auto [compiler, no_alias] = call.positional(Stack::kAddSymbolName);
  const auto stack = call.object.as<Stack>();
  // The elements must not be empty, since back() is read. This step must precede define_symbol,
  // which does nothing until a length has been set.
  TRY(stack.create_symbol_name(call.self.elements().back()->payload, value, statistic, no_alias));
  return stack.define_symbol(compiler);
}

Status create_symbol_name(Call<Data> call) {
  const auto [bottom, value, statistic, no_alias] = call.positional(Stack::kCreateSymbolName);
  if (is_statistic(statistic)) return name_statistic(call, bottom, value, statistic, no_alias);
  // With neither a statistic nor a value column, the stack stays without a name and this still
  // succeeds.
  return value ? name_value(call, bottom, value, no_alias) : Status::ok;
}

Status define_symbol(Call<Data> call) {
  Data& stack = call.self;
  if (stack.symbol_length < 1) return Status::ok;
  stack.symbol =
      TRY(call.at<0>(Stack::kCompiler)
              .new_symbol(
                  {.name = stack.symbol_name.view(),
                   .type = value_type_of(stack.symbol_type),
                   .length = stack.symbol_length,
                   .label = stack.label.view(),
                   .format = {stack.format_name.view(), stack.format.width, stack.format.decimals},
                   .justification = static_cast<std::uint8_t>(stack.justification),
                   .informat = {stack.informat_name.view(), stack.informat.width,
                                stack.informat.decimals}}));
  return Status::ok;
}

Status get_symbol(Call<Data> call) {
  Data& stack = call.self;
  // A symbol already held, such as one that define_symbol created, is kept and not looked up
  // again.
  if (stack.symbol_length < 1 || stack.symbol) return Status::ok;
  stack.symbol = TRY(call.at<0>(Stack::kCompiler).get_symbol(stack.symbol_name.view()));
  return Status::ok;
}

}  // namespace vyx::classlib::stack
