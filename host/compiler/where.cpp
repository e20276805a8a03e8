// WHERE: an expression on the variables of a data set, compiled as a subsetting IF in a workspace
// and a token stream of its own.
#include <list>

#include "generated/compute_grammar.h"
#include "host/compiler/program.h"
#include "host/compiler/resolver.h"
#include "host/compiler/translator.h"
#include "host/data/data_set.h"
#include "host/data/named_in_text.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/parse/token_stream.h"
#include "hostif/services/command_line.h"
#include "hostif/services/data_sets.h"

namespace vyx::host {
namespace {

// One compiled expression. compile() must have succeeded before the other public methods, which
// use program_ without a test. The members hold pointers into workspace_, so a filter must stay
// where it was built.
class Filter {
 public:
  Status compile(const DataSet* data_set, std::string_view expression) {
    TRY(enter_variables(data_set, expression));
    if (!translate(expression)) return Status::bad_where;
    // Translation fills the compile queue, but resolve() works on the generation queue.
    std::swap(*workspace_.compile_queue, *workspace_.generation_queue);
    resolve(workspace_);
    // resolve() returns nothing; its faults show in this flag.
    if (workspace_.error) return Status::bad_where;
    program_.emplace(workspace_);
    // Variables were entered for merely occurring in the text. Those not marked as seen are
    // dropped, so that passes() does not fetch them for each observation.
    std::erase_if(inputs_, [](const Input& input) { return !(input.variable->flags & kSeen); });
    return Status::ok;
  }

  bool passes(Observation observation) {
    for (const auto& [variable, values] : inputs_) {
      if (variable->is_numeric()) {
        variable->number() = values.number(observation);
      } else {
        fill_field(variable->text_area(), values.text(observation));
      }
    }
    // The record that sets 1 is reached only if the condition holds. Without this reset, the 1 of
    // an earlier observation would let a failing one through.
    passed_->cell.number = 0;
    program_->execute();
    if (workspace_.executor.has_conditions) workspace_.executor.report_conditions();
    return is_true(passed_->cell.number);
  }

  void log_repeated_conditions() const { program_->log_repeated_conditions(); }

 private:
  struct Input {
    Operand* variable;
    VariableValues values;
  };

  /// The variables that the expression cannot name are left out, and so need not be read.
  Status enter_variables(const DataSet* data_set, std::string_view expression) {
    const int count = xoinfo(data_set).variables;
    const NamedInText named{expression};
    // Variables are numbered from 1, so the last is count itself.
    for (int number = 1; number <= count; ++number) {
      if (!named.names(data_set->table->column(number).variable().name())) continue;
      const Variable& described = *TRY(xvname(data_set, number));
      Operand* variable = workspace_.enter(described.name());
      variable->type = symbol_type_of(described.type());
      variable->length = described.length;
      variable->class_word = kReportClass;
      // The value comes from the data set and no statement assigns it, so the variable is marked
      // as defined here.
      variable->flags = kDefined;
      inputs_.push_back({variable, xvvalue(data_set, number)});
    }
    return Status::ok;
  }

  // With the implied word, "x > 1" is read as "IF x > 1", and the end of the text serves as the
  // semicolon.
  bool translate(std::string_view expression) {
    TokenStream stream;
    stream.begin_run();
    stream.push_line(expression);
    stream.imply_word("IF");
    // Must precede the translator, whose constructor copies the anchor into the block.
    workspace_.anchor = &stream;

    // A copy, because the translator writes its context and routines into the block and the shared
    // tables must stay as they are.
    ParseTableBlock block = compute_grammar::pc;
    Translator translator{workspace_, block};
    translator.names().close();
    translator.end_with_input();
    if (!translator.compile_statement()) return false;
    // In "x > 1; y > 2" the semicolon ends the statement early, and the rest is refused here
    // instead of being ignored.
    if (!stream.current().at_end()) {
      log_error_at(stream.current(), Msg::not_one_expression);
      return false;
    }
    // Placed after the subsetting IF, which ends the run when it is false, so passed_ becomes 1
    // just for observations that hold.
    workspace_.compile_queue->records.push_back({.operation = static_cast<Operation>(Op::assign),
                                                 .first = workspace_.constant(1.0),
                                                 .third = passed_});
    return true;
  }

  Workspace workspace_;
  // Initialised from workspace_, which must therefore stay declared before it.
  Operand* passed_ = workspace_.temporary(SymbolType::numeric);
  std::vector<Input> inputs_;
  std::optional<Program> program_;
};

/// Shows the observations for which all the expressions hold that are not blank.
Status filter_by(DataSet* data_set, std::initializer_list<std::string_view> expressions) {
  // A list leaves its elements in place as it grows, which a Filter needs.
  std::list<Filter> filters;
  for (const std::string_view expression : expressions) {
    // A faulty expression returns here, before xofiltr() is called, so the filter in force is not
    // touched.
    if (!trimmed(expression).empty()) TRY(filters.emplace_back().compile(data_set, expression));
  }
  if (filters.empty()) return xofiltr(data_set, {});
  // The callback refers to the local list, so it must not be called after this function returns.
  TRY(xofiltr(data_set, [&](Observation observation) {
    // Stops at the first filter that rejects the observation; later ones are not run for it and
    // report no conditions.
    return std::ranges::all_of(filters, [&](Filter& filter) { return filter.passes(observation); });
  }));
  for (const Filter& filter : filters) filter.log_repeated_conditions();
  return Status::ok;
}

Status apply_option(DataSet* data_set, std::string_view expression) {
  TRY(filter_by(data_set, {expression}));
  // Stored after success alone, so a faulty option leaves the former expression, which
  // apply_command() combines with its own.
  data_set->where = expression;
  return Status::ok;
}

Status apply_command(DataSet* data_set) {
  const CommandText& command = xncgtok();
  // CLEAR counts when it is the sole argument; otherwise the text is taken as an expression.
  const bool clears = command.arguments.size() == 1 && command.argument().is("CLEAR");
  // Copied, since command is a reference and the expression is still needed after xncdrcm().
  const std::string expression = clears ? "" : command.rest;
  xncdrcm();
  TRY(xoreopn(data_set, OpenMode::input));
  // The option's expression stays in force beside the command's. The latter is not stored, so a
  // new command replaces the one before, and CLEAR leaves just the option.
  return filter_by(data_set, {data_set->where, expression});
}

}  // namespace

void install_where(Session& host) {
  host.provide(xowhere, apply_option);
  host.provide(xowhcmd, apply_command);
}

}  // namespace vyx::host
