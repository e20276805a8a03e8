// The help display. In a help entry, a line that begins with "# " is a heading.
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/painter.h"
#include "host/screen/text_entries.h"
#include "hostif/display_text.h"

namespace vyx::host {
namespace {

// A help request is handled in two steps that share one session part. prepare_help reads the text
// entries and leaves their lines there, and the display service moves those lines out into a
// HelpDisplay, so preparing has to come before each display. The display then draws and takes one
// input at a time until a closing key. Keys move the top line without checking it, and draw brings
// it back into range.
constexpr std::string_view kHeading = "# ";
constexpr int kMargins = 4;

struct PreparedHelp {
  TextLines lines;
};

// A request for an item gets that one entry alone. Otherwise the topic's lines come first, if
// there are a window and a topic, then an empty line, then the general entry.
Status prepare_help(const HelpRequest& request) {
  TextLines& lines = session().part<PreparedHelp>().lines;
  // Emptied first, so that a failing first read does not leave the lines of an earlier request.
  lines.clear();
  if (request.item) {
    lines = TRY(read_text_entry(request.name, request.type));
    return Status::ok;
  }
  if (const HostWindow* window = request.window; window && !request.topic.empty()) {
    const EntryName topic{window->help_library, window->help_catalog, request.topic};
    lines = TRY(read_text_entry(topic, window->help_type));
    lines.emplace_back();
  }
  const TextLines general =
      TRY(read_text_entry({request.catalog, request.name.entry, request.type}));
  lines.insert(lines.end(), general.begin(), general.end());
  return Status::ok;
}

class HelpDisplay {
 public:
  explicit HelpDisplay(TextLines text) : text_(std::move(text)) {}

  void run() {
    while (take(desktop().next_input([this](const Surface& screen) { draw(screen); }))) {
    }
  }

 private:
  // The frame takes the top and bottom rows: an area of 22 rows shows 20 lines.
  int page() const { return desktop().work_area().rows - 2; }

  void draw(const Surface& screen) {
    const Surface surface = screen.part(desktop().work_area());
    std::vector<std::string_view> lines;
    for (const std::string& line : text_) {
      std::ranges::copy(wrapped(line, surface.columns() - kMargins), std::back_inserter(lines));
    }
    const int count = static_cast<int>(lines.size());
    // Wrapping depends on the width, so the limit is found anew at each drawing. With 50 lines and
    // a page of 20, the last top is 30.
    top_ = limited(top_, 0, count - page());

    surface.frame("HELP", {.bold = true}, {.bold = true});
    for (int i = top_; i < std::min(count, top_ + page()); ++i) {
      const bool is_heading = lines[i].starts_with(kHeading);
      surface.write({2 + i - top_, 3}, lines[i].substr(is_heading ? kHeading.size() : 0),
                    {.colour = is_heading ? Colour::cyan : Colour::none, .bold = is_heading});
    }
    if (top_ > 0) surface.write({2, surface.columns()}, "▲");
    if (top_ + page() < count) surface.write({surface.rows() - 1, surface.columns()}, "▼");
    const std::string hints[] = {"Esc Back to the window", "PgUp Back", "PgDn Forward"};
    paint_key_line(screen, hints);
  }

  /// Answers whether the help stays.
  bool take(const Input& input) {
    switch (input.key) {
      case Key::up: --top_; break;
      case Key::down: ++top_; break;
      case Key::wheel_up: top_ -= kWheelLines; break;
      case Key::wheel_down: top_ += kWheelLines; break;
      case Key::page_up:
      case Key::f7: top_ -= page(); break;
      case Key::page_down:
      case Key::f8: top_ += page(); break;
      case Key::home: top_ = 0; break;
      case Key::end: top_ = Field::kToTheEnd; break;
      case Key::escape:
      case Key::enter:
      case Key::f1:
      case Key::f3:
      case Key::closed: return false;
      default: break;
    }
    return true;
  }

  TextLines text_;
  int top_ = 0;
};

}  // namespace

void install_help(Session& host) {
  host.provide(xuschlp, prepare_help);
  host.provide(xuptsk, [] { HelpDisplay{std::move(session().part<PreparedHelp>().lines)}.run(); });
}

}  // namespace vyx::host
