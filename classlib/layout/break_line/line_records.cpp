// The records of a break line's LINE statements and of their elements.
#include <cstdlib>

#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/services/tokenizer.h"

namespace vyx::classlib::break_line {
namespace {

/// Makes an element a string with a block of its own. An empty string becomes one blank.
Status give_string(Pool& pool, LineElement& element, std::string_view text) {
  // Keeps the block at one byte or more. The length set below is also the size that delete_element
  // gives back, so it must stay equal to the number of bytes allocated.
  if (text.empty()) text = " ";
  element.text = TRY(pool.make<char>(text.size()));
  element.length = static_cast<int>(text.copy(element.text, text.size()));
  return Status::ok;
}

Status fill_from_token(Pool& pool, LineElement& element, const Token* token, LineItem item) {
  switch (item) {
    case LineItem::position: element.kind = ElementKind::position; break;
    case LineItem::offset: element.kind = ElementKind::offset; break;
    case LineItem::variable:
      element.kind = ElementKind::numeric;
      element.name = std::string_view{xtoknam(*token, NameCase::upper)};
      break;
    case LineItem::string:
      element.kind = ElementKind::string;
      TRY(give_string(pool, element, xtokstr(*token)));
      // The width starts as the stored length, so an empty string token gets width 1 for its one
      // blank.
      element.width = element.length;
      break;
  }
  return Status::ok;
}

void delete_element(Pool& pool, LineElement* element) {
  // Other kinds own no text block. The kind must therefore not change while a string's block is
  // still attached.
  if (element->kind == ElementKind::string) pool.free(element->text, element->length);
  pool.free(element);
}

/// The copies are chained forward only.
Status copy_sublelts(Pool& pool, const LineElement* element, LineRecord& line) {
  for (LineElement** link = &line.elements; element; element = element->next) {
    LineElement& copy = *(*link = TRY(pool.make<LineElement>()));
    copy = *element;
    copy.next = copy.previous = nullptr;
    // Drops the pointer taken over from the source element before a new block is requested. If
    // that request failed with the pointer still in place, deleting the copy would free the text
    // of the original.
    copy.text = nullptr;
    copy.line = &line;
    if (copy.kind == ElementKind::string) TRY(give_string(pool, copy, element->string()));
    link = &copy.next;
  }
  return Status::ok;
}

Status copy_buffer(Pool& pool, const LineRecord& line, LineRecord& copy) {
  copy.buffer_size = line.buffer_size;
  if (!line.buffer) return Status::ok;
  // The size can be negative, so its magnitude gives the bytes to allocate and copy, while the
  // sign is kept in the copy. delete_lines takes the magnitude in the same way.
  copy.buffer = TRY(pool.make<char>(std::abs(line.buffer_size)));
  std::copy_n(line.buffer, std::abs(line.buffer_size), copy.buffer);
  return Status::ok;
}

}  // namespace

Status new_line(BreakCall call) {
  LineRecord* line = TRY(call.pool().make<LineRecord>());
  line->break_line = call.object;
  return call.answer(0, line);
}

Status new_sublelt(BreakCall call) {
  const auto [token, item] = call.positional(BreakLine::kNewSublelt);
  LineElement* element = TRY(call.pool().make<LineElement>());
  // Covers a failure while the element is being filled; once dismissed, the element belongs to the
  // caller.
  Finally discard{[&] { delete_element(call.pool(), element); }};
  TRY(fill_from_token(call.pool(), *element, token, item));
  discard.dismiss();
  return call.answer(2, element);
}

Status count_lines(BreakCall call) {
  // The skip option adds one line: three LINE statements with SKIP give 4. The result is stored
  // for linecnt_exceeds to read.
  call.self.line_count = call.self.line_statements + call.self.has(LineOption::skip);
  return Status::ok;
}

Status delete_lines(BreakCall call) {
  Pool& pool = call.pool();
  while (LineRecord* line = call.self.lines) {
    while (LineElement* element = line->elements) {
      // The successor is read before the element is freed, and the head moves on at once, so the
      // list does not point at freed memory.
      line->elements = element->next;
      delete_element(pool, element);
    }
    call.self.lines = line->next;
    pool.free(line->buffer, std::abs(line->buffer_size));
    pool.free(line);
  }
  // Keeps the statement count in step with the now empty list. line_count stays as it was until
  // count_lines runs again.
  call.self.line_statements = 0;
  return Status::ok;
}

Status copy_sublines(const LineRecord* line, Object owner, LineRecord*& copies) {
  for (LineRecord** link = &copies; line; line = line->next) {
    // Making the record through the owner's own new_line sets its break_line to the owner. It is
    // linked before its buffer and elements are copied, so a half-filled record can still be
    // reached and deleted.
    LineRecord& copy = *(*link = TRY(owner.as<BreakLine>().new_line()));
    TRY(copy_buffer(owner.pool(), *line, copy));
    TRY(copy_sublelts(owner.pool(), line->elements, copy));
    link = &copy.next;
  }
  return Status::ok;
}

void reverse_lines(LineRecord*& lines) {
  LineRecord* reversed = nullptr;
  while (LineRecord* line = lines) {
    lines = line->next;
    // Turns the links round in place, without allocating: A, B, C becomes C, B, A, and an empty
    // list stays empty. The elements within each line keep their order.
    line->next = std::exchange(reversed, line);
  }
  lines = reversed;
}

}  // namespace vyx::classlib::break_line
