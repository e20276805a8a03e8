// Finding and inserting in the balanced tree.
#include "classlib/frame/output/search_tree.h"

#include <cstring>

#include "hostif/services/supervisor.h"

namespace vyx::classlib {
namespace {

/// -1 is left and +1 is right, as in a balance.
using Side = std::int16_t;

SearchNode*& child(SearchNode* node, int side) { return side < 0 ? node->left : node->right; }

struct Keys {
  /// The side of `node` on which `probe` belongs; 0 when their keys are equal.
  Side side_for(const SearchNode* probe, const SearchNode* node) const {
    if (length == 0) return sign(std::int64_t{number_of(probe)} - number_of(node));
    return sign(std::memcmp(key_of(probe), key_of(node), length));
  }

  std::size_t length;
  std::size_t offset;

 private:
  static Side sign(std::int64_t value) { return static_cast<Side>((value > 0) - (value < 0)); }
  const char* key_of(const SearchNode* node) const {
    return &reinterpret_cast<const char*>(node)[offset];
  }
  std::uint32_t number_of(const SearchNode* node) const {
    std::uint32_t number;
    std::memcpy(&number, key_of(node), sizeof number);
    return number;
  }
};

/// Lifts the child on one side into its parent's place.
void rotate(SearchNode*& top, int side) {
  SearchNode* lifted = child(top, side);
  child(top, side) = child(lifted, -side);
  child(lifted, -side) = top;
  top = lifted;
}

/// Restores the balance of a node that has grown two levels taller on one side.
void rebalance(SearchNode*& top, Side side) {
  SearchNode* const parent = top;
  SearchNode* const taller = child(parent, side);
  if (taller->balance == side) {
    parent->balance = taller->balance = 0;
  } else {
    const Side inner = std::exchange(child(taller, -side)->balance, 0);
    parent->balance = static_cast<Side>(inner == side ? -side : 0);
    taller->balance = inner == -side ? side : 0;
    rotate(child(parent, side), -side);
  }
  rotate(top, side);
}

}  // namespace

SearchNode* yembdf(SearchNode** root, SearchNode* node, std::size_t key_length,
                   std::size_t key_offset) {
  const Keys keys{key_length, key_offset};
  SearchNode** pivot = root;  // the lowest node on the way that leans, which alone may tip over
  SearchNode** place = root;
  while (*place) {
    const Side side = keys.side_for(node, *place);
    if (side == 0) return *place;
    if ((*place)->balance != 0) pivot = place;
    place = &child(*place, side);
  }
  // Member by member, because the caller's data may lie in the padding of the head.
  node->left = node->right = nullptr;
  node->balance = 0;
  if (!*root) return *root = node;

  const Side side = keys.side_for(node, *pivot);
  const bool tips_over = (*pivot)->balance == side;
  if (tips_over && !child(*pivot, side)) {
    xebug("ztrebld: invalid compare");
    return nullptr;
  }
  *place = node;
  for (SearchNode* below = child(*pivot, side); below != node;
       below = child(below, below->balance)) {
    below->balance = keys.side_for(node, below);
  }
  if (tips_over)
    rebalance(*pivot, side);
  else
    (*pivot)->balance += side;
  return node;
}

SearchNode* yemfdf(SearchNode* root, const SearchNode* probe, std::size_t key_length,
                   std::size_t key_offset) {
  const Keys keys{key_length, key_offset};
  for (Side side; root && (side = keys.side_for(probe, root)) != 0;) root = child(root, side);
  return root;
}

int yembdf2() { return 0; }

}  // namespace vyx::classlib
