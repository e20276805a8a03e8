// Handles of REP2.DATASTEP, which compiles a report's compute blocks and runs them, and of
// REP2.SYMBOLS, which takes snapshots of the blocks' own variables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "hostif/collections.h"
#include "hostif/model/source_list.h"
#include "hostif/services/compiler.h"

namespace vyx {

struct Variable;

/// The values of the blocks' own variables at one moment. It belongs to whoever asked for it.
struct Snapshot;
template <>
inline constexpr bool kIsHostHandle<Snapshot> = true;

/// A variable for `Compiler::new_symbol`.
struct SymbolRequest {
  struct Format {
    std::string_view name;
    int width = -1;
    int decimals = -1;
  };
  static constexpr std::uint8_t kByType = 255;  // numbers to the right, texts to the left

  std::string_view name;
  ValueType type = ValueType::numeric;
  int length = 0;
  std::string_view label;
  Format format;
  std::uint8_t justification = kByType;
  Format informat;
};

/// What a compiler is made from. Only the three lists are needed.
struct CompilerRequest {
  Task* log = nullptr;
  Object stacks;
  const Variable* variables = nullptr;  // the first of the input data set's
  Object columns;
  Object break_lines;
  Object first_owner, second_owner;  // columns or break lines that are in neither list
  Object edited_break;
  Object edited_column;
  bool no_alias = false;
};

class Compiler : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Datastep"};

  /// The items of `new`: the compiler made, then the fields of a request up to the owners; the
  /// rest of the request follows by name.
  static constexpr Arguments<Compiler, Task*, Object, const Variable*, Object, Object, Object,
                             Object>
      kMake{};
  /// Compiles every block of a report. `error_level` becomes 0 when they can all be run.
  static Result<Compiler> make(ClassManager manager, const CompilerRequest& from,
                               int& error_level) {
    return TRY(manager.find_class(kClass))
        .make_args<Compiler>(
            kMake, from.log, from.stacks, from.variables, from.columns, from.break_lines,
            from.first_owner, from.second_owner, named(Attr::edited_break, from.edited_break),
            named(Attr::edited_column, from.edited_column), named(Attr::no_alias, from.no_alias),
            named(Attr::error, out(error_level)));
  }

  /// While set, deleting the object leaves its workspace, and so its symbols, in being.
  VYX_READS(bool, keep_workspace)

  /// Compiles the lines of one block. Answers its number, or 0 when it has errors. `owner` is the
  /// break line that receives its LINE statements.
  static constexpr Arguments<Task*, SourceList> kCompile{};
  Result<std::int16_t> compile(Task* log, SourceList source, Object owner = {}) const {
    return ask_args<std::int16_t>(Method::compile, kCompile, log, source,
                                  named(Attr::block_owner, owner), named(Attr::compiled, answer));
  }
  Status gencode() const { return send(Method::gencode); }
  Status reset_idsymbols() const { return send(Method::reset_idsymbols); }
  Status suppress_endofjob(bool on) const {
    return send(on ? Method::suppress_endofjob : Method::allow_endofjob);
  }

  /// Runs a block. A code above `kLastQuietRunCode` is an error, which has been logged.
  static constexpr Arguments<int> kExecute{};
  Result<RunCode> execute(int block) const {
    return ask_args<RunCode>(Method::execute, kExecute, block, named(Attr::error, answer));
  }
  Status log_errors() const { return send(Method::log_errors); }

  Result<Symbol*> new_symbol(const SymbolRequest& from) const {
    return ask<Symbol*>(
        Method::new_symbol, named(Attr::name, from.name), named(Attr::type, from.type),
        named(Attr::value_length, from.length), named(Attr::label, from.label),
        named(Attr::format_name, from.format.name), named(Attr::format_width, from.format.width),
        named(Attr::format_decimals, from.format.decimals),
        named(Attr::justify, from.justification), named(Attr::informat_name, from.informat.name),
        named(Attr::informat_width, from.informat.width),
        named(Attr::informat_decimals, from.informat.decimals), named(Attr::symbol, answer));
  }

  /// The variable of that name (`region`, `units.sum`, `_BREAK_`), or null. It has a value cell,
  /// to be bound once and used between runs, when the report has blocks and all of them compiled.
  static constexpr Arguments<std::string_view> kGetSymbol{};
  Result<Symbol*> get_symbol(std::string_view name) const {
    return ask_args<Symbol*>(Method::get_symbol, kGetSymbol, name, answer);
  }

  /// A number or a text, by the item's type. The text is the variable's own.
  Result<Item> get_symbol_value(std::string_view name) const {
    Item item = to_item(name);
    TRY(send(Method::get_symbol_value, out(item)));
    return item;
  }

  /// Takes a double, a text, or a break line, of which the name is stored.
  template <class T>
  Status set_symbol_value(std::string_view name, const T& value) const {
    return send(Method::set_symbol_value, name, value);
  }

  /// "name=value", until the next call.
  Result<std::string_view> inspect_symbol(std::string_view name) const {
    return ask<std::string_view>(Method::inspect_symbol, name, answer);
  }

  /// A new list of the names of all symbols.
  Result<Collection<std::string_view>> make_seen_array() const {
    return ask<Collection<std::string_view>>(Method::make_seen_array, answer);
  }

  /// Null when the blocks have no variables of their own. Saving and restoring accept that.
  Result<Snapshot*> new_symbol_buffer(Pool& pool, double start_value = kMissing) const {
    return ask<Snapshot*>(Method::new_symbol_buffer, named(Attr::buffer_pool, &pool),
                          named(Attr::start_value, start_value), named(Attr::buffer, answer));
  }
  Status save_symbols(Snapshot* buffer) const { return send(Method::save_symbols, buffer); }
  Status restore_symbols(Snapshot* buffer) const { return send(Method::restore_symbols, buffer); }
};

/// The items of `Compiler::execute` for one block, made once, so that a block run on every row
/// sends them again as they are and only its run code is read back.
class BlockRun {
 public:
  BlockRun() = default;
  explicit BlockRun(int block) : items_{to_item(block), to_item(RunCode{}, Attr::error)} {}

  /// As `Compiler::execute`.
  Result<RunCode> operator()(Compiler compiler) {
    const Status status = compiler.forward(Method::execute, Args{std::span{items_}});
    if (failed(status)) return status;
    return {status, from_item<RunCode>(items_[1])};
  }

 private:
  std::array<Item, 2> items_{};
};

class Symbols : public Object {
 public:
  using Object::Object;
  static constexpr ClassName kClass{"Rep2", "Symbols"};

  /// The bytes of a snapshot; -1 until it is measured.
  VYX_READS(int, size)

  /// Takes in the variables of the current workspace.
  Status itemize() const { return send(Method::itemize); }
  Status measure() const { return send(Method::measure); }

  Result<Snapshot*> new_save_buffer(double start_value = kMissing) const {
    return ask<Snapshot*>(Method::new_save_buffer, named(Attr::start_value, start_value),
                          named(Attr::buffer, answer));
  }
  /// The buffer of `save` and `restore`.
  static constexpr Arguments<Snapshot*> kSnapshot{};
  Status save(Snapshot* buffer) const { return send_args(Method::save, kSnapshot, buffer); }
};

}  // namespace vyx
