// REP2.STACK: its table, its life, and its place in the expression tree.
#include <algorithm>
#include <ranges>

#include "classlib/builders.h"
#include "classlib/frame/text.h"
#include "classlib/layout/stack/stack.h"

namespace vyx::classlib {
namespace stack {
namespace {

// Gives one stack its own copy of the pointers along its path through the expression tree, and
// answers questions about that path and its variable. The nodes themselves belong to the tree and
// are not freed here, so the column counts and cursors that reset_ncol and another_across change
// are seen by other stacks that pass through the same nodes. repstack stores the statistic names
// class when the class is built, and make relies on it for every new stack.
constexpr int kSymbolNameRoom = 44;

struct ClassData {
  Class statistic_names;
};

Status make(ClassCall<Data> call) {
  auto made = TRY(call.construct());
  Data& stack = call.data_of(made);
  // The caller gives the index of the last entry, not a count, and a missing one counts as -1. A
  // path_top of 2 and an element_top of 0 make 3 + 1 = 4 slots.
  const std::size_t path_length = call.named(Attr::path_top, -1) + 1;
  const std::size_t element_count = call.named(Attr::element_top, -1) + 1;

  stack.path_nodes = TRY(made.pool().make<TreeNode*>(path_length + element_count));
  // copy_n answers the end of what it wrote, which is where the elements begin in the same block.
  stack.element_nodes =
      std::copy_n(call.named<TreeNode**>(Attr::path), path_length, stack.path_nodes);
  std::copy_n(call.named<TreeNode**>(Attr::elements), element_count, stack.element_nodes);
  stack.path_top = static_cast<int>(path_length) - 1;
  stack.element_top = static_cast<int>(element_count) - 1;

  TRY(stack.symbol_name.reserve(made.pool(), kSymbolNameRoom));
  stack.statistic_names =
      TRY(StatisticNames::get_inst(call.class_data<ClassData>().statistic_names));
  return call.hand_over(made);
}

Status set_number(Call<Data> call) {
  call.self.number = call.at<0>(Stack::kSetNumber);
  // Answers the number for the next stack: given 3, it stores 3 and answers 4.
  return call.answer(0, call.self.number + 1);
}

bool has_symbol(Call<Data> call) { return call.self.symbol_length >= 1; }
bool has_error(Call<Data> call) { return call.self.error; }
bool matches_number(Call<Data> call) {
  return call.self.number == call.at<0>(Stack::kMatchesNumber);
}
bool matches_symbol_name(Call<Data> call) {
  return same_name(call.self.symbol_name.view(), call.at<0>(Stack::kMatchesSymbolName));
}

Status get_symbol_name(Call<Data> call) {
  // This is the name in the compiler's symbol, not the stack's symbol_name, so it is empty until
  // define_symbol or get_symbol has supplied a symbol.
  return call.answer(0, call.self.symbol ? call.self.symbol->name : "");
}

Status reset_ncol(Call<Data> call) {
  // The counts sit in nodes that stacks can share, so a reset here also clears them for the
  // others; counting starts after all stacks have been reset.
  for (TreeNode* node : call.self.path()) node->columns = node->plain_columns = 0;
  return Status::ok;
}

Status count_cols_under_across(Call<Data> call) {
  if (call.self.error) return call.answer(0, 1);
  // Searched from the bottom, so with nested ACROSS columns the innermost one answers. A stack
  // with an error, or with no ACROSS column, counts as 1.
  for (const TreeNode* element : call.self.elements() | std::views::reverse) {
    if (element->is_across()) return call.answer(0, element->plain_columns);
  }
  return call.answer(0, 1);
}

/// Moves the tree's cursors on to the next stack, unless an ACROSS column has values left.
Status another_across(Call<Data> call) {
  const Data& stack = call.self;
  auto* records = call.named<CrossNode*>(Attr::cross_nodes);
  CrossNode* record = records ? records->after(stack.cross_index) : nullptr;

  // Works like an odometer from the bottom up: the first node that still has something to give
  // stops the walk, and the nodes above it keep their place.
  for (TreeNode* node : stack.path() | std::views::reverse) {
    if (node->is_list() && node->advance()) break;
    // Without a cross record, ACROSS nodes cannot stop the walk; just the lists move.
    if (!record || !node->is_across()) continue;
    const std::int64_t index = *node->payload.class_index();
    if (index < 0) continue;
    // At position 1 of 3 values the walk ends here; at position 3 of 3 it goes on to the node
    // above.
    if (record->positions[index] < *node->payload.value_count()) break;
    const bool outermost = node == *std::ranges::find_if(stack.elements(), &TreeNode::is_across);
    // The outermost ACROSS column has run out of values, so nothing is pending in this record any
    // more.
    if (record->tracking && outermost) record->pending = false;
  }
  return Status::ok;
}

Status destroy(Call<Data> call) {
  Data& stack = call.self;
  // Path and elements are one block, so there is one free. Its size is worked out from path_top
  // and element_top, which must still hold what make stored.
  call.pool().free(stack.path_nodes, stack.path().size() + stack.elements().size());
  ignore(stack.statistic_names.destroy());
  return call.call_parent();
}

constexpr auto kClass = describe<Data, ClassData>(
    "STACK", "BASE.OBJECT", class_methods(method<make>(Method::new_)),
    methods(
        method<set_number>(Method::set_number), method<define_symbol>(Method::define_symbol),
        method<get_symbol>(Method::get_symbol), method<get_symbol_name>(Method::get_symbol_name),
        method<matches_symbol_name>(Method::matches_symbol_name),
        method<has_symbol>(Method::has_symbol), method<matches_number>(Method::matches_number),
        method<has_error>(Method::has_error), method<another_across>(Method::another_across),
        method<add_symbol_name>(Method::add_symbol_name),
        method<create_symbol_name>(Method::create_symbol_name),
        method<get_symbol_value>(Method::get_symbol_value),
        method<set_symbol_value>(Method::set_symbol_value), method<reset_ncol>(Method::reset_ncol),
        method<count_cols_under_across>(Method::count_cols_under_across),
        method<destroy>(Method::delete_)),
    attributes(field(Attr::path, &Data::path_nodes), field(Attr::elements, &Data::element_nodes),
               managed(Attr::symbol_name, &Data::symbol_name), managed(Attr::label, &Data::label),
               managed(Attr::format_name, &Data::format_name),
               managed(Attr::informat_name, &Data::informat_name),
               field(Attr::symbol_length, &Data::symbol_length),
               field(Attr::symbol_type, &Data::symbol_type), field(Attr::symbol, &Data::symbol),
               field(Attr::error, &Data::error), field(Attr::shared, &Data::shared),
               field(Attr::cross_index, &Data::cross_index),
               field(Attr::load_group, &Data::load_group), field(Attr::path_top, &Data::path_top),
               field(Attr::element_top, &Data::element_top),
               field(Attr::stack_number, &Data::number),
               field(Attr::column_number, &Data::column_number)));

}  // namespace
}  // namespace stack

Status repstack(ClassRequest* request) {
  TRY(build_class(request, stack::kClass));
  const ClassManager manager{request->class_object->manager};
  auto& data = *static_cast<stack::ClassData*>(*request->class_object->cell);
  // Looked up once for the class; make hands it to StatisticNames::get_inst for each stack.
  data.statistic_names = TRY(manager.find_class(StatisticNames::kClass));
  return Status::ok;
}

}  // namespace vyx::classlib
