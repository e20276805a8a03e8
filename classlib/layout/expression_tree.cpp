// REP2.EXPRESSIONTREE: bracket groups become lists, columns elements, and commas chains of nodes.
#include "hostif/model/expression_tree.h"

#include <unordered_set>

#include "classlib/builders.h"
#include "hostif/class_builder.h"
#include "hostif/model/stack_list.h"

namespace vyx::classlib {
namespace {

struct TreeData {
  TreeNode* root;
  TreeNode* last;  // the node most recently made, or the list most recently closed
  TreeCell* open_lists;
  TreeCell* free_cells;
  std::uint64_t serial;
  CountFlag cross;
  TreeNode* newest;
};

void free_cells(Pool& pool, TreeCell*& chain) {
  while (TreeCell* cell = chain) {
    chain = cell->next;
    pool.free(cell);
  }
}

template <class Doomed>
void free_nodes_if(Pool& pool, TreeData& tree, Doomed doomed) {
  for (TreeNode** link = &tree.newest; TreeNode* node = *link;) {
    if (doomed(node)) {
      *link = node->older;
      free_cells(pool, node->first_child);
      pool.free(node);
    } else {
      link = &node->older;
    }
  }
}

Status open_list(Pool& pool, TreeData& tree, TreeNode* list) {
  TreeCell* cell = tree.free_cells ? tree.free_cells : TRY(pool.make<TreeCell>());
  tree.free_cells = cell->next;
  *cell = {tree.open_lists, list};
  tree.open_lists = cell;
  return Status::ok;
}

Status add_child(Pool& pool, TreeNode& parent, TreeNode* child) {
  TreeCell* const cell = TRY(pool.make<TreeCell>());
  cell->node = child;
  (parent.last_child ? parent.last_child->next : parent.first_child) = cell;
  parent.last_child = cell;
  if (!parent.cursor) parent.cursor = cell;
  return Status::ok;
}

/// Serves `new_element` too.
Status new_list(Call<TreeData> call) {
  TreeData& tree = call.self;
  TreeNode* node = TRY(call.pool().make<TreeNode>());
  node->older = std::exchange(tree.newest, node);
  node->serial = static_cast<std::uint16_t>(++tree.serial);
  node->payload = call.named<Definition>(Attr::column);

  TreeNode* parent = tree.open_lists ? tree.open_lists->node : nullptr;
  if (call.selector == Method::new_list) {
    node->kind = NodeKind::list;
    TRY(open_list(call.pool(), tree, node));
  }
  if (!tree.root) {
    tree.root = node;
  } else if (tree.cross) {
    tree.last->next = node;
  } else if (parent) {
    TRY(add_child(call.pool(), *parent, node));
  }
  tree.cross = false;
  tree.last = node;
  return Status::ok;
}

Status end_list(Call<TreeData> call) {
  TreeData& tree = call.self;
  if (TreeCell* cell = tree.open_lists) {
    tree.last = cell->node;
    tree.open_lists = std::exchange(cell->next, tree.free_cells);
    tree.free_cells = cell;
  }
  return Status::ok;
}

Status init(Call<TreeData> call) {
  call.self.root = call.self.last = nullptr;
  call.self.cross = false;
  return Status::ok;
}

/// Deleting a tree sends this, so it reads the stacks by position: an iterator would take a pool
/// block, and a tree that could not be deleted for want of memory would keep all of its nodes.
Status clear(Call<TreeData> call) {
  std::unordered_set<const TreeNode*> on_paths;
  for (const Stack stack : TRY(call.at<0>(ExpressionTree::kClear).as<StackList>().items())) {
    for (const TreeNode* node : TRY(stack.path())) on_paths.insert(node);
  }
  free_nodes_if(call.pool(), call.self, [&](TreeNode* node) { return on_paths.contains(node); });
  free_cells(call.pool(), call.self.open_lists);
  return init(call);
}

/// Every node goes with the tree, so no stack that was generated from it may be used afterwards.
Status destroy(Call<TreeData> call) {
  if (const auto stacks = call.undeclared_at<Object>(0))
    TRY(call.object.as<ExpressionTree>().clear(stacks));
  free_nodes_if(call.pool(), call.self, [](TreeNode*) { return true; });
  free_cells(call.pool(), call.self.open_lists);
  free_cells(call.pool(), call.self.free_cells);
  return call.call_parent();
}

constexpr auto kExpressionTree = describe<TreeData>(
    "EXPRESSIONTREE", "BASE.OBJECT",
    methods(method<clear>(Method::clear), method<init>(Method::init),
            method<end_list>(Method::end_list), method<new_list>(Method::new_list),
            method<new_list>(Method::new_element), method<destroy>(Method::delete_)),
    attributes(field(Attr::cross, &TreeData::cross), field(Attr::root, &TreeData::root)));

}  // namespace

Status repexpr(ClassRequest* request) { return build_class(request, kExpressionTree); }

}  // namespace vyx::classlib
