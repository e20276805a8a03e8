// Levels, windows, panes and fields, and their services.
#include "host/screen/desktop.h"

#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/geometry.h"
#include "host/screen/painter.h"
#include "host/screen/user_input.h"

namespace vyx::host {
namespace {

// Keeps the stack of levels and the windows opened in them, composes these into a picture for the
// terminal, and passes input back. The first level opens the terminal and closing the last lets it
// go. The windows stand in one list whose order raise() changes, and their addresses serve as
// handles, so freeing one also clears the pointers to it kept here. Each wait for input paints
// first, and input that asks_to_stop finds early is kept for next_input.
constexpr int kLinesAroundWorkArea = 3;
constexpr Display kDisplay{.attributes = {kBold, kUnderline, kReverse, -1}, .depth = 16};

Result<HostWindow*> make_window(Task*, std::string_view title, WindowStyle style) {
  // A window belongs to a level, so none can be made before open_level has succeeded.
  if (!desktop().is_open()) return Status::no_terminal;
  ScreenWindow& window = desktop().new_window();
  window.title = title;
  window.style = style;
  return &window;
}

void place_window(HostWindow* window, Area place) {
  screen_window(window).wanted = place;
  // Remembers how many rows the window leaves free: with a work area of 21 rows and a height of 15
  // that is 6. A window taller than the work area spares 0.
  screen_window(window).rows_spared = std::max(desktop().work_area().rows - place.rows, 0);
}

void activate(HostWindow* window) {
  desktop().active = &screen_window(window);
  desktop().raise(*desktop().active);
}

Event show_and_wait(HostWindow* host_window) {
  ScreenWindow& window = screen_window(host_window);
  if (!window.no_wait) {
    activate(&window);
    return wait_for_event(window);
  }
  // A window that does not wait is raised only the first time, so showing it again leaves the
  // order of the windows as it is. It does not become the active one either.
  if (!window.shown) desktop().raise(window);
  desktop().paint();
  return Event::enter;
}

void show_message(HostWindow*, std::string_view text) {
  desktop().message = trimmed(text);
  // Without a screen the message would not be seen, so it goes to the log. A blank text only
  // clears the message.
  if (!desktop().is_open() && !trimmed(text).empty()) xpsnlog(nullptr, trimmed(text));
}

/// An area of the screen in the terms of the work area.
Area in_work_area(Area area) {
  // Row 2 of the screen becomes row 1. Columns need no change, as the work area starts at column
  // 1.
  area.row -= desktop().work_area().row - 1;
  return area;
}

Result<Pane*> make_pane(HostWindow* window, Area place, PaneKind kind) {
  return &window->panes.emplace_back(Pane{.window = window, .place = place, .kind = kind});
}

void free_panes(HostWindow* window) {
  // Both pointers are cleared together with the panes, since they would otherwise outlast what
  // they point to.
  window->current_pane = nullptr;
  window->last_control = nullptr;
  window->panes.clear();
}

Result<Field*> make_field(Pane* pane, Position place, int width, FieldKind kind, Colour colour) {
  return &pane->fields.emplace_back(place, width, kind, colour);
}

void install_windows(Session& host) {
  host.provide(yurgwnd, make_window);
  host.provide(xufrwnd, [](HostWindow* window) { desktop().free_window(window); });
  host.provide(xuiwnd, [](HostWindow* window) { desktop().raise(screen_window(window)); });
  host.provide(xureact, activate);
  host.provide(xufsio, show_and_wait);
  host.provide(xuupwnd, [](HostWindow*) { desktop().paint(); });
  host.provide(xuszwnd, place_window);
  host.provide(wuxmsub, [](HostWindow* frame, HostWindow* window, Area place) {
    window->owner = frame;
    place_window(window, place);
  });
  host.provide(wuxwaws, [](HostWindow*) { return in_work_area(desktop().work_area()); });
  host.provide(wuxwinf, [](HostWindow* window) {
    return WindowInfo{in_work_area(outline(screen_window(window))), window->is_frame ? 0 : 1};
  });
  host.provide(wuxwaca,
               [](HostWindow* window) { return in_work_area(interior(screen_window(window))); });
  host.provide(wuxsmcc, [](HostWindow* host_window, ColourClass part, Colour colour) {
    // Any part other than the border sets the message colour.
    ScreenWindow& window = screen_window(host_window);
    (part == ColourClass::border ? window.border_colour : window.message_colour) = colour;
  });
  host.provide(wuxpmsg, show_message);
  host.provide(wuxstop, [] { return desktop().asks_to_stop(); });
}

void install_panes(Session& host) {
  host.provide(xugtpan, make_pane);
  host.provide(xufrpan, free_panes);
  host.provide(wuxspan, [](Pane* pane, Area place) { pane->place = place; });
  host.provide(wuxpinf, [](Pane* pane) { return view_of(*pane); });
  host.provide(xugtfld, make_field);
  host.provide(xufrfld, [](Pane* pane) { pane->fields.clear(); });
}

}  // namespace

Desktop& desktop() { return session().part<Desktop>(); }

Status Desktop::open_level(WindowLevel kind) {
  if (!terminal_) {
    // A substitute takes the place of the real terminal. Later levels find terminal_ set and share
    // it.
    terminal_ = substitute_ ? substitute_ : open_terminal();
    closed_ = false;
  }
  if (!terminal_) return Status::no_terminal;
  // A kind other than own joins the level that is open, and adds one only when there is none.
  if (kind == WindowLevel::own || !is_open()) ++levels_;
  return Status::ok;
}

void Desktop::close_level() {
  if (!is_open()) return;
  // Looked at before the windows go, since it reads the level of the active one.
  if (active && active->level == levels_) active = nullptr;
  windows_.remove_if([&](const ScreenWindow& window) { return window.level == levels_; });
  // While outer levels remain, the terminal, the typed-ahead input and the message are kept for
  // them.
  if (--levels_ > 0) return;
  terminal_.reset();
  typed_ahead_.clear();
  message.clear();
}

ScreenWindow& Desktop::new_window() {
  ScreenWindow& window = windows_.emplace_back();
  window.level = levels_;
  return window;
}

void Desktop::free_window(HostWindow* window) {
  if (active == window) active = nullptr;
  for (ScreenWindow& other : windows_) {
    // Windows that had this one as their owner stay, but without an owner, so no pointer to the
    // freed window is left in the list.
    if (other.owner == window) other.owner = nullptr;
  }
  windows_.remove_if([&](const ScreenWindow& each) { return &each == window; });
}

void Desktop::raise(ScreenWindow& window) {
  window.shown = true;
  // The window must be in the list, as splice needs a real element to move.
  const auto place = std::ranges::find(windows_, &window, [](auto& each) { return &each; });
  // A frame goes to the front of the list and any other window to the end. Splicing moves the
  // element without copying it, so handles stay valid.
  windows_.splice(window.is_frame ? windows_.begin() : windows_.end(), windows_, place);
}

Area Desktop::work_area() const {
  // Leaves row 1 above and two rows below: on 24 rows it covers rows 2 to 22, which is 21. A
  // terminal of fewer than 3 rows gets 0 rather than a negative height.
  return {2, 1, std::max(screen().rows - kLinesAroundWorkArea, 0), screen().columns};
}

void Desktop::paint(const Overlay& overlay) {
  if (!is_open() || closed_) return;
  Picture picture{screen().rows, screen().columns};
  paint_desktop(*this, Surface{picture});
  if (overlay) {
    // The cursor of the windows beneath is taken away, so one shows only if the overlay sets it.
    picture.cursor.reset();
    overlay(Surface{picture});
  }
  terminal_->show(picture);
}

Input Desktop::next_input(const Overlay& overlay) {
  while (!closed_) {
    paint(overlay);
    // Input that asks_to_stop set aside comes before anything new, which keeps the order of
    // typing.
    Input input = typed_ahead_.empty() ? terminal_->read() : typed_ahead_.front();
    if (!typed_ahead_.empty()) typed_ahead_.pop_front();
    closed_ = input.key == Key::closed;
    // A resize is not passed on: the loop goes round and paints at the new size. After closed, the
    // loop no longer runs, and later calls answer closed without reading.
    if (input.key != Key::resize) return input;
  }
  return {Key::closed};
}

bool Desktop::asks_to_stop() {
  // With no level open the answer is whether the keyboard had closed, and the terminal, which may
  // be null, is not touched.
  if (!is_open() || closed_) return closed_;
  while (std::optional<Input> input = terminal_->poll()) {
    // The Escape is used up here, while the keys typed before it stay queued for next_input.
    if (input->key == Key::escape) return true;
    if (input->key == Key::closed) return closed_ = true;
    typed_ahead_.push_back(std::move(*input));
  }
  return false;
}

void install_desktop(Session& host) {
  host.provide(xuropen, [](Task*, WindowLevel kind) { return desktop().open_level(kind); });
  host.provide(xurclos, [](Task*) { desktop().close_level(); });
  host.provide(xugtcbp, []() -> const Display& { return kDisplay; });
  install_windows(host);
  install_panes(host);
}

}  // namespace vyx::host
