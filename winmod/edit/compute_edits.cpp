// Fills the editor from a compute block, and takes the edited block back and has it compiled.
#include "winmod/edit/compute_edits.h"

#include "hostif/services/editor_window.h"
#include "winmod/env/cursor.h"
#include "winmod/env/editor_windows.h"
#include "winmod/env/layout/view.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

/// Columns and break lines take the same methods for their blocks.
template <class Work>
Status with_block_owner(const EditorData& data, Work work) {
  return data.column ? work(data.column) : data.break_line ? work(data.break_line) : Status::ok;
}

Status set_has_compute(const EditorData& data, bool has) {
  return data.break_line ? data.break_line.set_has_compute(has) : Status::ok;
}

/// The next run or refresh compiles the blocks as they then are.
Status release_compiler() { return std::exchange(report_data().compiler, {}).destroy(); }

/// After a block with errors has been taken back, the report must not wait for it any longer.
Status forget_errors() {
  GlobalReportBlock& block = report_block();
  if (block.compute_pending == kKeepEditorOpen) block.compute_pending = repcomp(block.log, {}, {});
  return release_compiler();
}

Status redraw_layout() {
  Window* layout = repwpk(WindowId::layout);
  return layout ? poke(*layout, Command::redraw).status : Status::ok;
}

// Filling.

Status find_block_owner(WindowId id, EditorData& data) {
  if (id == WindowId::compute_column) {
    const Definition made = report_block().new_column;
    data.column = made ? made : repwgdf(&report_window());
  } else if (const LayoutView* view = layout_view()) {
    data.break_line = view->target_break_line();
  } else {
    const Location location = id == WindowId::compute_before ? Location::before : Location::after;
    data.break_line = TRY(report_data().break_lines.get_subtotal(location, data.owner)).line;
  }
  return Status::ok;
}

Status save_source(SourceList source, EditorData& data) {
  if (!source) return Status::ok;
  data.saved_source = TRY(source.manager().make<SourceList>());
  return for_each(source, [&](std::string_view line) { return data.saved_source.add(line); });
}

Status fill_editor(Window& window) {
  EditorData& data = data_of<EditorData>(window);
  TRY(find_block_owner(window.id, data));
  if (data.break_line) data.had_compute = TRY(data.break_line.has_compute());
  return with_block_owner(data, [&](auto owner) -> Status {
    TRY(save_source(TRY(owner.source()), data));
    TRY(owner.display_code(data.editor));
    xnescrl(data.editor, Command::scroll_to_top, 0);
    return owner.has_code() ? Status::ok : set_has_compute(data, false);
  });
}

// Taking the text.

/// Answers whether there is any.
Result<bool> read_editor(const EditorData& data) {
  bool has_code = false;
  TRY(xneseek(data.editor, EditorPosition::top));
  TRY(with_block_owner(data, [&](auto owner) -> Status {
    TRY(owner.delete_code());
    Result<std::string_view> line = xneread(data.editor);
    for (; line.status == Status::ok; line = xneread(data.editor))
      TRY(owner.add_code(trimmed(*line)));
    has_code = owner.has_code();
    return failed(line) ? line.status : Status::ok;
  }));
  return has_code;
}

/// The LINE records of a break line come from its compiled block, and go with it.
Status mark_uncompiled(const EditorData& data) {
  TRY(set_has_compute(data, false));
  if (data.break_line) TRY(data.break_line.delete_lines());
  return with_block_owner(data, [](auto owner) { return owner.set_compiled(0); });
}

NextWindow remove_block(Window& window) {
  TRY(mark_uncompiled(data_of<EditorData>(window)));
  TRY(forget_errors());
  return repwcls(window);
}

NextWindow compile_block(Window& window) {
  const EditorData& data = data_of<EditorData>(window);
  GlobalReportBlock& block = report_block();
  TRY(set_has_compute(data, true));
  block.compute_pending = repcomp(block.log, data.column, data.break_line);
  if (block.compute_pending != kKeepEditorOpen) return repwcls(window);
  TRY(mark_uncompiled(data));
  show_message(window, Msg::edited_block_has_errors);
  return &window;
}

NextWindow take_block(Window& window) {
  const EditorData& data = data_of<EditorData>(window);
  if (!data.column && !data.break_line) return &window;
  Window* next = TRY(TRY(read_editor(data)) ? compile_block(window) : remove_block(window));
  TRY(redraw_layout());
  TRY(release_compiler());
  return next;
}

}  // namespace

NextWindow edtcomp(Window& window, HandlerContext) {
  switch (window.code) {
    case Command::cursor:
    case Command::help: return &window;
    case Command::compute:
      // The user can type this command too, when the editor has its text already.
      if (const auto& data = data_of<EditorData>(window); !data.column && !data.break_line) {
        TRY(fill_editor(window));
      }
      return with_code(&window, Command::none);
    case Command::end: return with_code(TRY(take_block(window)), Command::none);
    default: TRY(release_compiler()); return &window;
  }
}

Status restore_block(Window& window) {
  EditorData& data = data_of<EditorData>(window);
  return with_block_owner(data, [&](auto owner) -> Status {
    TRY(owner.delete_code());
    TRY(owner.set_source(std::exchange(data.saved_source, {})));
    TRY(set_has_compute(data, data.had_compute));
    TRY(forget_errors());
    return data.break_line ? redraw_layout() : Status::ok;
  });
}

}  // namespace vyx::winmod
