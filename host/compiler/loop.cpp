// The code of DO loops.
#include "host/compiler/loop.h"

namespace vyx::host {

using enum SymbolType;

// The marks exist before any code does, because ranges jump forward to a body that begin_body
// places only after the last of them.
Loop::Loop(Emitter& emitter)
    : emitter_(emitter),
      range_in_use_(emitter.workspace.temporary(numeric)),
      body_(emitter.new_mark()),
      next_round_(emitter.new_mark()),
      end_(emitter.new_mark()) {}

// Writes out the previous range first, while range_ still holds its settings. Code for the new
// limits thus follows that range's exit and runs only when this range is reached.
void Loop::begin_range() {
  if (!resumptions_.empty()) end_range();
  resumptions_.push_back(emitter_.new_mark());
  range_ = {};
}

/// The limits are worked out once: changing their variables in the body changes nothing.
Operand* Loop::copy_of(const Value& value) {
  return emitter_.compute(numeric, Op::assign, emitter_.expect(value, numeric));
}

// Lifts the records off the end of the code, so that test_condition can write them back where the
// test belongs.
void Loop::set_condition(bool is_while, Operand* condition, std::size_t first_record) {
  std::vector<CodeRecord>& code = emitter_.code();
  range_.condition = condition;
  range_.is_while = is_while;
  range_.condition_code.assign(code.begin() + std::min(first_record, code.size()), code.end());
  code.resize(code.size() - range_.condition_code.size());
}

void Loop::test_condition(bool is_while, Mark done) {
  if (!range_.condition || range_.is_while != is_while) return;
  std::ranges::copy(range_.condition_code, std::back_inserter(emitter_.code()));
  // WHILE leaves on a false condition, UNTIL on a true one.
  emitter_.jump_if(!is_while, range_.condition, done);
}

void Loop::end_range() {
  Workspace& workspace = emitter_.workspace;
  const Mark test = emitter_.new_mark(), done = emitter_.new_mark();
  const bool has_index = index_.operand && range_.start.operand;
  const bool counts = has_index && (range_.stop || range_.step);
  Operand* const step = range_.step ? range_.step : workspace.constant(1.0);

  if (counts) emitter_.expect(index_, numeric);
  if (has_index) emitter_.assign(index_, range_.start);
  // Ranges count from 1; end_body compares this number to find the way back.
  emitter_.emit(Op::assign, workspace.constant(resumptions_.size()), {}, range_in_use_);
  emitter_.place_mark(test);
  if (counts) {
    OperandList* control = workspace.list({step});
    if (range_.stop) control->elements.push_back(range_.stop);
    emitter_.emit(Op::jump_if_past, index_.operand, control, done);
  }
  test_condition(true, done);
  emitter_.jump(body_);

  emitter_.place_mark(resumptions_.back());
  // UNTIL is tested before the step is added, so the index keeps the value of the last round.
  test_condition(false, done);
  if (counts) emitter_.emit(Op::add, index_.operand, step, index_.operand);
  // A lone start value, as 3 in "DO i = 1, 3", gets one round and then falls through to the next
  // range.
  if (counts || !has_index) emitter_.jump(test);
  emitter_.place_mark(done);
}

void Loop::begin_body() {
  end_range();
  emitter_.jump(end_);
  emitter_.place_mark(body_);
}

// Needs at least one range. Of three, 1 and 2 are tested for, and anything else resumes the third.
void Loop::end_body() {
  emitter_.place_mark(next_round_);
  for (std::size_t number = 1; number < resumptions_.size(); ++number) {
    const Mark other = emitter_.new_mark();
    emitter_.emit(Op::skip_unless_equal, range_in_use_, emitter_.workspace.constant(number), other);
    emitter_.jump(resumptions_[number - 1]);
    emitter_.place_mark(other);
  }
  emitter_.jump(resumptions_.back());
  emitter_.place_mark(end_);
}

}  // namespace vyx::host
