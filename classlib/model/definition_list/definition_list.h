// The methods of REP2.DEFINITIONLIST, by the file that holds them. It keeps no record of its own.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/model/definition_list.h"

namespace vyx::classlib::definition_list {

using ListCall = Call<NoData>;

inline DefinitionList columns_of(const ListCall& call) { return call.object.as<DefinitionList>(); }

// structure.cpp
Status add_new(ListCall);
Status find_bounds(ListCall);
Status create_group(ListCall);
Status prune(ListCall);

// operations.cpp
Status populate(ListCall);
Status copy(ListCall);
Status find_by_name(ListCall);
Status find_matching(ListCall);
Status add_aliases(ListCall);
Status remove_aliases(ListCall);
Status merge(ListCall);
Status compile(ListCall);
Status list_column(ListCall);
Status enumerate_headers(ListCall);

// stored_report.cpp
Status store(ListCall);
Status load(ListCall);

// conflicts.cpp
Status check_usage_conflicts(ListCall);
Status check_flow_conflicts(ListCall);
Status check_computed_conflicts(ListCall);
Status change_group_to_order(ListCall);

}  // namespace vyx::classlib::definition_list
