// Looking names up, and spelling out lists of variables.
#include "host/compiler/names.h"

#include <fmt/format.h>

#include <charconv>

namespace vyx::host {
namespace {

/// A name that ends with a number, as q07 does.
struct NumberedName {
  // Splits q07 into stem q, two digits and number 7. A name without final digits, or with a number
  // beyond 32 bits, is not valid.
  explicit NumberedName(const std::string& name)
      : stem(name.substr(0, name.find_last_not_of("0123456789") + 1)),
        digits(name.size() - stem.size()) {
    valid = std::from_chars(name.data() + stem.size(), name.data() + name.size(), number).ec ==
            std::errc{};
  }

  std::string stem;
  std::size_t digits;
  std::uint32_t number = 0;
  bool valid;
};

/// A block's own variables keep their values from page to page.
Value mention(Symbol* symbol, const Token& token) {
  // The resolver reports variables that have kSeen but not kDefined.
  symbol->flags |= kSeen | kRetained;
  return {operand_of(symbol), token};
}

}  // namespace

Value Names::variable(const Token& token) {
  if (token.kind != TokenKind::compound || !workspace_.compound_routine || emitter_.has_failed()) {
    return variable(name_of(token), token);
  }
  // The routine leaves what it found in `seen`, and the newest entry is taken off below. On
  // failure a temporary of unknown type stands in, so that callers still get an operand.
  if (failed(workspace_.compound_routine(token)) || workspace_.seen_count == 0) {
    emitter_.fail(token, Msg::not_supported, token.text);
    return {workspace_.temporary(SymbolType::unknown), token};
  }
  return mention(workspace_.seen[--workspace_.seen_count], token);
}

Value Names::variable(std::string_view name, const Token& token) {
  if (arrays_.contains(upper_case(name))) emitter_.fail(token, Msg::array_is_a_variable, name);
  // This has to come before enter, which would put the name into the table. After either error the
  // name is entered all the same, and the caller gets a usable value.
  if (closed_ && !workspace_.find(name)) emitter_.fail(token, Msg::variable_not_found, name);
  return mention(workspace_.enter(name), token);
}

Array* Names::find_array(const Token& token) const {
  const auto found = arrays_.find(upper_name_of(token));
  return found == arrays_.end() ? nullptr : found->second;
}

// Keys are in upper case, as find_array expects, while the array keeps its name as written.
// Declaring a name again replaces the earlier array for later look-ups.
Array* Names::declare_array(const Token& token) {
  const std::string name = name_of(token);
  if (workspace_.find(name)) emitter_.fail(token, Msg::array_is_a_variable, name);
  return arrays_[upper_case(name)] = workspace_.new_array(name);
}

void Names::set_form(ListForm form, SymbolType type) {
  form_ = form;
  only_ = type;
}

std::vector<Value> Names::end_item() {
  if (form_ == ListForm::single) return {variable(last_)};
  std::vector<Value> variables = form_ == ListForm::numbered ? numbered_range() : known_variables();
  // A prefix or a list of all variables may match nothing without an error; a range may not.
  if (variables.empty() && (form_ == ListForm::numbered || form_ == ListForm::positional)) {
    emitter_.fail(previous_, Msg::bad_variable_range, previous_.text, last_.text);
  }
  return variables;
}

std::vector<Value> Names::numbered_range() {
  const NumberedName first{name_of(previous_)}, last{name_of(last_)};
  if (!first.valid || !last.valid || !equal_ignoring_case(first.stem, last.stem)) return {};
  const auto [low, high] = std::minmax(first.number, last.number);
  // Exactly kMostElements names still pass: 1 to 100000 differ by 99999.
  if (high - low >= kMostElements) {
    emitter_.fail(last_, Msg::too_many_elements, kMostElements);
    return {};
  }
  // The shorter number sets the padding: q08-q10 gives q08, q09, q10, and q1-q10 starts with q1,
  // not q01.
  const std::size_t digits = std::min(first.digits, last.digits);
  std::vector<Value> variables;
  // A 64-bit counter can pass the highest 32-bit number, where a 32-bit one would wrap to 0 and
  // never end.
  for (std::uint64_t number = low; number <= high; ++number) {
    variables.push_back(variable(fmt::format("{}{:0{}}", first.stem, number, digits), previous_));
  }
  // q3-q1 enters its variables in rising order but lists them as q3, q2, q1.
  if (first.number > last.number) std::ranges::reverse(variables);
  return variables;
}

// Walks the symbol table in its own order and enters no new names.
std::vector<Value> Names::known_variables() {
  const bool positional = form_ == ListForm::positional;
  Symbol* const first = positional ? workspace_.find(name_of(previous_)) : workspace_.symbols;
  const Symbol* const last = positional ? workspace_.find(name_of(last_)) : nullptr;
  std::vector<Value> variables;
  for (Symbol* symbol = first; symbol; symbol = symbol->next) {
    if (is_listed(*symbol)) variables.push_back(mention(symbol, last_));
    // Tested after the listing, so the last name is included, and it ends the walk even if
    // is_listed keeps it out.
    if (symbol == last) return variables;
  }
  // The walk ran out without meeting the last name: it is unknown or stands before the first. The
  // empty list makes end_item report the range.
  return positional ? std::vector<Value>{} : variables;
}

/// Labels, hidden variables and automatic ones such as _ROW_ are in no list.
bool Names::is_listed(const Symbol& symbol) const {
  const std::string_view name = symbol.name;
  if (symbol.type == SymbolType::label || workspace_.find(name) != &symbol) return false;
  if (name.starts_with('#') || (name.starts_with('_') && name.ends_with('_'))) return false;
  // The type filter below does not apply to a prefix.
  if (form_ == ListForm::prefix) return upper_case(name).starts_with(upper_name_of(last_));
  return only_ == SymbolType::unknown || symbol.type == only_;
}

}  // namespace vyx::host
