// REP2.DEFINITIONLIST: the report's columns and brackets in the order of the COLUMN statement.
#include "classlib/model/definition_list/definition_list.h"

#include "classlib/builders.h"
#include "classlib/frame/list_support.h"

namespace vyx::classlib {
namespace definition_list {

// clang-format off
constexpr auto kDefinitionList = describe<NoData>(
    "DEFINITIONLIST", "REP2.LIST",
    methods(
        method<populate>(Method::populate),
        method<add_new>(Method::add_new),
        method<copy>(Method::copy),
        method<load>(Method::load),
        method<store>(Method::store),
        method<compile>(Method::compile),
        method<prune>(Method::prune),
        method<find_by_name>(Method::find_by_name),
        method<find_matching>(Method::find_matching),
        method<find_bounds>(Method::find_bounds),
        method<create_group>(Method::create_group),
        method<add_aliases>(Method::add_aliases),
        method<remove_aliases>(Method::remove_aliases),
        method<list_column>(Method::list_column),
        method<merge>(Method::merge),
        method<check_usage_conflicts>(Method::check_usage_conflicts),
        method<check_flow_conflicts>(Method::check_flow_conflicts),
        method<check_computed_conflicts>(Method::check_computed_conflicts),
        method<change_group_to_order>(Method::change_group_to_order),
        method<enumerate_headers>(Method::enumerate_headers),
        method<delete_list<NoData>>(Method::delete_)));
// clang-format on

}  // namespace definition_list

// Hands the constant table above to build_class and passes its status straight back. A handler
// declared in definition_list.h is reached only through its entry in that table, which ties it to
// a Method value, so a new method needs both. Method::delete_ is the one entry served by a
// template, delete_list, that the header does not declare. The table is typed NoData, so handlers
// get at the columns through call.object, as columns_of does, and not through a record.
Status repdflst(ClassRequest* request) {
  return build_class(request, definition_list::kDefinitionList);
}

}  // namespace vyx::classlib
