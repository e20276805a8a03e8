// The window system (vector 52): windows, panes, fields, controls, menus, keys and help.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/screen.h"
#include "hostif/service.h"

namespace vyx {

struct Catalog;

template <int kSlot, class Signature>
using WindowService = Service<Vector::windows, kSlot, Signature>;

// The display.

enum class WindowLevel : std::int32_t { own = 0, shared = 1 };

/// Opens a level of windows; `shared` takes the open one if there is one. It fails without a
/// terminal. Closing a level frees its windows, and closing the last gives the terminal back.
inline constexpr WindowService<1, Status(Task*, WindowLevel)> xuropen;
inline constexpr WindowService<2, void(Task*)> xurclos;

struct Display {
  std::array<std::int32_t, 4> attributes;  // the attribute bits that it can show; -1 ends them
  int depth;                               // the number of its colours
};
inline constexpr WindowService<3, const Display&()> xugtcbp;

// Windows.

/// A scrolling window shows on its border when a pane has more lines than are in view.
enum class WindowStyle : std::int32_t { dialog = 0, scrolling = 7 };

inline constexpr WindowService<10, Result<HostWindow*>(Task*, std::string_view title, WindowStyle)>
    yurgwnd;

/// Frees a window with its panes, fields and controls.
inline constexpr WindowService<11, void(HostWindow*)> xufrwnd;

/// Puts a window on the screen, in front of the others.
inline constexpr WindowService<12, void(HostWindow*)> xuiwnd;

/// Makes a window the one that the user works in.
inline constexpr WindowService<13, void(HostWindow*)> xureact;

/// Paints the screen and, unless the window's `no_wait` is set, waits for an event in the window.
inline constexpr WindowService<14, Event(HostWindow*)> xufsio;

/// Paints the screen. Every painting shows all changes, so none has to be announced.
inline constexpr WindowService<15, void(HostWindow*)> xuupwnd;

/// Places a window, by itself or in a frame: its corner in the work area, and the size inside its
/// border. A window that does not fit is moved and then cut, keeping its last pane in view.
inline constexpr WindowService<16, void(HostWindow*, Area)> xuszwnd;
inline constexpr WindowService<17, void(HostWindow* frame, HostWindow*, Area)> wuxmsub;

/// The work area: the screen without the title, message and key lines. Its corner is (1, 1).
inline constexpr WindowService<18, Area(HostWindow*)> wuxwaws;

struct WindowInfo {
  Area place;  // in the work area, with the border
  int border;  // its thickness on each side
};
inline constexpr WindowService<19, WindowInfo(HostWindow*)> wuxwinf;

/// The part of the work area that is inside a window's border.
inline constexpr WindowService<20, Area(HostWindow*)> wuxwaca;

enum class ColourClass : std::int32_t { border = 0, message = 1 };
inline constexpr WindowService<21, void(HostWindow*, ColourClass, Colour)> wuxsmcc;

/// Shows a message until the next command or message. There is one message line for all windows,
/// so the window may be null. Without a level of windows the message is logged.
inline constexpr WindowService<22, void(HostWindow*, std::string_view)> wuxpmsg;

/// Whether the user has asked, since it was last called, for long work to stop: with Esc, or by
/// closing the terminal. It does not wait, and the other keys typed meanwhile come as events later.
inline constexpr WindowService<23, bool()> wuxstop;

// Panes and fields. Each is added after the others and keeps its address until it is freed.

inline constexpr WindowService<30, Result<Pane*>(HostWindow*, Area, PaneKind)> xugtpan;

/// Frees every pane of a window.
inline constexpr WindowService<31, void(HostWindow*)> xufrpan;

/// Moves or sizes a pane.
inline constexpr WindowService<32, void(Pane*, Area)> wuxspan;

/// The part of its window in which a pane can be seen.
inline constexpr WindowService<33, Area(Pane*)> wuxpinf;

inline constexpr WindowService<34, Result<Field*>(Pane*, Position, int width, FieldKind, Colour)>
    xugtfld;

/// Frees every field of a pane.
inline constexpr WindowService<35, void(Pane*)> xufrfld;

// Controls. Using one gives the event `control`.

/// A radio box is not seen itself; its buttons are numbered from 1 as they are made.
inline constexpr WindowService<40, Result<Control*>(Pane*)> wuxgrbx;
inline constexpr WindowService<41,
                               Result<Control*>(Control* box, Position, Colour, std::string_view)>
    wuxgrbt;

inline constexpr WindowService<42, Result<Control*>(Pane*, Position, Colour, std::string_view)>
    wuxgchk;

/// A push button takes three rows, with its text on the second.
inline constexpr WindowService<43, Result<Control*>(Pane*, Position, Colour, std::string_view)>
    wuxgpsh;

/// A control's state: 1 for a checked box, the number of a radio box's chosen button (0 for none),
/// or the number of a list box's selected items.
inline constexpr WindowService<44, int(Control*)> wuxcsta;
inline constexpr WindowService<45, void(Control*, int)> wuxssta;

/// Puts the cursor on a control.
inline constexpr WindowService<46, void(Control*)> focus_control;

/// Frees a control, which may be null.
inline constexpr WindowService<47, void(Control*)> wuxfwid;

enum class ListStyle : std::int32_t {
  single = 1,    // the selection follows the cursor
  multiple = 3,  // Space, Enter or a click selects and deselects
  chooser = 9,   // as `single`; Enter or a double click gives the event `double_click`
};

/// A list box. Its area includes its border, which carries the title. Items count from 1.
inline constexpr WindowService<50, Result<Control*>(Pane*, Area, std::string_view title, Colour,
                                                    ListStyle, std::span<const std::string> items)>
    wuxglbx;

enum class ListAction : std::int32_t {
  insert = 1,
  remove = 2,
  select = 3,
  deselect = 4,
  title = 6
};

/// One change to a list box. Items that are not there are passed over.
struct ListChange {
  ListAction action;
  int first = 1;
  int count = Field::kToTheEnd;
  std::span<const std::string> texts = {};  // the items to insert before `first`, or the title
};
inline constexpr WindowService<51, void(Control*, const ListChange&)> wuxclbx;

/// The selected items, in increasing order.
inline constexpr WindowService<52, std::vector<int>(Control*)> wuxqlbx;

enum class ScrollAxis : std::int32_t { vertical = 1, horizontal = 2 };

enum class ScrollAction : std::int32_t {
  line_back = 1,
  line_forward,
  page_back,
  page_forward,
  start,
  end,
  track,  // these two come with the new position
  set,
};

struct ScrollValues {
  std::int64_t maximum = 0;
  std::int64_t position = 0;
  std::int64_t page = 0;
};

/// A scroll bar shows values that stay its maker's, and leaves moving them to a routine.
struct ScrollBarRequest {
  ScrollAxis axis;
  Position place;
  int length;
  const ScrollValues* values;
  void (*scroll)(ScrollAction, std::int64_t position, ScrollAxis, Window*);
  Window* context;
};
inline constexpr WindowService<55, Result<Control*>(Pane*, const ScrollBarRequest&)> wuxgbar;

// Menus, keys and help: catalog entries whose records are lines of text.

/// Gives a window the menus of a PMENU entry. They are shown after the command PMENU.
inline constexpr WindowService<60, Status(HostWindow*, const EntryName&)> wuxcmnu;

/// Reads a KEYS entry. The definitions last until the windows are closed.
inline constexpr WindowService<61, Result<KeyDefinitions*>(Task*, Catalog*, std::string_view entry)>
    yurldky;

/// The number of keys that can be defined, the command of one (from 1; empty for none), its name.
inline constexpr WindowService<62, int()> xunumky;
inline constexpr WindowService<63, std::string_view(const KeyDefinitions*, int key)> xukeyrd;
inline constexpr WindowService<64, std::string_view(int key)> xukeylb;

struct HelpRequest {
  Catalog* catalog = nullptr;  // holds the general help
  EntryName name;
  Padded<8> type;
  HostWindow* window = nullptr;
  MemberName topic;   // an entry of the window's help catalog, shown before the general help
  bool item = false;  // the named entry is the user's help on one item, and is shown alone
};

/// Gets help ready, and shows it until the user leaves it.
inline constexpr WindowService<65, Status(const HelpRequest&)> xuschlp;
inline constexpr WindowService<66, void()> xuptsk;

}  // namespace vyx
