// Constants and lists of them.
#include "host/compiler/constants.h"

#include <cmath>

namespace vyx::host {

// A missing value counts as a number here. A sign does not, as it is a token of its own.
bool is_numeric_constant(const Token& token) {
  using enum TokenKind;
  constexpr TokenKind kKinds[] = {integer, number, date, time, datetime, missing};
  return std::ranges::count(kKinds, token.kind) > 0;
}

Value constant_of(Workspace& workspace, const Token& token) {
  if (token.kind == TokenKind::string) return {workspace.constant(xtokstr(token)), token};
  return {workspace.constant(token.kind == TokenKind::missing ? kMissing : token.number), token};
}

// Closes the innermost open item. For 3*(0 1) the values from item.start on are 0 1; they are
// taken off and put back three times, giving 0 1 0 1 0 1.
void ConstantList::end_item(const Token& token) {
  if (items_.empty()) return;
  const OpenItem item = items_.back();
  items_.pop_back();
  if (item.repeats == 1) return;
  const std::vector<Value> once(values_.begin() + item.start, values_.end());
  // Asked before anything is copied, so a huge repeat count fails without filling memory. In the
  // example it asks for room for 4 more.
  if (once.empty() || !has_room((item.repeats - 1) * once.size(), token)) return;
  values_.resize(item.start);
  for (int i = 0; i < item.repeats; ++i) values_.insert(values_.end(), once.begin(), once.end());
}

void ConstantList::add(const Token& token) {
  Workspace& workspace = emitter_.workspace;
  // Only peeks; the number is taken from the input just when it does follow the sign.
  const bool is_signed = is_sign(token) && is_numeric_constant(xttkpk(workspace.anchor));
  const Value value = constant_of(workspace, is_signed ? xttknx(workspace.anchor) : token);
  double& number = value.operand->cell.number;
  // Subtracting from 0 keeps -0 a plain 0, which a negation would not. A missing value stays
  // missing.
  if (token.text == "-" && !is_missing(number)) number = 0 - number;
  values_.push_back(value);
}

// For 5:8 the 8 is taken off and 6, 7 and 8 are added after the 5; 9:7 counts down, and 5:5 leaves
// a single 5. In 2:4.5 the values stop at 4.
void ConstantList::make_range() {
  if (values_.size() < 2 || emitter_.has_failed()) return;
  const Value last = values_.back();
  const double from = values_.end()[-2].operand->cell.number, to = last.operand->cell.number;
  const double steps = std::abs(to - from);
  values_.pop_back();
  if (!has_room(steps, last.token)) return;
  for (int i = 1; i <= steps; ++i) {
    values_.push_back({emitter_.workspace.constant(from + (to > from ? i : -i)), last.token});
  }
}

std::vector<Value> ConstantList::take() {
  items_.clear();
  return std::exchange(values_, {});
}

// Counts in double, so a huge count can't wrap around, and a NaN fails the comparison and is
// refused.
bool ConstantList::has_room(double more, const Token& token) {
  if (values_.size() + more <= kMostElements) return true;
  emitter_.fail(token, Msg::too_many_elements, kMostElements);
  return false;
}

}  // namespace vyx::host
