// Constants, and the bracketed lists of them that follow IN and that start an array's elements.
#pragma once

#include "host/compiler/emitter.h"

namespace vyx::host {

bool is_numeric_constant(const Token& token);
inline bool is_sign(const Token& token) { return token.text == "-" || token.text == "+"; }

Value constant_of(Workspace& workspace, const Token& token);

/// Spells out a list such as (1 2, -3 5:9 2*(0 1)).
class ConstantList {
 public:
  explicit ConstantList(Emitter& emitter) : emitter_(emitter) {}

  void begin_item(double repeats) { items_.push_back({values_.size(), repeats}); }
  void end_item(const Token& token);

  /// At a sign, reads on to its number.
  void add(const Token& token);

  /// Fills in the whole numbers between the last two values.
  void make_range();

  std::vector<Value> take();

 private:
  struct OpenItem {
    std::size_t start;
    double repeats;
  };

  bool has_room(double more, const Token& token);

  Emitter& emitter_;
  std::vector<Value> values_;
  std::vector<OpenItem> items_;
};

}  // namespace vyx::host
