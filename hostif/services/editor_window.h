// The text editor as the owner of its window uses it (vector 56).
#pragma once

#include <string_view>

#include "hostif/commands.h"
#include "hostif/screen.h"
#include "hostif/services/editor.h"

namespace vyx {

enum class EditorKind : std::int32_t { editable = 33, read_only = 289 };

/// Makes an empty editor in a new window, which is its owner's to place and to free.
inline constexpr Service<Vector::editor, 3,
                         Result<Editor*>(EditorKind, std::string_view title, Colour background)>
    xnecret;

/// The window of an editor.
inline constexpr Service<Vector::editor, 4, HostWindow*(Editor*)> xneinqu;

/// Reads one line, which lasts until the text changes. Blank lines at the end are no part of the
/// text; after its last line the status is `after_last`.
inline constexpr Service<Vector::editor, 5, Result<std::string_view>(Editor*)> xneread;

/// Carries out a scrolling command, by so many lines or columns where it takes an amount.
inline constexpr Service<Vector::editor, 6, void(Editor*, Command, int amount)> xnescrl;

/// Carries out the current command, or says that the editor does not know it.
inline constexpr Service<Vector::editor, 7, void(Editor*)> xnepcmd;

/// Ends an editor, and leaves its window empty.
inline constexpr Service<Vector::editor, 8, void(Editor*)> xnequit;

}  // namespace vyx
