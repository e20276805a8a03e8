// What the subclasses of REP2.LIST have in common.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/collections.h"

namespace vyx::classlib {

/// Deletes an item of a list that is being deleted with its items. An item that is itself a list
/// takes its own items with it, so that nothing a stream restored into it is left behind.
inline Status delete_item(Object item) {
  const auto is_list = item.ask<bool>(Method::is_a, answer, named(Attr::kind, "Collection"));
  if (!failed(is_list) && *is_list) return item.destroy(named(Attr::delete_items, true));
  return item.destroy();
}

/// The `delete` of a list whose items go with it when the caller asks for that. The list is
/// emptied first, so that its parent class finds nothing left to delete.
template <class Data>
Status delete_list(Call<Data> call) {
  if (call.template named<bool>(Attr::delete_items)) {
    const auto items = call.object.template as<Collection<Object>>();
    const int count = items.num_items().value;
    for (int position = 1; position <= count; ++position) {
      if (const auto item = items.item_at(position); !failed(item)) ignore(delete_item(*item));
    }
    ignore(items.remove_all());
  }
  ignore(call.call_parent());
  return Status::ok;
}

}  // namespace vyx::classlib
