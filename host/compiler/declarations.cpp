// Declaring arrays and the lengths of variables.
#include "host/compiler/declarations.h"

#include <fmt/format.h>

#include <cmath>

namespace vyx::host {

// A length of 0 means that none was given; apply_length() then sets the type alone.
void Declarations::set_type(SymbolType type) {
  type_ = type;
  length_ = 0;
}

void Declarations::set_length(SymbolType type, const Token& token) {
  const double length = token.number;
  set_type(type);
  // The negated range refuses a NaN as well, and the floor refuses a fraction such as 8.5. By then
  // set_type() has put the length back to 0, so a bad one is never applied.
  if (!(length >= 1 && length <= kLongestText) || length != std::floor(length)) {
    return emitter_.fail(token, Msg::bad_length, kLongestText);
  }
  if (type == SymbolType::character) length_ = static_cast<int>(length);  // numbers all take 8
}

void Declarations::apply_length(const std::vector<Value>& variables) {
  for (const Value& each : variables) {
    Operand& variable = *emitter_.expect(each, type_);
    variable.flags |= kDefined;
    if (length_ == 0 || emitter_.has_failed()) continue;
    // The first length wins. A later one that differs is only reported in the log and doesn't fail
    // the step; the same goes for a variable with a class word.
    if (!variable.sized && variable.class_word == 0) {
      variable.length = length_;
      variable.sized = true;
    } else if (variable.length != length_) {
      log_message(Msg::length_already_set, variable.name, variable.length);
    }
  }
}

// Clears what the array before left behind, so that neither its bounds nor its "$" carry over.
void Declarations::begin_array(const Token& name) {
  name_ = name;
  array_ = names_.declare_array(name);
  numbers_.clear();
  set_type(SymbolType::unknown);
}

void Declarations::start_at_one() {
  // Bounds are kept in pairs, so a lone upper one gets a 1 before it: after 2:3, 5 the numbers are
  // 2 3 1 5.
  if (!numbers_.empty()) numbers_.insert(numbers_.end() - 1, Token{.number = 1});
}

/// Answers the number of elements that the bounds make room for.
double Declarations::take_bounds() {
  // The product is a double, so large bounds can't overflow before the limit is checked. 1:3 and
  // 1:2 make 6.
  double size = 1;
  for (std::size_t i = 0; i + 1 < numbers_.size(); i += 2) {
    const Array::Bounds bounds{numbers_[i].number, numbers_[i + 1].number};
    if (bounds.size() < 1) emitter_.fail(numbers_[i + 1], Msg::bad_bounds);
    array_->bounds.push_back(bounds);
    size *= bounds.size();
  }
  if (size > kMostElements) emitter_.fail(name_, Msg::too_many_elements, kMostElements);
  return size;
}

// Numbered elements go through names_ as variables, such as a1 and a2. Temporary ones are added
// straight to the workspace as a[1] and a[2], and kSeen has Program::make_cells() give them a
// value.
std::vector<Value> Declarations::make_elements(Elements kind, std::size_t count) {
  std::vector<Value> elements;
  for (std::size_t number = 1; number <= count; ++number) {
    if (kind == Elements::numbered) {
      elements.push_back(names_.variable(fmt::format("{}{}", array_->name, number), name_));
    } else {
      elements.push_back(
          {workspace_.add_variable(fmt::format("{}[{}]", array_->name, number)), name_});
      elements.back().operand->flags = kSeen | kRetained;
    }
  }
  return elements;
}

void Declarations::set_elements(Elements kind, std::vector<Value> listed) {
  const double size = take_bounds();
  if (array_->bounds.empty()) {
    if (listed.empty()) emitter_.fail(name_, Msg::array_without_size, array_->name);
    // Without bounds the list decides: four elements make 1:4.
    array_->bounds.push_back({1, static_cast<double>(listed.size())});
  } else if (kind == Elements::listed && listed.size() != size) {
    emitter_.fail(name_, Msg::element_count, array_->name, size, listed.size());
  }
  // Must stay ahead of make_elements(): a size over the limit has only been reported so far, and
  // would be built in full.
  if (emitter_.has_failed()) return;
  if (kind != Elements::listed) listed = make_elements(kind, static_cast<std::size_t>(size));

  // Without "$" the elements are of the type that one of them has already, or else numbers.
  for (const Value& each : listed) {
    // The first element with a known type settles it for the rest, and apply_length() then expects
    // that type of each one.
    if (type_ == SymbolType::unknown) type_ = each.operand->type;
    array_->elements.push_back(each.operand);
  }
  if (type_ == SymbolType::unknown) type_ = SymbolType::numeric;
  array_->type = type_;
  apply_length(listed);
}

// Fewer values than elements are allowed; the rest keep no initial value. Only the constant is
// noted here, and make_variable_cell() copies it into the cell when the program is built.
void Declarations::set_initial_values(const std::vector<Value>& values) {
  const std::vector<Operand*>& elements = array_->elements;
  if (values.size() > elements.size()) {
    return emitter_.fail(name_, Msg::element_count, array_->name, elements.size(), values.size());
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    elements[i]->initial = emitter_.expect(values[i], array_->type);
  }
}

}  // namespace vyx::host
