// The names in statements: variables, arrays, and the short ways to write a list of variables.
#pragma once

#include "host/compiler/emitter.h"

namespace vyx::host {

class Names {
 public:
  explicit Names(Emitter& emitter) : emitter_(emitter), workspace_(emitter.workspace) {}

  /// From now on a name that is not in the symbol table is an error.
  void close() { closed_ = true; }

  /// Remembers a name until what follows it tells what it is.
  void take(const Token& token) { previous_ = std::exchange(last_, token); }
  const Token& last() const { return last_; }

  /// The variable of a name, which is entered when it is new.
  Value variable(const Token& token);
  Value variable(std::string_view name, const Token& token);

  Array* find_array(const Token& token) const;

  /// An array of that name stands for it from here on. Blocks share their arrays.
  Array* declare_array(const Token& token);

  // One item of a list of variables.

  enum class ListForm {
    single,
    numbered,    // q1-q4
    positional,  // first--last
    prefix,      // q:
    all,
  };
  void begin_item() { set_form(ListForm::single); }

  /// `type` keeps the variables of the other type out.
  void set_form(ListForm form, SymbolType type = SymbolType::unknown);
  std::vector<Value> end_item();

 private:
  std::vector<Value> numbered_range();
  std::vector<Value> known_variables();
  bool is_listed(const Symbol& symbol) const;

  Emitter& emitter_;
  Workspace& workspace_;
  std::map<std::string, Array*> arrays_;
  Token last_, previous_;
  ListForm form_ = ListForm::single;
  SymbolType only_ = SymbolType::unknown;
  bool closed_ = false;
};

inline std::string name_of(const Token& token) { return xtoknam(token, NameCase::as_written); }
inline std::string upper_name_of(const Token& token) { return xtoknam(token, NameCase::upper); }

}  // namespace vyx::host
