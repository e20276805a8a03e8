// The handle of REP2.PARSER, which builds the report model from statements.
#pragma once

#include <string_view>

#include "hostif/model/break_line.h"
#include "hostif/model/break_line_list.h"
#include "hostif/model/compiler.h"
#include "hostif/model/definition_list.h"
#include "hostif/model/style.h"
#include "hostif/services/parsing.h"

namespace vyx {

/// The name rule under which aliases are tested for the need of a name literal.
inline constexpr int kAnyNameRule = 4;
/// The name rule of plain names only.
inline constexpr int kPlainNameRule = 0;

/// Whatever receives the styles of the statements.
class StyleTarget : public Object {
 public:
  using Object::Object;

  /// A style of the procedure statement. It stays the sender's.
  /// The style and the element it is written for, of both `apply_style` and `applied_style`.
  static constexpr Arguments<Style, StyleElement> kApplyStyle{};
  Status apply_style(Style style, StyleElement element) const {
    return send_args(Method::apply_style, kApplyStyle, style, element);
  }

  /// A style of any other statement. The answer is a new style, which is the sender's too.
  Result<Style> applied_style(Style style, StyleElement element) const {
    return ask_args<Style>(Method::apply_style, kApplyStyle, style, element,
                           named(Attr::applied_style, answer));
  }
};

/// What goes into `parse_statements` and what comes out. One record serves a whole source text.
struct ParsedReport {
  DefinitionList columns;  // receives the items of COLUMN
  BreakLineList break_lines;
  StyleTarget style_target;  // without one, each element keeps a copy of the style as written
  Object style_parent;
  Colour colour = Colour::none;
  int name_rule = kAnyNameRule;
  int spacing = 2;  // SPACING= changes it

  // The parser makes these objects, and the caller deletes them.
  DefinitionList defines;  // the items of DEFINE and COMPUTE; null when there are none
  BreakLine page_before;
  BreakLine page_after;

  StatementArea* procedure_area = nullptr;
  bool changed = false;
  bool error = false;  // a semantic routine's; a syntax error shows in the status only
};

class Parser : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Parser"};

  /// A parser for the LINE statements of one compute block. Until it is deleted its compile context
  /// is the current parse state. The owner is null for the block of a column.
  static constexpr Arguments<Task*, Compiler> kNewCompileParser{};
  static Result<Parser> new_compile_parser(Class parsers, Task* log, Compiler compiler,
                                           BreakLine owner, ParseState*& context) {
    return parsers.ask_args<Parser>(Method::new_compile_parser, kNewCompileParser, log, compiler,
                                    named(Attr::block_owner, owner),
                                    named(Attr::compile_context, out(context)),
                                    named(Attr::result, answer));
  }

  // Of a compile parser.
  VYX_READS(ParseTableBlock*, statement_handle)
  VYX_READS(SemanticRoutine*, semantic_routine)
  VYX_READS(CompoundRoutine*, compound_routine)

  /// Parses the current statement of the task's stream. After an error, which has been logged, the
  /// answer is `statement_error`, and the next statement can be parsed all the same.
  Status parse_statements(ParsedReport& report, Task* log = current_task()) const {
    return send(Method::parse_statements, named(Attr::log, log),
                named(Attr::columns, report.columns), named(Attr::break_lines, report.break_lines),
                named(Attr::style_target, report.style_target),
                named(Attr::style_parent, report.style_parent), named(Attr::colour, report.colour),
                named(Attr::name_rule, report.name_rule),
                named(Attr::new_spacing, out(report.spacing)),
                named(Attr::defines, out(report.defines)),
                named(Attr::page_before, out(report.page_before)),
                named(Attr::page_after, out(report.page_after)),
                named(Attr::procedure_area, out(report.procedure_area)),
                named(Attr::changed, out(report.changed)), named(Attr::error, out(report.error)));
  }

  /// Parses a text such as "STYLE={color=red}". The style is the caller's to delete.
  static constexpr Arguments<std::string_view> kParseStyle{};
  Result<Style> parse_style(std::string_view text, StyleTarget target, bool& error) const {
    return ask_args<Style>(Method::parse_style, kParseStyle, text,
                           named(Attr::style_target, target), named(Attr::style, answer),
                           named(Attr::error, out(error)));
  }
};

}  // namespace vyx
