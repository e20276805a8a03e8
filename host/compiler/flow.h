// The flow of a block. THEN, ELSE, WHEN and OTHERWISE are statements of their own to the grammar,
// so the nesting is kept here, as a stack of what is still open.
#pragma once

#include <optional>

#include "host/compiler/loop.h"

namespace vyx::host {

class Flow {
 public:
  explicit Flow(Emitter& emitter) : emitter_(emitter), workspace_(emitter.workspace) {}

  void begin_block();
  void end_block();

  /// Ends each IF that an ELSE could still have followed. Every statement but ELSE begins so.
  void settle();
  void end_statement(bool has_failed);

  /// Whether the current statement might not be run exactly once.
  bool is_conditional() const;

  void subsetting_if(Operand* condition);
  void then(Operand* condition);
  void else_();

  void begin_select();
  void set_selector(const Value& value);
  void begin_when();
  void add_when_value(const Value& value);
  void end_when();
  void otherwise();

  void begin_do();

  /// The loop of the current DO statement, which becomes a loop by asking.
  Loop& loop();
  void begin_range();
  void end_do_statement();
  void end_group();

  void leave();
  void continue_();
  void label(std::string_view name);
  void go_to(std::string_view name);

 private:
  enum class Kind { then, after_then, else_, when, otherwise, select, group };

  struct Frame {
    Kind kind;
    std::uint32_t place;
    Mark end;  // where the flow goes on when the frame is passed over or done
    Value selector{};
    bool has_otherwise = false;
    std::optional<Loop> loop;
  };

  struct GoTo {
    Symbol* label;
    Mark mark;
    std::uint32_t place;
  };

  Frame& open(Kind kind);
  void close();
  bool top_is(Kind kind) const { return !frames_.empty() && frames_.back().kind == kind; }
  bool awaits_statement() const;
  void drop_empty_branches();
  void complete_statement();
  Frame* open_select();
  Loop* innermost_loop();
  void misplaced(Msg message);
  void resolve(const GoTo& jump);

  Emitter& emitter_;
  Workspace& workspace_;
  std::vector<Frame> frames_;
  std::vector<GoTo> jumps_;
  std::size_t first_record_ = 0;
  Mark when_body_ = 0;
  bool statement_continues_ = false;
  bool block_has_failed_ = false;
};

}  // namespace vyx::host
