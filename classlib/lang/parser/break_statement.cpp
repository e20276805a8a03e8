// BREAK, RBREAK and the locations of COMPUTE: statements about one place share one break line.
#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

constexpr std::size_t kLongestFontName = 254;

/// The options below `summarize` are the line options.
using Option = BreakOption;

/// Goes on with a break line that is there already, in place of the one just made.
Status continue_with(ParserData& parser, BreakLine earlier) {
  parser.owns_break_line = false;
  return std::exchange(parser.break_line, earlier).destroy();
}

Status suppress(const Step& step, BreakLine line) {
  if (step.parser.no_suppression != 0) return Status::ok;
  if (step.parser.restricted_output != 0) step.log(Msg::suppress_restricted);
  return line.set_suppress(true);
}

Status set_font(const Step& step, BreakLine line) {
  Font font;
  if (step.token.kind == TokenKind::string) {
    const std::string name = xtokstr(step.token);
    if (name.size() > kLongestFontName) return Status::ok;
    font.name = TRY(line.pool().make<char>(name.size() + 1));
    name.copy(font.name, name.size());
    font.has_name = true;
  } else {
    font.number = step.integer();
  }
  TRY(line.set_font(font));
  return line.set_break_flags(TRY(line.break_flags()) | kBreakFontSet);
}

}  // namespace

/// The token is the break variable, or else whatever follows BEFORE or AFTER.
Status location(const Step& step) {
  ParserData& parser = step.parser;
  if (!parser.break_lines) return step.refuse(Msg::statement_out_of_place, "BEFORE or AFTER");
  const std::string name = TRY(step.name());
  Owned line{TRY(step.manager().make<BreakLine>(named(Attr::colour, parser.colour)))};
  TRY(line.set_id_number(kUnusableName));
  TRY(line.set_location(step.argument<Location>()));
  TRY(line.set_name(name));
  parser.break_line = line.release();
  parser.owns_break_line = true;
  return Status::ok;
}

Status report_level(const Step& step) { return step.parser.break_line.set_name("        "); }

Status break_line(const Step& step) {
  using Edge = BreakEdge;
  ParserData& parser = step.parser;
  if (step.argument<Edge>() == Edge::end) {
    parser.break_line = {};
    return Status::ok;
  }
  parser.changed = true;
  const BreakLine earlier = TRY(
      parser.break_lines.search_args(Method::is_a_match, BreakLine::kIsAMatch, parser.break_line));
  if (earlier) return continue_with(parser, earlier);
  TRY(parser.break_lines.add(parser.break_line));
  parser.owns_break_line = false;
  return Status::ok;
}

Status page_line(const Step& step) {
  ParserData& parser = step.parser;
  const Location side = TRY(parser.break_line.location());
  BreakLine& kept = side == Location::before ? parser.page_before : parser.page_after;
  if (kept) TRY(continue_with(parser, kept));
  kept = parser.break_line;
  parser.owns_break_line = false;
  parser.changed = true;
  TRY(kept.set_page_location(side));
  TRY(kept.set_location(Location::page));
  TRY(kept.set_break_flags(TRY(kept.break_flags()) & ~kJustificationGiven));
  return kept.reset_name();
}

Status break_option(const Step& step) {
  const BreakLine line = step.parser.break_line;
  switch (step.argument<Option>()) {
    case Option::summarize: return line.set_summarize(true);
    case Option::suppress: return suppress(step, line);
    case Option::colour: TRY(line.set_color_from_name(step.keyword())); [[fallthrough]];
    case Option::foreground: return line.set_colors(ColourRole::foreground, step.keyword());
    case Option::background: return line.set_colors(ColourRole::background, step.keyword());
    case Option::box: return line.set_box(true);
    case Option::font: return set_font(step, line);
    case Option::justify:  // a page line has no other use for its location
      TRY(line.set_location(static_cast<Location>(step.justification())));
      return line.set_break_flags(TRY(line.break_flags()) | kJustificationGiven);
    case Option::contents:
      TRY(line.set_contents_given(true));
      return line.set_contents(step.value(StatementValue::break_contents).text());
  }
  return line.set_option(step.argument<LineOption>(), true);
}

Status break_text(const Step& step) {
  const BreakLineList lines = step.parser.break_lines;
  return TRY(lines.item_at(TRY(lines.num_items()))).set_text(step.token.text);
}

}  // namespace vyx::classlib::parser
