// The chain of items that the user has just chosen or added in the windows.
#pragma once

#include "hostif/object.h"

namespace vyx {

struct AddedItem {
  AddedItem* previous = nullptr;
  AddedItem* next = nullptr;
  void* item = nullptr;  // a column definition's object, or an element of a LINE statement

  template <Handle T>
  T object() const {
    return T{static_cast<ObjectHeader*>(item)};
  }
};

}  // namespace vyx
