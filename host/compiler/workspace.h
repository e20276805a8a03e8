// A compiler workspace as the host sees it: the symbol table, the code and the program made of it.
#pragma once

#include <deque>
#include <forward_list>
#include <map>
#include <memory>
#include <string>

#include "host/compiler/code.h"

namespace vyx::host {

class Program;
class Translator;

class Workspace : public CompilerState {
 public:
  Workspace();
  Workspace(const Workspace&) = delete;
  ~Workspace();

  /// Lets go of all symbols and code.
  void clear();

  Operand* find(std::string_view name, SymbolMask mask = SymbolMask::variables) const;
  Operand* enter(std::string_view name, SymbolMask mask = SymbolMask::variables);

  /// A variable that is on the chain of symbols but cannot be looked up.
  Operand* add_variable(std::string_view name);

  Operand* constant(double number);
  Operand* constant(std::string_view text);
  Operand* temporary(SymbolType type);
  OperandList* list(std::vector<Operand*> elements);
  Array* new_array(std::string_view name);
  Conversion* new_conversion();
  SymbolAttributes* new_attributes();

  /// The variables, constants and temporaries.
  std::deque<Operand>& scalars() { return store_.scalars; }

  /// A copy of a text that lasts as long as the symbols.
  std::string_view keep(std::string_view text);

  /// Records name their place in the source by a number.
  std::uint32_t add_place(std::string_view place);
  std::string_view place(std::uint32_t number) const { return store_.places[number]; }

  /// Logs an error that belongs to no token.
  template <class... T>
  void fail(Msg message, const T&... values) {
    log_message(message, values...);
    error = true;
  }

  std::unique_ptr<Translator> translator;
  std::unique_ptr<Program> program;

 private:
  struct Store {
    std::deque<Operand> scalars;
    std::forward_list<Array> lists;
    std::forward_list<Conversion> conversions;
    std::forward_list<SymbolAttributes> attributes;
    std::forward_list<std::string> texts;
    std::vector<std::string_view> places{{}};
    std::map<std::pair<SymbolMask, std::string>, Operand*> names;
    Operand* last_symbol = nullptr;
    CodeQueue compiled, generated;
  } store_;
};

/// Every workspace that the modules hold was made by `dsainit`.
inline Workspace& workspace_of(CompilerState& state) { return static_cast<Workspace&>(state); }

}  // namespace vyx::host
