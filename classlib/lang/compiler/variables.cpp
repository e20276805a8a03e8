// The variables of the compute blocks: entering, finding, reading, writing and showing them.
#include <cstdio>
#include <limits>

#include "classlib/frame/text.h"
#include "classlib/lang/compiler/compiler.h"
#include "hostif/display_text.h"
#include "hostif/model/break_line.h"

namespace vyx::classlib::compiler {
namespace {

constexpr std::string_view kNone = "<none>";
constexpr std::size_t kShownLength = 32;

Result<Symbol*> find_variable(CompilerCall call) {
  return call.object.as<Compiler>().get_symbol(call.undeclared_at<std::string_view>(0));
}

/// Answers whether the items name a format.
Result<bool> take_format(Args items, Attr name, Attr width, Attr decimals, SymbolFormat& format) {
  const auto text = items.named<std::string_view>(name);
  if (text.empty()) return false;
  if (trimmed(text).size() > kNameLength) {
    log_message(Msg::format_name_too_long, text);
    return Status::text_too_long;
  }
  format = {text, items.named<std::int16_t>(width, -1), items.named<std::int16_t>(decimals, -1)};
  return true;
}

Status set_ds_metadata(CompilerState& workspace, Symbol& symbol, Args items) {
  if (!symbol.attributes) dsscatt(workspace, symbol);
  SymbolAttributes& attributes = *symbol.attributes;
  if (const auto label = items.named<std::string_view>(Attr::label); !label.empty()) {
    attributes.label = dsstxt(workspace, label);
    symbol.flags |= kHasLabel;
  }
  if (TRY(take_format(items, Attr::format_name, Attr::format_width, Attr::format_decimals,
                      attributes.format))) {
    const auto justification = items.named(Attr::justify, SymbolRequest::kByType);
    const bool by_type = justification == SymbolRequest::kByType;
    attributes.justification = by_type ? symbol.is_numeric() : justification;
    symbol.flags |= kHasFormat;
  }
  if (TRY(take_format(items, Attr::informat_name, Attr::informat_width, Attr::informat_decimals,
                      attributes.informat))) {
    symbol.flags |= kHasInformat;
  }
  return Status::ok;
}

Result<std::string_view> break_name(BreakLine line) {
  if (TRY(line.id_number()) == kReportLevel) return std::string_view{"_RBREAK_"};
  return line.name();
}

void store_text(Symbol& symbol, std::string_view text) {
  if (symbol.is_character()) vzmp(cut_to_bytes(text, symbol.length), symbol.text_area());
}

std::string shortened(std::string_view text) {
  constexpr std::string_view kMore = "...";
  if (text.size() <= kShownLength) return std::string{text};
  return std::string{cut_to_bytes(text, kShownLength - kMore.size())}.append(kMore);
}

std::string shown_number(double value) {
  if (value == std::numeric_limits<double>::lowest()) return std::string{kNone};
  if (is_missing(value)) return ".";
  char text[kShownLength];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string shown_value(const Symbol& symbol) {
  if (!symbol.value) return std::string{kNone};
  if (symbol.is_numeric()) return shown_number(symbol.number());
  const std::string_view text = symbol.text();
  const std::string inner =
      !text.empty() && vzabl(' ', text) ? std::string{kNone} : shortened(text);
  return std::string{'"'}.append(trimmed(inner)) + '"';
}

}  // namespace

Status new_symbol(CompilerCall call) {
  const auto name = call.named<std::string_view>(Attr::name);
  if (call.self.generated) {
    return call.answer(Attr::symbol, TRY(call.object.as<Compiler>().get_symbol(name)));
  }

  CompilerState& workspace = *call.self.workspace;
  const auto class_word = call.named(Attr::symbol_class, kReportClass);
  const bool is_variable = class_word & static_cast<std::uint32_t>(SymbolMask::variables);
  Symbol& symbol = *dssent(workspace, name,
                           is_variable ? SymbolMask::variables : SymbolMask::others, Lookup::enter);
  symbol.type = symbol_type_of(call.named(Attr::type, ValueType::numeric));
  symbol.class_word = class_word;
  symbol.length =
      symbol.is_numeric() ? sizeof(double) : std::max(call.named<int>(Attr::value_length), 0);
  symbol.flags |= call.named(Attr::symbol_flags, kReportFlags);
  if (is_variable) TRY(set_ds_metadata(workspace, symbol, call));
  return call.answer(Attr::symbol, &symbol);
}

Status get_symbol(CompilerCall call) {
  const auto mask = call.from(2).named(Attr::lookup_mask, SymbolMask::variables);
  return call.answer(
      1, dssent(*call.self.workspace, call.at<0>(Compiler::kGetSymbol), mask, Lookup::find));
}

Status get_symbol_value(CompilerCall call) {
  const Symbol* symbol = TRY(find_variable(call));
  if (!symbol || !symbol->value) return Status::not_found;
  return symbol->is_numeric() ? call.answer(0, symbol->number()) : call.answer(0, symbol->text());
}

Status set_symbol_value(CompilerCall call) {
  Symbol* symbol = call.self.block_count > 0 ? *find_variable(call) : nullptr;
  if (!symbol || !symbol->value) return Status::ok;
  const Type given = call.undeclared_at<Item>(1).type;
  if (given == Type::real && symbol->is_numeric()) {
    symbol->number() = call.undeclared_at<double>(1);
  } else if (given == Type::text) {
    store_text(*symbol, call.undeclared_at<std::string_view>(1));
  } else if (given == Type::object && call.undeclared_at<Object>(1)) {
    if (const auto name = break_name(call.undeclared_at<BreakLine>(1)); !failed(name))
      store_text(*symbol, *name);
  }
  return Status::ok;
}

Status inspect_symbol(CompilerCall call) {
  const Symbol* symbol = TRY(find_variable(call));
  const std::string shown = symbol ? shortened(symbol->name) + '=' + shown_value(*symbol) : "";
  call.self.display = std::string_view{shown};
  return call.answer(1, trimmed(call.self.display.whole()));
}

Status make_seen_array(CompilerCall call) {
  Owned names{TRY(call.object.manager().make<Collection<std::string_view>>())};
  for (const Symbol* symbol = call.self.workspace->symbols; symbol; symbol = symbol->next) {
    TRY(names.add(symbol->name));
  }
  return call.answer(0, names.release());
}

Status save_symbols(CompilerCall call) {
  const Method method = call.selector == Method::new_symbol_buffer ? Method::new_save_buffer
                        : call.selector == Method::save_symbols    ? Method::save
                                                                   : Method::restore;
  return call.self.symbols.forward(method, call);
}

}  // namespace vyx::classlib::compiler
