// The statement compiler: the routines that the parse engine calls for the compute-block grammar.
#pragma once

#include "host/compiler/constants.h"
#include "host/compiler/declarations.h"
#include "host/compiler/expressions.h"
#include "host/compiler/flow.h"
#include "hostif/services/block_arguments.h"

namespace vyx::host {

class Translator {
 public:
  /// Becomes the token routine and the semantic routine of the block.
  Translator(Workspace& workspace, ParseTableBlock& block);
  Translator(const Translator&) = delete;

  /// Compiles the statement at which the workspace's stream stands. False after an error.
  bool compile_statement();

  /// Counts that statement without reading it; see `dscskip`.
  std::string_view skip_statement();

  /// From now on the end of the input ends a statement, as a semicolon does.
  void end_with_input() { ends_with_input_ = true; }

  Flow& flow() { return flow_; }
  Names& names() { return names_; }

 private:
  TokenKind classify(const Token& token) const;
  void act(const Token& token, Action action);

  // One for each routine that has cases; the first argument of the action tells which.
  void set_modes(Action action);
  void take_token(const Token& token, Action action);
  void type_or_length(const Token& token, Action action);
  void variable_list(Action action);
  void constant_list(const Token& token, Action action);
  void format(const Token& token, Action action);
  void format_modifier(Action action);
  void unary(Action action);
  void comparison(Action action);
  void transfer(const Token& token, Action action);
  void condition(Action action);
  void bracket(const Token& token, Action action);
  void open_bracket(BracketKind kind);
  void bracket_argument(const Token& token, BracketArgument argument);
  void do_statement(DoPart part);
  void loop_control(const Token& token, Action action);
  void loop_over(const Token& token);
  void selection(Action action);
  void when_clause(WhenPart part);
  void array(const Token& token, Action action);
  void array_bounds(const Token& token, BoundsPart part);
  void array_elements(ElementsPart kind);
  void refuse_statement();

  ParseTableBlock& block_;
  Emitter emitter_;
  Names names_{emitter_};
  ConstantList constants_{emitter_};
  Expressions expressions_{emitter_, names_};
  Declarations declarations_{emitter_, names_};
  Flow flow_{emitter_};
  std::size_t expression_start_ = 0;  // the first record of the last whole expression
  bool in_constant_list_ = false;
  bool in_declaration_ = false;
  bool ends_with_input_ = false;
};

}  // namespace vyx::host
