// What a parser keeps from one action to the next, and the semantic routines that work on it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "classlib/frame/text.h"
#include "hostif/model/parser.h"
#include "hostif/model/statistic_names.h"

namespace vyx::classlib::parser {

/// A statement area that brings its own slots.
struct OwnArea {
  OwnArea() { area.slots = slots.data(); }
  OwnArea(const OwnArea&) = delete;

  StatementArea area;
  std::array<ValueSlot, kStatementValues> slots;
};

/// A parse state apart from the task's, for statements that do not come from the source text.
struct Context {
  ParseState state;
  OwnArea own;
  ParseState* previous = nullptr;

  /// Makes this the current parse state, until `leave`.
  void enter();
  void leave() const { procedure().parse_state = previous; }
};

struct ClassData {
  ClassManager manager;
  Class statistic_names;
};

/// The items of earlier statements in a DEFINE list, by alias, so that a statement finds the one it
/// names without a walk of the list. Those of each alias stand in the order of the list from its
/// end, so that the last is the one nearest its head. The items indexed are the last `count` of
/// the list: those added since are at its head, and are indexed at the next merge.
struct EarlierDefines {
  DefinitionList list;
  int count = 0;
  std::map<std::string, std::vector<Definition>, NameOrder> by_alias;
};

struct ParserData {
  Task* log = nullptr;
  DefinitionList columns;
  BreakLineList break_lines;
  BreakLine break_line;    // of the current statement, or the owner of the block being compiled
  Flag16 owns_break_line;  // it is in no list yet
  StyleTarget style_target;
  Object style_parent;
  Compiler compiler;
  int name_rule = 0;
  Colour colour = Colour::none;
  Flag32 error;
  int spacing = 0;
  DefinitionList defines;  // the items of the current statement stand first
  // Made at the first merge of a DEFINE, deleted with the parser.
  EarlierDefines* earlier_defines = nullptr;
  Flag32 changed;
  BreakLine page_before;
  BreakLine page_after;
  Style call_style;
  Style style;  // the one whose specification is being parsed
  LineRecord* line = nullptr;
  LineElement* element = nullptr;
  Token element_token;  // the name of the current element's variable, or else its first token
  Placement placement = Placement::right;  // of the next bracket
  MemberName first_name;
  Flag16 in_stack;  // from a comma until the bracket that closes its stack
  Flag16 line_outside_break_logged;
  StatisticNames statistic_names;
  SemanticRoutine* semantic_routine = nullptr;
  CompoundRoutine* compound_routine = nullptr;
  ParseTableBlock* statement_handle = nullptr;
  Context* context = nullptr;
  OwnArea* temporary_area = nullptr;
  double restricted_output = 0;
  double no_suppression = 0;
};

/// One call of a semantic routine.
struct Step {
  ParserData& parser;
  ParseState& state;
  ParseTableBlock& block;
  const Token& token;
  Action action;

  template <class T = int>
  T argument() const {
    return action.argument<T>();
  }

  ClassManager manager() const { return static_cast<ClassData*>(state.parser_class_data)->manager; }
  TokenStream* stream() const { return block.anchor ? block.anchor : xtanch(); }
  const DataSet* data_set() const { return state.procedure_area->data_set(); }
  ValueSlot& value(StatementValue slot) const { return (*state.current_area)[slot]; }
  int integer() const { return to_int(token.number); }
  std::string keyword() const { return xtoknam(token, NameCase::upper); }

  /// What the host's routines have made of a range or a list of variables; empty for a plain name.
  std::span<const std::int32_t> variables() const {
    return value(StatementValue::variables).list<const std::int32_t>();
  }

  template <class... T>
  void log(Msg message, const T&... values) const {
    xpmrlog(parser.log, message, inserts(values...));
  }

  /// Logs an error at the token and fails the statement. The answer passes through TRY, and is not
  /// logged again.
  template <class... T>
  Status refuse(Msg message, const T&... values) const {
    return refuse_at(token, message, values...);
  }
  template <class... T>
  Status refuse_at(const Token& at, Msg message, const T&... values) const {
    log_error_at(at, message, values...);
    return fail();
  }
  Status fail() const {
    state.error = true;
    parser.error = true;
    return Status::already_reported;
  }

  /// The token as a name, which is refused unless it has from 1 to 32 characters.
  Result<std::string> name() const;

  /// LEFT, RIGHT or CENTER.
  Justify justification() const {
    return token.is("LEFT") ? Justify::left : token.is("RIGHT") ? Justify::right : Justify::center;
  }
};

/// The parser's semantic routine, and the routine that enters the dotted names of compute blocks.
Status semantics(ParseTableBlock& block, const Token& token, Action action);
Status compnd(const Token& token);

/// The parse driver: parses one statement, with the host's routines where the block has none.
Status xsparse(ParseTableBlock& block);
void xsctok(ParseTableBlock& block, TokenRoutine* routine);
void xscsem(ParseTableBlock& block, SemanticRoutine* routine);
inline void xsctrak(ParseTableBlock& block, TokenStream* anchor) { block.anchor = anchor; }

/// Deletes what a statement that failed has left half made.
void abandon_statement(ParserData& parser);

// names.cpp
Status zscreen(const Step& step);

// column_statement.cpp
Status begin_column(const Step& step);
Status bracket(const Step& step);
Status comma(const Step& step);
Status column_item(const Step& step);
Status alias(const Step& step);
Status group_header(const Step& step);
/// The names of the item just parsed: its variables', or else the one that was written.
Result<std::vector<std::string>> take_item_names(const Step& step);

// define_statement.cpp
Status item_name(const Step& step);
Status merge_definitions(const Step& step);
Status usage(const Step& step);
Status define_option(const Step& step);
Status define_header(const Step& step);
Status character(const Step& step);
Status complen(const Step& step);
/// The definitions that the current statement is about.
Result<std::vector<Definition>> statement_items(const Step& step);

// break_statement.cpp
Status location(const Step& step);
Status report_level(const Step& step);
Status break_line(const Step& step);
Status page_line(const Step& step);
Status break_option(const Step& step);
Status break_text(const Step& step);

// compute_statement.cpp
Status compute_block(const Step& step);
Status skip_compute_block(const Step& step);

// line_statement.cpp
Status begin_line(const Step& step);
Status line_element(const Step& step);
Status line_format(const Step& step);
Status line_suffix(const Step& step);
Status line_position(const Step& step);
Status end_line(const Step& step);

// styles.cpp
Status begin_style(const Step& step);
Status style_name(const Step& step);
Status style_element(const Step& step);
Status style_attributes(const Step& step);
Status skip_style_attributes(const Step& step);
Status style_end(const Step& step);

}  // namespace vyx::classlib::parser
