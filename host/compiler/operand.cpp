// Storing and comparing the texts of cells.
#include "host/compiler/operand.h"

#include <algorithm>
#include <cstring>

#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// Returns the bytes moved, which may be fewer than the field holds. memmove allows `text` to lie
// within `field`.
std::size_t move_text(std::span<char> field, std::string_view text) {
  if (text.size() > field.size()) text = cut_to_bytes(text, field.size());
  if (!text.empty()) std::memmove(field.data(), text.data(), text.size());
  return text.size();
}

// Orders the rest of a longer text against blanks: 0 if it is all blanks, negative if a tab comes
// first (9 - 32).
int compare_with_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == text.npos ? 0 : static_cast<unsigned char>(text[first]) - ' ';
}

}  // namespace

void Cell::hold(std::string_view value) { text = {storage.data(), move_text(storage, value)}; }

void fill_field(std::span<char> field, std::string_view text) {
  // The text moves before the blanks are written, which could otherwise overwrite an overlapping
  // source.
  std::ranges::fill(field.subspan(move_text(field, text)), ' ');
}

// At least one rest is empty and counts as 0: "ab" against "abc" gives 0 - 67, so "ab" is lower.
int compare_texts(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (const int order = a.substr(0, common).compare(b.substr(0, common))) return order;
  return compare_with_blanks(a.substr(common)) - compare_with_blanks(b.substr(common));
}

}  // namespace vyx::host
