// The ARRAY and LENGTH statements.
#pragma once

#include "host/compiler/names.h"

namespace vyx::host {

/// The variable that an array without bounds has as its subscript, unless it names another.
inline constexpr std::string_view kDefaultIndex = "_I_";

class Declarations {
 public:
  Declarations(Emitter& emitter, Names& names)
      : emitter_(emitter), workspace_(emitter.workspace), names_(names) {}

  // "$ 8" or "8", for the variables that come before or after it.

  void set_type(SymbolType type);
  void set_length(SymbolType type, const Token& token);
  void apply_length(const std::vector<Value>& variables);

  // ARRAY.

  void begin_array(const Token& name);
  void add_bound(const Token& token) { numbers_.push_back(token); }

  /// The last bound was an upper one alone.
  void start_at_one();
  void set_index(const Value& variable) {
    array_->index = emitter_.expect(variable, SymbolType::numeric);
  }

  enum class Elements { listed, temporary, numbered };
  void set_elements(Elements kind, std::vector<Value> listed);
  void set_initial_values(const std::vector<Value>& values);

 private:
  double take_bounds();
  std::vector<Value> make_elements(Elements kind, std::size_t count);

  Emitter& emitter_;
  Workspace& workspace_;
  Names& names_;
  SymbolType type_ = SymbolType::unknown;
  int length_ = 0;
  Token name_;
  Array* array_ = workspace_.new_array({});
  std::vector<Token> numbers_;  // lower and upper bounds in turn
};

}  // namespace vyx::host
