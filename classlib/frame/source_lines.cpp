// Keeping and showing compute-block source.
#include "classlib/frame/source_lines.h"

#include <ranges>
#include <string>

#include "classlib/frame/listing_line.h"
#include "hostif/services/tokenizer.h"

namespace vyx::classlib {
namespace {

// Keeps source lines with a closing NUL in a list, shows them in an editor, and lists them as
// freshly spaced statements. Lines enter through `addsrc`, and `source_text` gives the text to
// show or to tokenize. For a listing the lines are pushed onto a token stream and read back with
// one token of lookahead, which decides on blanks and line ends.
bool is_one_of(const Token& token, std::string_view characters) {
  return token.text.size() == 1 && characters.find(token.text.front()) != characters.npos;
}

// The tokens of `f ( a , b )` come out as `f(a, b)`: no blank after an opening bracket, nor before
// a comma or bracket.
void list_src_token(ListingLine& line, const Token& token, const Token& next) {
  writeln(line, token.text);
  if (!is_one_of(token, "({@+") && !is_one_of(next, ",(){}")) write_blank(line);
}

/// The last token of a statement stays with its semicolon, which ends the line.
void list_src_stmt(ListingLine& line, const Token& token, const Token& semicolon) {
  writeln(line, std::string{token.text}.append(semicolon.text));
  writeln(line);
}

}  // namespace

Status addsrc(SourceList source, std::string_view text) {
  return source.add(std::string{text} + '\0');
}

Status add_stored_line(SourceList source, std::string_view line) {
  // An existing NUL is taken off first, because `addsrc` appends one; either way the line ends
  // with one.
  return addsrc(source, line.ends_with('\0') ? source_text(line) : line);
}

Status add_source_line(Object owner, SourceList& source, std::string_view text) {
  if (!source) source = TRY(owner.manager().make<SourceList>());
  return addsrc(source, text);
}

Status delete_source(SourceList& source) {
  // The handle is cleared after the list is destroyed, so a failure leaves it in place.
  TRY(source.destroy());
  source = {};
  return Status::ok;
}

Status display_source(SourceList source, Editor* editor) {
  if (!source) return Status::ok;
  TRY(xneseek(editor, EditorPosition::end));
  return for_each(source,
                  [&](std::string_view line) { return xnewrit(editor, source_text(line)); });
}

Status listsrc(SourceList source, ListingLine& line) {
  const std::vector<std::string_view> texts = TRY(source.items());
  TokenStream* stream = xtrakcp(&source.pool());
  if (!stream) return Status::no_memory;
  const Finally close{[&] { xtrakdp(stream); }};

  xttksp(stream, TokenOption::suppress_end_of_job, true);
  xttksp(stream, TokenOption::pushed_lines_only, true);
  xttpshi(stream);
  // Pushed lines are read last in, first out, so they are pushed in reverse to come out in order.
  for (const std::string_view text : texts | std::views::reverse) xttpsh(stream, source_text(text));

  for (Token token = xttknx(stream); !token.at_end(); token = xttknx(stream)) {
    if (const Token next = xttkpk(stream); next.text == ";") {
      // `next` was just peeked at; this second read consumes the semicolon, so the loop does not
      // list it again.
      list_src_stmt(line, token, xttknx(stream));
    } else {
      list_src_token(line, token, next);
    }
  }
  // Source that does not end in a semicolon leaves text in the buffer, which is written here.
  if (!line.buffer.empty()) writeln(line);
  xttpshe(stream);
  return Status::ok;
}

}  // namespace vyx::classlib
