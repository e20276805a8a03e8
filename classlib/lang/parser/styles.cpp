// STYLE(elements)=name{attributes}, in whichever statement it stands.
#include <algorithm>

#include "classlib/lang/parser/parser_data.h"

namespace vyx::classlib::parser {
namespace {

using Element = StyleElement;
using Elements = std::vector<Element>;

/// The elements that a style applies to when it names none.
Elements default_elements(StyleOwner owner) {
  // The list serves twice: style_end applies it when no element was written, and may_name takes it
  // as the elements that may be written.
  switch (owner) {
    case StyleOwner::procedure: return {Element::report};
    case StyleOwner::define: return {Element::column, Element::header};
    case StyleOwner::span: return {Element::span};
    case StyleOwner::compute:
    case StyleOwner::page: return {Element::lines};
    case StyleOwner::break_: return {Element::summary, Element::lines};
    case StyleOwner::cdstyle: return {Element::calldef};
  }
  return {};
}

/// The procedure statement may name any element, a page line none, and the others their defaults.
bool may_name(StyleOwner owner, Element element) {
  if (owner == StyleOwner::procedure) return true;
  // A page style is turned down before the lookup, since its default, lines, would otherwise count
  // as allowed.
  return owner != StyleOwner::page && std::ranges::count(default_elements(owner), element) > 0;
}

/// Gives a column or a break line a style in place of the one that it may have.
Status replace_style(Object holder, Attr attribute, Owned<Style> style) {
  // The old style is fetched before set overwrites it, and destroyed only after that. The new one
  // is released once set succeeds, so after a failure Owned still deletes it.
  const Style old = TRY(holder.get<Style>(attribute));
  TRY(holder.set(attribute, style.handle()));
  style.release();
  return old.destroy();
}

// Each item needs a style of its own, because replace_style destroys the one it finds. With three
// items, two get copies and the first gets the original, last, since the copies are made from it.
// The list must not be empty.
Status give_to_items(const Step& step, Attr attribute, Owned<Style> style) {
  const std::vector<Definition> items = TRY(statement_items(step));
  for (const Definition further : std::span{items}.subspan(1)) {
    TRY(replace_style(further, attribute, Owned{TRY(style.dup())}));
  }
  return replace_style(items.front(), attribute, std::move(style));
}

// The written style stays with style_end. A procedure's is applied to the target itself; for other
// owners a new style is made and handed on.
Status apply(const Step& step, Style written, StyleOwner owner, Element element) {
  ParserData& parser = step.parser;
  const StyleTarget target = parser.style_target;
  if (owner == StyleOwner::procedure)
    return target ? target.apply_style(written, element) : Status::ok;

  Owned style{TRY(target ? target.applied_style(written, element) : written.dup())};
  if (!style) return Status::ok;
  switch (element) {
    case Element::column: return give_to_items(step, Attr::column_style, std::move(style));
    case Element::header: return give_to_items(step, Attr::header_style, std::move(style));
    case Element::lines:
      return replace_style(parser.break_line, Attr::lines_style, std::move(style));
    case Element::summary:
      return replace_style(parser.break_line, Attr::summary_style, std::move(style));
    case Element::calldef: return std::exchange(parser.call_style, style.release()).destroy();
    default: return Status::ok;
  }
}

/// A keyword as it was written. One that ends in "$" is read as a name and the sign right after it.
std::string written_keyword(const Step& step) {
  std::string text{step.token.text};
  const Token next = xttkpk(step.stream());
  // A LINES at offset 10 is 5 long, so a sign at 15 joins it and one at 16 does not.
  if (next.text == "$" && next.offset == step.token.offset + text.size()) text += '$';
  return text;
}

}  // namespace

Status begin_style(const Step& step) {
  Style& style = step.parser.style;
  TRY(std::exchange(style, {}).destroy());
  style = TRY(step.manager().make<Style>(named(Attr::style_location, step.argument<StyleOwner>())));
  return Status::ok;
}

Status style_name(const Step& step) {
  if (step.token.text.size() > kNameLength)
    return step.refuse(Msg::bad_name_length, step.token.text);
  return step.parser.style.set_name(step.token.text);
}

Status style_element(const Step& step) {
  const Style style = step.parser.style;
  const auto element = step.argument<Element>();
  // The element is recorded before the check. A refused one is still not applied, because the
  // error flag keeps semantics from calling style_end.
  TRY(style.set_id(element));
  if (may_name(TRY(style.style_location()), element)) return Status::ok;
  step.block.status |= kBadStyleElement;
  return step.refuse(Msg::style_element_not_allowed, written_keyword(step));
}

Status style_attributes(const Step& step) {
  using Opening = StyleOpening;
  const ParserData& parser = step.parser;
  xttknx(step.stream());
  // Set up before the first TRY, so that an early return also moves the stream to a closing
  // bracket or the end of the statement.
  Finally skip{[&] { ignore(skip_style_attributes(step)); }};

  const ClassManager manager = parser.style_target ? parser.style_target.manager() : step.manager();
  Owned settings{TRY(manager.new_instance<StyleSettings>(
      StyleSettings::kClass, named(Attr::parent, parser.style_parent), kAttributesFollow,
      named(Attr::is_override, CountFlag{true})))};
  // Owned lets go of the settings only after this call has succeeded, so a failure here still
  // deletes them.
  TRY(parser.style.set_overrides(settings));
  const auto any = settings.release().read_attributes(
      step.stream(), step.argument<Opening>() == Opening::brace ? "}" : "]");
  // semantics turns already_reported into ok without touching the error flags, so they are set
  // here.
  if (any.status == Status::already_reported) return step.fail();
  return parser.style.set_has_settings(TRY(any));
}

Status skip_style_attributes(const Step& step) {
  Token token = xttkcur(step.stream());
  while (!token.ends_statement() && !token.is("}") && !token.is("]")) token = xttknx(step.stream());
  return Status::ok;
}

Status style_end(const Step& step) {
  // The style leaves the parser at once and is deleted on every return, which is why apply must
  // not hand on the written style itself.
  const Owned style{std::exchange(step.parser.style, {})};
  const StyleOwner owner = TRY(style.style_location());
  // A define style with no element gets column and header here, and the loop then applies it at
  // positions 0 and 1.
  if (TRY(style.element_count()) == 0) {
    for (const Element element : default_elements(owner)) TRY(style.set_id(element));
  }
  for (int position = 0; position < TRY(style.element_count()); ++position) {
    TRY(apply(step, style, owner, TRY(style.get_id(position))));
  }
  return Status::ok;
}

}  // namespace vyx::classlib::parser
