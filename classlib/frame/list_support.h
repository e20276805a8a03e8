// What the subclasses of REP2.LIST have in common.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/collections.h"

namespace vyx::classlib {

/// The `delete` of a list whose items go with it when the caller asks for that.
template <class Data>
Status delete_list(Call<Data> call) {
  if (call.template named<bool>(Attr::delete_items)) {
    ignore(call.object.template as<Collection<Object>>().apply(Method::delete_));
  }
  ignore(call.call_parent());
  return Status::ok;
}

}  // namespace vyx::classlib
