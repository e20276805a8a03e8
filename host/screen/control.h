// A control: something in a pane that draws itself and takes keys and the mouse. Buttons and list
// boxes are controls, and so is any content that a window draws in its own way.
#pragma once

#include <memory>
#include <optional>

#include "host/screen/input.h"
#include "host/screen/picture.h"

namespace vyx {
namespace host {

/// What came of an input: nothing, a change that the window need not hear of, or an event.
struct Reply {
  Reply(bool was_taken) : taken(was_taken) {}
  Reply(Event its_event) : taken(true), event(its_event) {}

  bool taken;
  std::optional<Event> event;
};

}  // namespace host

class Control {
 public:
  Control(Pane& its_pane, Area its_place) : pane(its_pane), place(its_place) {}
  Control(const Control&) = delete;
  virtual ~Control() = default;

  /// Draws it on a surface as large as its place.
  virtual void draw(const host::Surface& surface, bool focused) = 0;

  /// Gets every key but Ctrl-X while it has the focus, and the mouse from a press on it to the
  /// release, with the place counted from its corner. What it does not take moves the focus or is
  /// looked up in the key definitions.
  virtual host::Reply take(const host::Input& input) = 0;

  /// What `wuxcsta` and `wuxssta` read and set.
  virtual int state() const { return 0; }
  virtual void set_state(int) {}

  /// The control that stands for this one in events; Tab passes over a group as one.
  virtual Control& group() { return *this; }

  /// What the key line says of it, beside the keys that have commands.
  virtual std::string_view hint() const { return "Space Choose"; }

  Pane& pane;
  Area place;  // in the pane; an empty one is never drawn and never has the focus
};

namespace host {

/// Makes a control in a pane, which owns it. Its constructor takes the pane first.
template <class Kind, class... Arguments>
Kind* add_control(Pane& pane, Arguments&&... arguments) {
  auto control = std::make_shared<Kind>(pane, std::forward<Arguments>(arguments)...);
  pane.controls.push_back(control);
  return control.get();
}

}  // namespace host
}  // namespace vyx
