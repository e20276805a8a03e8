// REP2.STACKLIST: its table, and the methods that only hand work on to the stacks.
#include "classlib/builders.h"
#include "classlib/frame/list_support.h"
#include "classlib/layout/stack_list/stack_list.h"

namespace vyx::classlib {
namespace stack_list {
namespace {

// Creates stacks for a list from the caller's own arguments and passes whole data rows on to them.
// The stack class is looked up when the first stack is added and then kept in the list's data.
// Values go from variables to the row through a plain apply, and from the row to variables through
// a backward walk, because the two stack methods move the column cursor in opposite directions.
Status add_new(Call<Data> call) {
  Class& stacks = call.self.stacks;
  if (!stacks) stacks = TRY(call.object.manager().find_class(Stack::kClass));
  return stacks_of(call).adopt(TRY(stacks.make<Stack>(Args{call})));
}

Status get_symbol_values(Call<Data> call) {
  return stacks_of(call).apply(Method::get_symbol_value, Args{call});
}

Status set_symbol_values(Call<Data> call) {
  // The caller may pass any column of the chain; the walk below has to start from the last one.
  auto [offsets, cursor, row, for_empty] = call.positional(StackList::kSetSymbolValues);
  while (cursor && cursor->next) cursor = cursor->next;

  // Stacks are taken last to first to match the cursor, which set_symbol_value can move back but
  // not forward.
  const auto walk = TRY(stacks_of(call).new_reverse_iterator());
  while (!TRY(walk.at_start())) {
    TRY(TRY(walk.current()).set_symbol_value(offsets, cursor, row, for_empty));
    TRY(walk.prev());
  }
  return Status::ok;
}

constexpr auto kClass = describe<Data>(
    "STACKLIST", "REP2.LIST", class_methods(method<generate>(Method::generate)),
    methods(method<add_new>(Method::add_new), method<ncol>(Method::ncol),
            method<set_symbol_values>(Method::set_symbol_values),
            method<get_symbol_values>(Method::get_symbol_values),
            method<start_traversal>(Method::start_traversal), method<incr>(Method::incr),
            method<decrement_summncol>(Method::decrement_summncol),
            method<set_to_displayvar_crossnode>(Method::set_to_displayvar_crossnode),
            method<set_loadmatching>(Method::set_loadmatching),
            method<get_displayvar_node>(Method::get_displayvar_node),
            method<delete_list<Data>>(Method::delete_)));

}  // namespace
}  // namespace stack_list

Status repstkls(ClassRequest* request) { return build_class(request, stack_list::kClass); }

}  // namespace vyx::classlib
