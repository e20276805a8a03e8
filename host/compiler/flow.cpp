// IF, SELECT, DO groups and the jumps out of them.
#include "host/compiler/flow.h"

#include <ranges>

namespace vyx::host {

// Translates nested statements into marks and jumps, with a stack of frames for whatever is still
// open. Each statement reaches end_statement, which decides whether it completes the branches
// around it or, after a header such as THEN, is still to be continued. An IF whose THEN branch is
// done stays open as after_then until settle closes it or an ELSE takes it over. Jumps to labels
// are collected and resolved in end_block, once all labels of the block have been emitted.
void Flow::begin_block() {
  frames_.clear();
  jumps_.clear();
  first_record_ = emitter_.code().size();
  block_has_failed_ = false;
  workspace_.open_do_groups = workspace_.open_select_groups = 0;
}

void Flow::end_block() {
  settle();
  drop_empty_branches();
  for (const GoTo& jump : std::exchange(jumps_, {})) resolve(jump);
}

/// A label counts only within its block, so that two blocks may use the same one.
void Flow::resolve(const GoTo& jump) {
  std::vector<CodeRecord>& code = emitter_.code();
  const auto is_target = [&](const CodeRecord& record) {
    return op_of(record) == Op::label && record.first.symbol == jump.label;
  };
  // Searches anew for each jump, because the insertion below moves the records. The start is kept
  // as an index for the same reason.
  const auto target = std::find_if(code.begin() + first_record_, code.end(), is_target);
  if (target == code.end()) {
    workspace_.fail(Msg::label_not_found, jump.label->name, workspace_.place(jump.place));
  } else if (std::any_of(target + 1, code.end(), is_target)) {
    workspace_.fail(Msg::label_repeated, jump.label->name);
  } else {
    // The mark goes right before the label, so several jumps to one label each get their own mark
    // there.
    code.insert(target, {.operation = Operation::mark, .first = jump.mark});
  }
}

Flow::Frame& Flow::open(Kind kind) {
  // What opens a frame is not a complete statement, so end_statement must not count it as the body
  // of the branch around it.
  statement_continues_ = true;
  workspace_.open_do_groups += kind == Kind::group;
  workspace_.open_select_groups += kind == Kind::select;
  // The reference holds only until the next frame is opened, which may move the others.
  return frames_.emplace_back(Frame{kind, emitter_.place(), emitter_.new_mark()});
}

void Flow::close() {
  Frame& frame = frames_.back();
  workspace_.open_do_groups -= frame.kind == Kind::group;
  workspace_.open_select_groups -= frame.kind == Kind::select;
  // The loop has to finish its body first, so that the end mark of the frame lies behind all its
  // records.
  if (frame.loop) frame.loop->end_body();
  emitter_.place_mark(frame.end);
  frames_.pop_back();
}

/// After an error the nesting may not be what was meant, and complaints about it would mislead.
void Flow::misplaced(Msg message) {
  if (!block_has_failed_)
    emitter_.fail(emitter_.first_token(), message, emitter_.first_token().text);
}

void Flow::settle() {
  // Closing one IF may complete the statement of another. In IF a THEN IF b THEN x, closing the
  // inner IF turns the outer one into after_then, and the next round closes that as well.
  while (top_is(Kind::after_then)) {
    close();
    complete_statement();
  }
}

void Flow::end_statement(bool has_failed) {
  block_has_failed_ |= has_failed;
  if (std::exchange(statement_continues_, false)) return;
  settle();
  complete_statement();
}

void Flow::complete_statement() {
  while (top_is(Kind::else_)) close();
  if (top_is(Kind::then)) {
    frames_.back().kind = Kind::after_then;
  } else if (top_is(Kind::when) || top_is(Kind::otherwise)) {
    // The frame below a WHEN or OTHERWISE is its SELECT, since open_select() lets them open
    // nowhere else. The jump leaves the SELECT after the body, and close() then places the mark at
    // which the next WHEN goes on.
    emitter_.jump(frames_.end()[-2].end);
    close();
  } else if (top_is(Kind::select) && !std::exchange(block_has_failed_, true)) {
    workspace_.fail(Msg::statement_in_select, workspace_.place(emitter_.place()));
  }
}

bool Flow::awaits_statement() const {
  return top_is(Kind::then) || top_is(Kind::else_) || top_is(Kind::when) || top_is(Kind::otherwise);
}

void Flow::drop_empty_branches() {
  for (; awaits_statement(); close()) {
    // Only the first problem in the block is reported, but the remaining branches are closed all
    // the same.
    if (std::exchange(block_has_failed_, true)) continue;
    workspace_.fail(Msg::branch_without_statement, workspace_.place(frames_.back().place));
  }
}

bool Flow::is_conditional() const {
  return std::ranges::any_of(
      frames_, [](const Frame& frame) { return frame.kind != Kind::group || frame.loop; });
}

void Flow::subsetting_if(Operand* condition) {
  const Mark go_on = emitter_.new_mark();
  emitter_.jump_if(true, condition, go_on);
  // A false condition ends this run of the program, and a true one jumps over the return.
  emitter_.emit(Op::return_);
  emitter_.place_mark(go_on);
}

void Flow::then(Operand* condition) { emitter_.jump_if(false, condition, open(Kind::then).end); }

void Flow::else_() {
  const Mark end = emitter_.new_mark();
  if (top_is(Kind::after_then)) {
    // The jump has to precede close(): it takes the THEN branch past the ELSE body, while close()
    // places the mark where a false condition arrives, at the start of that body.
    emitter_.jump(end);
    close();
  } else {
    misplaced(Msg::else_without_if);
  }
  open(Kind::else_).end = end;
}

void Flow::begin_select() { open(Kind::select); }

void Flow::set_selector(const Value& value) {
  if (top_is(Kind::select)) frames_.back().selector = value;
}

Flow::Frame* Flow::open_select() {
  if (top_is(Kind::select) && !frames_.back().has_otherwise) return &frames_.back();
  misplaced(Msg::when_outside_select);
  return nullptr;
}

void Flow::begin_when() { when_body_ = emitter_.new_mark(); }

void Flow::add_when_value(const Value& value) {
  const Frame* select = open_select();
  if (!select) return;
  Operand* applies = value.operand;
  // With a selector the value is compared with it; without one the value is itself the condition.
  if (Operand* selector = select->selector.operand) {
    emitter_.match(select->selector, value);
    applies = emitter_.compute(SymbolType::numeric, Op::compare, selector, value.operand, kEqual);
  } else {
    emitter_.expect(value, SymbolType::numeric);
  }
  emitter_.jump_if(true, applies, when_body_);
}

void Flow::end_when() {
  if (!open_select()) return;
  // Reached when none of the values applied, so it goes on to the next WHEN. The values that did
  // apply jump to when_body_, placed right behind it.
  emitter_.jump(open(Kind::when).end);
  emitter_.place_mark(when_body_);
}

void Flow::otherwise() {
  Frame* select = open_select();
  if (!select) return;
  // Has to be set before open(), which may move the frames and leave the pointer dangling.
  select->has_otherwise = true;
  open(Kind::otherwise);
}

void Flow::begin_do() { open(Kind::group); }

void Flow::begin_range() {
  if (!top_is(Kind::group)) begin_do();
  std::optional<Loop>& current = frames_.back().loop;
  // Further ranges of the same DO statement join the loop that the first one created.
  if (!current) current.emplace(emitter_);
  current->begin_range();
}

Loop& Flow::loop() {
  if (frames_.empty() || !frames_.back().loop) begin_range();
  return *frames_.back().loop;
}

void Flow::end_do_statement() {
  if (top_is(Kind::group) && frames_.back().loop) loop().begin_body();
}

void Flow::end_group() {
  // Relies on settle() having closed finished IFs at the start of the statement, so that what
  // remains on top is the group or SELECT to end.
  drop_empty_branches();
  if (frames_.empty()) return misplaced(Msg::end_without_group);
  close();
}

Loop* Flow::innermost_loop() {
  for (Frame& frame : frames_ | std::views::reverse) {
    if (frame.loop) return &*frame.loop;
  }
  return nullptr;
}

/// Outside every loop, LEAVE leaves the SELECT group.
void Flow::leave() {
  if (const Loop* left = innermost_loop()) return emitter_.jump(left->end());
  for (const Frame& frame : frames_ | std::views::reverse) {
    if (frame.kind == Kind::select) return emitter_.jump(frame.end);
  }
  misplaced(Msg::outside_loop);
}

void Flow::continue_() {
  if (const Loop* continued = innermost_loop()) return emitter_.jump(continued->next_round());
  misplaced(Msg::outside_loop);
}

void Flow::label(std::string_view name) {
  Operand* symbol = workspace_.enter(name, SymbolMask::labels);
  symbol->type = SymbolType::label;
  emitter_.emit(Op::label, symbol);
  // A label does not use up a branch: after THEN, the statement behind the label is still the
  // body.
  statement_continues_ = true;
}

void Flow::go_to(std::string_view name) {
  // The label may come later in the block, so the jump goes to a fresh mark that end_block places.
  jumps_.push_back(
      {workspace_.enter(name, SymbolMask::labels), emitter_.new_mark(), emitter_.place()});
  emitter_.jump(jumps_.back().mark);
}

}  // namespace vyx::host
