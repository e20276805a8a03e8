// A balanced (AVL) tree of the caller's own nodes. The class library exports these routines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vyx::classlib {

/// The head of a node. The caller's data, and in it the key, follows.
struct SearchNode {
  SearchNode* left = nullptr;
  SearchNode* right = nullptr;
  std::int16_t balance = 0;  // the height of the right side less that of the left
};

// A key is `key_length` bytes at `key_offset` in the node; length 0 means an unsigned 32-bit
// number.
extern "C" {

/// Inserts a node and answers it, or answers the one that already has its key. Null for a tree that
/// is not in order.
SearchNode* yembdf(SearchNode** root, SearchNode* node, std::size_t key_length,
                   std::size_t key_offset);

/// The node with the probe's key, or null.
SearchNode* yemfdf(SearchNode* root, const SearchNode* probe, std::size_t key_length,
                   std::size_t key_offset);

/// Does nothing, and answers 0.
int yembdf2();
}

}  // namespace vyx::classlib
