// The COMPUTE and SOURCE windows, each of which is a text editor of the host.
#pragma once

#include "hostif/services/editor.h"
#include "winmod/env/manager.h"

namespace vyx::winmod {

struct EditorData {
  Editor* editor = nullptr;
  SourceList saved_source;  // the block as it was when the window opened; null for none
  Definition owner;         // of the break line; null for one of the whole report
  Flag16 had_compute;       // the break line's flag when the window opened

  // Whose block it is, from the time when the editor is filled. At most one is set.
  Definition column;
  BreakLine break_line;
};

/// Opens a COMPUTE window and fills it. That of a break line is for the target of REPORT LAYOUT
/// when that is open, else for the break of `owner`. That of a column is for the global report
/// block's new column, else for the one under the REPORT window's cursor.
NextWindow open_compute_window(WindowId id, Window& caller, Definition owner = {});

}  // namespace vyx::winmod
