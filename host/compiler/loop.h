// The control of one DO loop.
#pragma once

#include "host/compiler/emitter.h"

namespace vyx::host {

/// A loop has one range for each value of "DO i = 1, 3, 5 TO 9". The code of all ranges stands
/// before the body; each enters the body by a jump, and the body's end returns to the one in use.
class Loop {
 public:
  explicit Loop(Emitter& emitter);

  void begin_range();
  void set_index(const Value& variable) { index_ = variable; }
  void set_start(const Value& value) { range_.start = value; }
  void set_stop(const Value& value) { range_.stop = copy_of(value); }
  void set_step(const Value& value) { range_.step = copy_of(value); }

  /// Takes over the records from `first_record` on, which work the condition out.
  void set_condition(bool is_while, Operand* condition, std::size_t first_record);

  void begin_body();
  void end_body();

  Mark next_round() const { return next_round_; }
  Mark end() const { return end_; }

 private:
  struct Range {
    Value start{};
    Operand* stop = nullptr;
    Operand* step = nullptr;
    Operand* condition = nullptr;
    bool is_while = false;  // tested before the body; UNTIL is tested after it
    std::vector<CodeRecord> condition_code;
  };

  Operand* copy_of(const Value& value);
  void end_range();
  void test_condition(bool is_while, Mark done);

  Emitter& emitter_;
  Value index_{};
  Range range_;
  std::vector<Mark> resumptions_;  // one for each range
  Operand* range_in_use_;
  Mark body_, next_round_, end_;
};

}  // namespace vyx::host
