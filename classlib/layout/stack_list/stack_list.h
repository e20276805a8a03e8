// The instance record and the methods of REP2.STACKLIST.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/model/stack_list.h"

namespace vyx::classlib::stack_list {

struct Data {
  Class stacks;    // found by the first `add_new`
  int traversing;  // the position of the current stack of a traversal
};

inline StackList stacks_of(const Call<Data>& call) { return call.object.as<StackList>(); }

// crossing.cpp
Status generate(ClassCall<Data> call);

// column_counts.cpp
Status ncol(Call<Data> call);
Status decrement_summncol(Call<Data> call);

// traversal.cpp
Status start_traversal(Call<Data> call);
Status incr(Call<Data> call);

// cross_nodes.cpp
Status set_to_displayvar_crossnode(Call<Data> call);
Status set_loadmatching(Call<Data> call);
Status get_displayvar_node(Call<Data> call);

}  // namespace vyx::classlib::stack_list
