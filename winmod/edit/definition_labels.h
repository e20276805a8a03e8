// The labels by which DEFINITION shows a column's usage, order, justification and data type, and
// by which its apply reads them back from the entries.
#pragma once

#include <algorithm>
#include <iterator>
#include <string>

#include "hostif/codes.h"
#include "hostif/labels.h"
#include "winmod/env/dialog.h"

namespace vyx::winmod {

template <class Value>
struct Labelled {
  Label label;
  Value value;
};

/// The usages in the order of the radio buttons.
inline constexpr Labelled<Usage> usecode[] = {
    {Label::usage_display, Usage::display},   {Label::usage_order, Usage::order},
    {Label::usage_group, Usage::group},       {Label::usage_across, Usage::across},
    {Label::usage_analysis, Usage::analysis}, {Label::usage_computed, Usage::computed}};

/// The first row is what an entry that holds none of the labels stands for.
inline constexpr Labelled<Order> ordermsgs[] = {{Label::order_formatted, Order::formatted},
                                                {Label::order_internal, Order::internal},
                                                {Label::order_freq, Order::freq},
                                                {Label::order_data, Order::data}};
inline constexpr Labelled<Justify> justmsgs[] = {
    {Label::left, Justify::left}, {Label::right, Justify::right}, {Label::center, Justify::center}};
inline constexpr Labelled<ValueType> dtypemsgs[] = {{Label::numeric, ValueType::numeric},
                                                    {Label::character, ValueType::character}};

/// The label of a value; `Label::none` when the table has none.
template <class Value, std::size_t kRows>
Label label_of(const Labelled<Value> (&table)[kRows], Value value) {
  const auto row = std::ranges::find(table, value, &Labelled<Value>::value);
  return row == std::end(table) ? Label::none : row->label;
}

/// The value whose label an entry holds, or `otherwise`.
template <class Value, std::size_t kRows>
Value value_in(const Window& window, Label entry, const Labelled<Value> (&table)[kRows],
               Value otherwise) {
  const auto row = std::ranges::find_if(
      table, [&](const Labelled<Value>& each) { return entry_holds(window, entry, each.label); });
  return row == std::end(table) ? otherwise : row->value;
}

/// Left-justifies what was typed into an entry, and answers it.
inline std::string left_justify(Field& field) {
  std::string word = entry_word(field);
  if (!field.text().starts_with(word)) field.set_text(word);
  return word;
}

}  // namespace vyx::winmod
