// The state of the window system: its terminal, its windows and the lines around them.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "host/screen/line_editor.h"
#include "host/screen/menus.h"
#include "host/screen/terminal.h"
#include "hostif/services/windows.h"

namespace vyx::host {

/// A window with what only the host knows of it. Every HostWindow is one.
struct ScreenWindow : HostWindow {
  int level = 0;
  WindowStyle style = WindowStyle::dialog;
  Area wanted;          // its corner in the work area and its size inside the border
  int rows_spared = 0;  // of the work area, below a frame
  bool shown = false;
  bool has_command_list = false;
  bool holds_mouse = false;  // the control that has the focus was pressed, and not yet released
  Colour border_colour = Colour::none;
  Colour message_colour = Colour::none;
  std::vector<PullDown> menus;
};

inline ScreenWindow& screen_window(HostWindow* window) {
  return *static_cast<ScreenWindow*>(window);
}

/// Draws something over the windows, on a surface that is the whole screen.
using Overlay = std::function<void(const Surface&)>;

class Desktop {
 public:
  /// Has the windows use this terminal instead of the real one.
  void substitute(std::shared_ptr<Terminal> terminal) { substitute_ = std::move(terminal); }

  Status open_level(WindowLevel kind);
  void close_level();
  bool is_open() const { return levels_ > 0; }

  ScreenWindow& new_window();
  void free_window(HostWindow* window);

  /// Puts a window on the screen in front of the others.
  void raise(ScreenWindow& window);

  /// From the back to the front.
  std::list<ScreenWindow>& windows() { return windows_; }

  /// The screen, and the part of it between the title line and the message line.
  Area screen() const { return terminal_->area(); }
  Area work_area() const;

  void paint(const Overlay& overlay = {});

  /// Paints and waits for input other than a resize. Whatever holds the user for a while, as a menu
  /// or a drag does, calls this until it is done or gets `Key::closed`, which then comes for ever.
  Input next_input(const Overlay& overlay = {});

  /// Whether the user has asked for long work to stop, with Esc or by closing the terminal. It
  /// looks at what has been typed without waiting; other input is kept for `next_input`, in its
  /// order.
  bool asks_to_stop();

  ScreenWindow* active = nullptr;            // the window that the user works in
  std::optional<LineEditor> entry_editor;    // of the entry that has the focus
  std::optional<LineEditor> command_editor;  // while the cursor is on the command line
  std::string message;
  bool menus_shown = false;

 private:
  std::shared_ptr<Terminal> substitute_;
  std::shared_ptr<Terminal> terminal_;
  std::list<ScreenWindow> windows_;
  std::deque<Input> typed_ahead_;
  int levels_ = 0;
  bool closed_ = false;
};

Desktop& desktop();

}  // namespace vyx::host
