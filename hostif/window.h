// The window record: one open window of the window module, as the main module too sees it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "hostif/commands.h"
#include "hostif/labels.h"
#include "hostif/screen.h"
#include "hostif/status.h"
#include "hostif/window_ids.h"

namespace vyx {

struct DataSet;
struct ReportBox;
struct WindowRow;

/// The address of the cell that holds the input data set; null when one window pokes another.
using HandlerContext = DataSet**;

/// The window to go on with. A failure takes the fatal path, so handlers and builders use TRY.
using NextWindow = Result<Window*>;

/// An edit handler or a command handler.
using Handler = NextWindow(Window&, HandlerContext);

/// What marks the cursor's line or column after an event, in a whole window or in one pane.
using WindowMark = void(Window&, Event);
using PaneMark = void(Pane&, Event);

/// Describes what a window shows, line by line, to the display context.
using TraceWriter = void(std::string_view line);
using TraceExit = void(HostWindow*, TraceWriter*, Window*);

/// A radio box, radio button or check box, known by its label.
struct Toggle {
  Control* control = nullptr;
  Label label = Label::none;
};

/// A control whose use is a command.
struct Button {
  Control* control = nullptr;
  Command code = Command::none;
};

inline constexpr int kTitleLength = 32;
inline constexpr int kMostPanes = 9;

struct Window {
  Window* next = nullptr;  // in the open-window list, newest first
  WindowId id = WindowId::none;
  const WindowRow* row = nullptr;  // of the window table, from which it was made
  HostWindow* host = nullptr;
  void* data = nullptr;
  std::int32_t data_size = 0;  // 0 when the data is not the window's own
  Command code = Command::none;
  Handler* edit_handler = nullptr;
  Handler* command_handler = nullptr;
  WindowMark* mark = nullptr;
  std::array<PaneMark*, kMostPanes> pane_marks{};  // by the position of the pane
  std::span<Toggle> toggles;
  std::span<Button> buttons;
  ReportBox* boxes = nullptr;
  Position cursor;  // as it was last saved
  TraceExit* trace_exit = nullptr;
  void (*on_close)(Window&) = nullptr;  // releases what the data owns, however the window ends
};

}  // namespace vyx
