// Building, comparing, parsing and writing document paths.
#include "classlib/frame/output/paths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/frame/output/quoting.h"
#include "classlib/frame/text.h"
#include "hostif/services/portable.h"

namespace vyx::classlib {
namespace {

// Keeps a path as a doubly linked chain that is named by its last node: `previous` leads back to
// the root, and each node also knows its `first` node and its `depth`. Elements are added at the
// end through Builder, which takes a node from the free list before it asks the pool for one.
// Nodes given up return to that list, which is strung on the same `next` field as the path. Text
// comes in through parse and goes out through path_text, whose result hand_over copies into a
// pool.
constexpr char kSeparator = '\\';
constexpr char kNumberSign = '#';

/// Every new node has room for this many characters, so that it can serve again.
constexpr std::size_t kLeastRoom = 8;

/// From the first node to the one that names the path.
std::vector<const PathNode*> nodes_of(const PathNode* path) {
  std::vector<const PathNode*> nodes;
  for (; path; path = path->previous) nodes.push_back(path);
  std::ranges::reverse(nodes);
  return nodes;
}

/// The link in a free list to the first node with that much room, or null.
PathNode** first_fitting(PathNode** free_list, std::size_t length) {
  // Answers the link and not the node, so that the caller can cut the node out. The first node
  // that fits is taken, not the smallest.
  for (PathNode** link = free_list; link && *link; link = &(*link)->next) {
    if ((*link)->capacity >= static_cast<double>(length)) return link;
  }
  return nullptr;
}

/// Where elements are added.
struct Builder {
  /// An empty name gives an element without one.
  Status append(std::string_view name, int sequence, std::uint32_t flags) const {
    std::string given = name.empty() ? std::string(kLeastRoom, 'X') : std::string{name};
    if (PathNode** link = first_fitting(free_list, name.size())) {
      // Read before the node joins the path, where `next` no longer belongs to the free list. The
      // list is cut only after success.
      PathNode* const rest = (*link)->next;
      TRY((*link)->become_last(*path, given, sequence, flags));
      *link = rest;
    } else {
      given.resize(std::max(given.size(), kLeastRoom), ' ');
      TRY(yemaddp(pool, given, sequence, flags, *path));
    }
    if (name.empty()) (*path)->name_length = 0;
    return Status::ok;
  }

  /// Runs `build`, and takes off what it has added when it fails. Without a free list to keep
  /// them, the nodes taken off go back to their pool.
  template <class Build>
  Status all_or_nothing(Build build) const {
    // The last node at the start, or null for an empty path; nodes are taken off until the path
    // ends there again.
    const PathNode* const before = *path;
    const Status status = build();
    PathNode* unwanted = nullptr;
    while (failed(status) && *path != before)
      ignore(docremp(path, free_list ? free_list : &unwanted));
    while (PathNode* node = unwanted) {
      // The next node and the extra text are reached through this node, so it is freed last.
      unwanted = node->next;
      node->pool->free(node->extra_text);
      node->pool->free(node);
    }
    return status;
  }

