// REP2.PARSER: it runs the statement grammar over statements, LINE statements and style texts.
#include <utility>

#include "classlib/builders.h"
#include "classlib/lang/grammars.h"
#include "classlib/lang/parser/parser_data.h"
#include "hostif/class_builder.h"
#include "hostif/services/kernel.h"
#include "hostif/services/main_module.h"

namespace vyx::classlib {
namespace parser {

void Context::enter() {
  previous = std::exchange(procedure().parse_state, &state);
  state.log = previous ? previous->log : current_task();
  if (previous) std::ranges::copy(previous->modes, state.modes);
  state.procedure_area = state.current_area = &own.area;
}

namespace {

/// Tells the semantic routines which parser they work for.
void attach(const CallBase<ParserData>& call, ParserData& parser) {
  parse_state().parser = &parser;
  parse_state().parser_class_data = call.class_cell();
}

double host_value(HostValue which) {
  const Result<double> value = xyrngef(which);
  if (failed(value)) xprrlog(nullptr, value.status);
  return *value;
}

Status make(ClassCall<ParserData> call) {
  auto made = TRY(call.construct());
  ParserData& parser = call.data_of(made);
  parser.statistic_names =
      TRY(StatisticNames::get_inst(call.class_data<ClassData>().statistic_names));
  parser.restricted_output = host_value(HostValue::restricted_output);
  parser.no_suppression = host_value(HostValue::no_suppression);
  return call.hand_over(made);
}

Status new_compile_parser(ClassCall<ParserData> call) {
  Owned made{TRY(call.class_object.make<Parser>())};
  ParserData& parser = call.data_of(made);
  parser.context = TRY(made.pool().make<Context>());
  parser.context->enter();
  attach(call, parser);

  std::tie(parser.log, parser.compiler) = call.positional(Parser::kNewCompileParser);
  parser.break_line = call.named<BreakLine>(Attr::block_owner);
  parser.semantic_routine = TRY(routine_handle(semantics));
  parser.compound_routine = TRY(routine_handle(compnd));
  TokenRoutine* const tokens = TRY(routine_handle(xttk.entry()));
  SemanticRoutine* const standard = TRY(routine_handle(xsem.entry()));
  parser.statement_handle = xsstmti(*treporg(), tokens, standard);

  TRY(call.answer(Attr::compile_context, &parser.context->state));
  return call.answer(Attr::result, made.release());
}

void take_settings(Call<ParserData> call) {
  const auto take = [&]<class T>(Attr number, T& field) { field = call.named<T>(number, field); };
  ParserData& parser = call.self;
  take(Attr::log, parser.log);
  take(Attr::columns, parser.columns);
  take(Attr::break_lines, parser.break_lines);
  take(Attr::style_target, parser.style_target);
  take(Attr::style_parent, parser.style_parent);
  take(Attr::colour, parser.colour);
  take(Attr::new_spacing, parser.spacing);
  take(Attr::name_rule, parser.name_rule);
}

Status give_results(Call<ParserData> call) {
  const ParserData& parser = call.self;
  TRY(call.answer(Attr::error, parser.error));
  TRY(call.answer(Attr::new_spacing, parser.spacing));
  TRY(call.answer(Attr::defines, parser.defines));
  TRY(call.answer(Attr::changed, parser.changed));
  TRY(call.answer(Attr::page_before, parser.page_before));
  TRY(call.answer(Attr::page_after, parser.page_after));
  return call.answer(Attr::procedure_area, parse_state().procedure_area);
}

Status parse_statements(Call<ParserData> call) {
  take_settings(call);
  ParseState& state = parse_state();
  state.user_routine = call.self.semantic_routine = TRY(routine_handle(semantics));
  attach(call, call.self);

  ParseTableBlock* block = treporg();
  Finally cleanup{[&] { free_parse_block(block); }};
  ignore(xsparse(*block));
  if (state.error) {
    abandon_statement(call.self);
    repmsgd(nullptr);
  }
  TRY(give_results(call));
  return state.error ? Status::statement_error : Status::ok;
}

/// Parses the statements of one line, up to the first that fails, with the parser's routines alone.
Status parse_line(TokenStream* stream, std::string_view line) {
  ParseTableBlock* block = treporg();
  Finally cleanup{[&] { free_parse_block(block); }};
  xsctrak(*block, stream);
  xsstmti(*block, TRY(routine_handle(xttk.entry())), TRY(routine_handle(semantics)));
  xttksp(stream, TokenOption::suppress_end_of_job, true);
  xttksp(stream, TokenOption::pushed_lines_only, true);
  xttpshi(stream);
  xttksss(stream, ScanState::statements);
  xttpsh(stream, line);
  while (xttkst(stream) == StatementStart::plain && xsstmt(*block) == Status::ok) {
  }
  xttpshe(stream);
  xsstmte(*block);
  return Status::ok;
}

Status parse_style(Call<ParserData> call) {
  ParserData& parser = call.self;
  parser.style_target = call.named(Attr::style_target, parser.style_target);
  parser.error = false;

  TokenStream* const stream = xtrakcp(&call.pool());
  if (!stream) return Status::no_token_stream;
  Context context;
  context.enter();
  Finally cleanup{[&] {
    auto* stray_name = context.own.slots.front().record<StoredReportName>();
    control_block().statement_pool->free(stray_name);
    context.leave();
    xtrakdp(stream);
  }};
  attach(call, parser);

  TRY(parse_line(stream, "CDSTYLE " + std::string{call.at<0>(Parser::kParseStyle)} + ';'));
  Owned style{std::exchange(parser.call_style, {})};
  if (context.state.error) {
    parser.error = true;
    abandon_statement(parser);
  } else if (call.find(Attr::style)) {
    TRY(call.answer(Attr::style, style.release()));
  }
  return call.answer(Attr::error, parser.error);
}

Status destroy(Call<ParserData> call) {
  ParserData& parser = call.self;
  if (parser.context) parser.context->leave();
  call.pool().free(parser.context);
  if (parser.statement_handle) xsstmte(*parser.statement_handle);
  free_parse_block(parser.statement_handle);
  ignore(parser.call_style.destroy());
  ignore(parser.statistic_names.destroy());
  delete std::exchange(parser.earlier_defines, nullptr);
  ignore(call.call_parent());
  return Status::ok;
}

constexpr auto kParser = describe<ParserData, ClassData>(
    "PARSER", "BASE.OBJECT",
    class_methods(method<make>(Method::new_),
                  method<new_compile_parser>(Method::new_compile_parser)),
    methods(method<parse_statements>(Method::parse_statements),
            method<parse_style>(Method::parse_style), method<destroy>(Method::delete_)),
    attributes(field(Attr::statement_handle, &ParserData::statement_handle),
               field(Attr::semantic_routine, &ParserData::semantic_routine),
               field(Attr::compound_routine, &ParserData::compound_routine)));

}  // namespace
}  // namespace parser

Status reppars(ClassRequest* request) {
  TRY(build_class(request, parser::kParser));
  auto& data = *static_cast<parser::ClassData*>(*request->class_object->cell);
  data.manager = ClassManager{request->class_object->manager};
  data.statistic_names = TRY(data.manager.find_class(StatisticNames::kClass));
  return Status::ok;
}

}  // namespace vyx::classlib
