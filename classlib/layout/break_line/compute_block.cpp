// The compute block of a break line: keeping its source, taking LINE statements out, compiling it.
#include <string>

#include "classlib/frame/source_lines.h"
#include "classlib/frame/text.h"
#include "classlib/layout/break_line/break_line_data.h"
#include "hostif/model/compiler.h"
#include "hostif/services/supervisor.h"

namespace vyx::classlib::break_line {
namespace {

// The scanning below works on all lines in a row, each still ended by its NUL.
constexpr std::string_view kSpace{" \t\0", 3};

std::string_view after(std::string_view text, std::string_view mark, std::size_t from) {
  const std::size_t found = text.find(mark, from);
  return text.substr(found == text.npos ? text.size() : found + mark.size());
}

/// The text from its first character that is neither space nor part of a comment.
std::string_view skip_space(std::string_view text) {
  while (true) {
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    if (!text.starts_with("/*")) return text;
    text = after(text, "*/", 2);
  }
}

/// What follows the first semicolon that is neither quoted nor part of a comment.
std::string_view skip_statement(std::string_view text) {
  while (!(text = skip_space(text)).empty()) {
    if (text.front() == ';') return text.substr(1);
    const bool opens_string = text.front() == '\'' || text.front() == '"';
    text = opens_string ? after(text, text.substr(0, 1), 1) : text.substr(1);
  }
  return text;
}

/// An assignment to a variable named LINE is no LINE statement.
bool starts_line_statement(std::string_view text) {
  constexpr std::string_view kKeyword = "LINE ";
  return wzsteqn(text.substr(0, kKeyword.size()), kKeyword) &&
         !skip_space(text.substr(kKeyword.size())).starts_with('=');
}

/// The block with blanks over its LINE statements, including the ends of lines within them.
std::string without_line_statements(std::string_view block) {
  std::string result{block};
  for (std::string_view rest = block; !(rest = skip_space(rest)).empty();) {
    const std::string_view statement = std::exchange(rest, skip_statement(rest));
    if (starts_line_statement(statement)) {
      std::fill(result.end() - statement.size(), result.end() - rest.size(), ' ');
    }
  }
  return result;
}

/// Names the block as its COMPUTE statement does: COMPUTE AFTER region, AFTER, BEFORE _PAGE_.
void report_failed_block(const Data& line) {
  const std::string target{trimmed(target_of(line))};
  log_message(Msg::break_block_failed,
              std::string{side_of(line)} + (target.empty() ? "" : ' ' + target));
}

}  // namespace

Status add_code(BreakCall call) {
  return add_source_line(call.object, call.self.source, call.at<0>(BreakLine::kAddCode));
}

Status display_code(BreakCall call) {
  return display_source(call.self.source, call.at<0>(BreakLine::kDisplayCode));
}

Status delete_code(BreakCall call) { return delete_source(call.self.source); }

Status filter_code(BreakCall call) {
  const SourceList source = call.self.source;
  if (!source) return Status::ok;
  const std::vector<std::string_view> lines = TRY(source.items());
  std::string block;
  for (const std::string_view line : lines) block += line;
  block = without_line_statements(block);

  std::string_view rest = block;
  int position = 0;
  for (const std::string_view line : lines) {
    const std::string_view filtered = rest.substr(0, line.size());
    rest.remove_prefix(line.size());
    ++position;
    if (filtered == line) continue;
    const std::string text{source_text(filtered)};
    TRY(trimmed(text).empty() ? source.remove_at(position--)
                              : source.replace_at(position, text + '\0'));
  }
  return Status::ok;
}

Status compile(BreakCall call) {
  Data& line = call.self;
  const auto [log, compiler] = call.positional(BreakLine::kCompile);
  const Args options = call.from(2);

  // The compiler makes the line records anew from the LINE statements.
  TRY(receiver(call).delete_lines());
  line.compiled = TRY(compiler.compile(log, line.source, call.object));
  int level = 0;
  if (line.compiled == 0) {
    const bool edited = options.named<Object>(Attr::edited_break) == call.object;
    level = edited ? kEditedBlockFailed : kBlockFailed;
    report_failed_block(line);
    TRY(receiver(call).delete_lines());
  }
  reverse_lines(line.lines);
  return options.answer(Attr::error, std::max(level, options.named<int>(Attr::error)));
}

}  // namespace vyx::classlib::break_line