  Pool* pool;
  PathNode** path;
  PathNode** free_list;
};

bool is_quote(char c) { return c == '\'' || c == '"'; }

std::string without_literal_quotes(std::string_view name) {
  std::string result{name};
  // The shortest literal has four characters, as 'a'n has. The one for a lone ^ keeps its quotes.
  const bool literal = name.size() > 3 && is_quote(name[0]) && name[name.size() - 2] == name[0] &&
                       (name.back() == 'n' || name.back() == 'N');
  if (!literal || (name.size() == 4 && name[1] == '^')) return result;
  result.pop_back();
  result.resize(wzstrpq(result));
  return result;
}

/// The length of the first element of a text. A separator between its quotes belongs to it.
std::size_t element_length(std::string_view text) {
  std::size_t from = 0;
  // A doubled quote closes and opens again at once, so the loop goes on: in 'it''s\x'n\y it stops
  // at the n, and the length is 10. After an unclosed quote a separator counts as usual.
  while (from < text.size() && is_quote(text[0]) && text[from] == text[0]) {
    const std::size_t closing = text.find(text[0], from + 1);
    if (closing == text.npos) break;
    from = closing + 1;
  }
  return std::min(text.find(kSeparator, from), text.size());
}

struct Element {
  std::string_view name;
  int sequence = 0;
};

Element split_element(std::string_view text) {
  const std::size_t sign = text.rfind(kNumberSign);
  if (sign == text.npos) return {text};
  const std::string_view digits = trimmed(text.substr(sign + 1));
  const LeadingNumber number = wzrlchr(digits);
  // Only a whole number from 1 up is a sequence: a#b#2 gives a#b and 2, while Report#0 and 'a#1'n
  // stay names in full.
  if (number.length != digits.size() || number.value < 1 || number.value > INT32_MAX) return {text};
  return {text.substr(0, sign), static_cast<int>(number.value)};
}

Status parse(const Builder& builder, std::string_view whole, std::uint32_t flags) {
  std::string_view rest = whole;
  if (rest.starts_with(kSeparator)) {
    TRY(builder.append({}, 0, flags));
    rest.remove_prefix(1);
    if (rest.empty()) return Status::ok;
  }
  for (;;) {
    const std::size_t length = element_length(rest);
    const Element element = split_element(rest.substr(0, length));
    // Reached by an empty text, by a\\b, by a trailing separator as in a\, and by #2, which has a
    // number but no name.
    if (element.name.empty()) {
      wrmksub(inserts(whole.size(), whole));
      return Status::empty_path_element;
    }
    TRY(docaddp(builder.pool, element.name, element.sequence, flags, builder.path,
                builder.free_list));
    if (length == rest.size()) return Status::ok;
    rest.remove_prefix(length + 1);
  }
}

bool same_element(const PathNode* a, const PathNode* b) {
  // A sequence of 0 or less means no number, so -1 and 0 are equal here.
  return std::max(a->sequence, 0) == std::max(b->sequence, 0) && wzsteqn(a->name(), b->name());
}

std::string shown_name(const PathNode& node, std::string_view name, QuoteMode mode) {
  std::string text = node.flags & kVerbatimElement ? std::string{name} : yemtc(name);
  if (node.name().empty() ? needs_quotes(name) : bool{node.needs_quotes}) {
    const auto length = static_cast<int>(text.size());
    // quote_me works in place, so the text first grows to the largest size quoting can need; with
    // less it could answer -1, which is no size.
    text.resize(room_for_quoting(text.size()));
    text.resize(quote_me(text, length, mode, 0));
  }
  return text;
}

/// `name_of` answers the name of a node that has none of its own; an empty one leaves it out.
template <class NameOf>
Result<std::string> path_text(const PathNode* path, char separator, std::string_view prefix,
                              QuoteMode mode, NameOf name_of) {
  std::string text = prefix.empty() ? "" : separator + std::string{prefix};
  // A nameless first node without a number stands for the root and shows as a leading separator.
  const bool from_root = path && path->first->name().empty() && path->first->sequence <= 0;
  for (const PathNode* node : nodes_of(path)) {
    if (node->flags & kHiddenElement) continue;
    const std::string_view name = node->name().empty() ? TRY(name_of(*node)) : node->name();
    // The number goes with the name, so an element left out here does not show its sequence
    // either.
    if (name.empty()) continue;
    if (from_root || !text.empty()) text += separator;
    text += shown_name(*node, name, mode);
    if (node->sequence > 0) (text += kNumberSign) += std::to_string(node->sequence);
  }
  if (from_root && text.empty()) text += separator;
  if (path && path->first->where) text.append("(where=(").append(path->first->where->text) += "))";
  return text;
}

// The block has one character more than `length` tells, so even an empty text gets a block.
Status hand_over(const std::string& result, Pool& pool, char** text, int* length) {
  *text = TRY(pool.make<char>(result.size() + 1));
  *length = static_cast<int>(result.copy(*text, result.size()));
  return Status::ok;
}

}  // namespace

Status docaddp(Pool* pool, std::string_view name, int sequence, std::uint32_t flags,
               PathNode** path, PathNode** free_list) {
  // Only the host makes an element without a name.
  if (name.empty() && first_fitting(free_list, 0)) return Status::bad_path_name;
  // Literal quotes are taken off here and not in append, because docdupp passes on stored names,
  // which must not lose quotes of their own.
  return Builder{pool, path, free_list}.append(without_literal_quotes(name), sequence, flags);
}

Status docremp(PathNode** path, PathNode** free_list) {
  PathNode* const last = *path;
  if (!last) return Status::empty_path;
  *path = last->previous;
  if (*path) (*path)->next = nullptr;
  last->next = std::exchange(*free_list, last);
  return Status::ok;
}

void doccatp(PathNode* first, PathNode* second) {
  // Joining a path to itself would close the chain into a ring.
  if (!first || !second || first->first == second->first) return;
  first->next = second->first;
  second->first->previous = first;
  // Goes from front to back, because each depth builds on the one before: after a node of depth 2,
  // the joined nodes become 3, 4 and so on.
  for (PathNode* node = first->next; node; node = node->next) {
    node->first = first->first;
    node->depth = node->previous->depth + 1;
  }
}

void docfrep(PathNode* path, PathNode** free_list) {
  // The path goes in as one piece: its last node points to the old list, and its first becomes the
  // head. `path` must therefore be the last node, or those after it are lost.
  if (path) path->next = std::exchange(*free_list, path->first);
}

Status docparp(Pool* pool, std::string_view text, std::uint32_t flags, PathNode** path,
               PathNode** free_list) {
  const Builder builder{pool, path, free_list};
  return builder.all_or_nothing([&] { return parse(builder, text, flags); });
}

Status docdupp(Pool* pool, const PathNode* path, PathNode** copy, PathNode** free_list) {
  *copy = nullptr;
  // A null path has no nodes to copy, so it needs no pool.
  const Builder builder{pool || !path ? pool : path->pool, copy, free_list};
  return builder.all_or_nothing([&] {
    for (const PathNode* node : nodes_of(path)) {
      // Name, sequence and flags are handed on; a `where` on the first node is not.
      TRY(builder.append(node->name(), node->sequence, node->flags));
    }
    return Status::ok;
  });
}

int doceqp(const PathNode* a, const PathNode* b) {
  return std::ranges::equal(nodes_of(a), nodes_of(b), same_element);
}

int docpref(const PathNode* start, const PathNode* whole) {
  // The walk up compares depths: with `start` at 2 and `whole` at 4, it goes back two nodes and
  // then compares all elements. A shorter `whole` fails by its count.
  if (!start) return !whole;
  while (whole && whole->depth > start->depth) whole = whole->previous;
  return doceqp(start, whole);
}

Status docforp(Pool* pool, const PathNode* path, char separator, std::string_view prefix,
               char** text, int* length) {
  const auto no_name = [](const PathNode&) -> Result<std::string_view> { return Status::ok; };
  return hand_over(TRY(path_text(path, separator, prefix, QuoteMode::name_literal, no_name)), *pool,
                   text, length);
}

Status docforl(EntryNames names, Pool* pool, const PathNode* path, char separator,
               std::string_view prefix, char** text, int* length) {
  TRY(names.open());
  const Finally close{[&] { ignore(names.close()); }};
  const auto entry_name = [&](const PathNode& node) -> Result<std::string_view> {
    // The selected name is copied into the text before the next node selects another.
    TRY(names.select(std::max(node.sequence, 0)));
    return names.selected_name();
  };
  return hand_over(TRY(path_text(path, separator, prefix, QuoteMode::text, entry_name)), *pool,
                   text, length);
}

}  // namespace vyx::classlib
