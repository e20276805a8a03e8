// The text editor of the COMPUTE and SOURCE windows (vector 56).
#pragma once

#include <string_view>

#include "hostif/item.h"
#include "hostif/service.h"

namespace vyx {

struct Editor;
template <>
inline constexpr bool kIsHostHandle<Editor> = true;

enum class EditorPosition : std::int32_t { top = -1, end = -5 };

/// Moves the place at which lines are written or read.
inline constexpr Service<Vector::editor, 1, Status(Editor*, EditorPosition)> xneseek;

/// Writes one line.
inline constexpr Service<Vector::editor, 2, Status(Editor*, std::string_view)> xnewrit;

}  // namespace vyx
