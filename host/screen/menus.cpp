// Reading, drawing and choosing from menus; a question is a menu of its answers.
#include "host/screen/menus.h"

#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/screen/painter.h"
#include "host/screen/text_entries.h"
#include "hostif/ascii.h"
#include "hostif/display_text.h"
#include "hostif/services/forms.h"

namespace vyx::host {
namespace {

// Menu entries are parsed into titles with items and kept with a window, and one loop lets the
// user choose from them. That loop, in OpenMenus, draws the bar and the open box, then passes each
// input to take_key or take_mouse until one of them answers. Questions use the same loop, with
// their answers as the items of a single menu. The geometry of drawing and of clicking comes from
// the same functions, title_area and box, so the two agree.
constexpr std::string_view kUnfinished = "...";

std::vector<PullDown> parse_menus(const TextLines& lines) {
  std::vector<PullDown> menus;
  for (const std::string& line : lines) {
    auto [text, command] = split_setting(line);
    // Skipping lines without text also means that every item has a first letter for go_to_letter
    // to compare.
    if (text.empty()) continue;
    if (!line.starts_with(' ')) {
      menus.push_back({std::string{text}});
    } else if (!menus.empty()) {
      // The dots are cut off but a blank before them stays: "EDIT ..." becomes "EDIT ", ready for
      // the rest to be typed.
      const bool is_complete = !command.ends_with(kUnfinished);
      if (!is_complete) command.remove_suffix(kUnfinished.size());
      menus.back().items.push_back({std::string{text}, std::string{command}, is_complete});
    }
  }
  // A menu without items could not be opened: moving in it would divide by a count of zero.
  std::erase_if(menus, [](const PullDown& menu) { return menu.items.empty(); });
  return menus;
}

Status attach_menus(HostWindow* window, const EntryName& name) {
  // The window's menus and the name kept below change only when the entry could be read.
  screen_window(window).menus = parse_menus(TRY(read_text_entry(name, kMenuType)));
  window->menu = name;
  return Status::ok;
}

/// A menu's title on the top line, with a blank on each side.
Area title_area(std::span<const PullDown> menus, std::size_t index) {
  Area area{1, 1, 1, 0};
  // Each title starts where the one before it ends: "File" covers columns 1 to 6, so the next
  // begins at 7.
  for (const PullDown& menu : menus.first(index + 1)) {
    area = {1, area.column + area.columns, 1, display_width(menu.title) + 2};
  }
  return area;
}

/// The state of the menus while one of them is open.
class OpenMenus {
 public:
  // The menus are not copied, so they have to outlive this object and the pointer that choose
  // answers.
  OpenMenus(std::span<const PullDown> menus, std::size_t first) : menus_(menus), open_(first) {}

  const MenuItem* choose() {
    for (;;) {
      const Input input = desktop().next_input([this](const Surface& screen) { draw(screen); });
      const std::optional<bool> chosen = input.is_mouse() ? take_mouse(input) : take_key(input);
      if (chosen) return *chosen ? &items()[item_] : nullptr;
    }
  }

 private:
  const std::vector<MenuItem>& items() const { return menus_[open_].items; }
  int count() const { return static_cast<int>(items().size()); }

  Area box() const {
    int width = 0;
    for (const MenuItem& item : items()) {
      width = std::max(width, display_width(item.text) + 3 + display_width(item.command));
    }
    const Area room = desktop().screen();
    // A box that would pass the right edge is moved left. On 80 columns, a width of 20 makes a box
    // of 24 that starts at 57 at the latest and ends at 80.
    const int column = limited(title_area(menus_, open_).column, 1, room.columns - width - 3);
    // The top line and the key line stay free; a longer menu scrolls.
    return {2, column, std::min(count() + 2, room.rows - 2), width + 4};
  }

  int first_shown() const { return revealing(item_, 0, box().rows - 2); }

  void draw(const Surface& screen) const {
    paint_menu_bar(screen, menus_, &menus_[open_]);
    const Surface surface = screen.part(box());
    surface.frame({}, {}, {});
    for (int row = 2, i = first_shown(); row < surface.rows(); ++row, ++i) {
      const MenuItem& item = items()[i];
      const std::string_view command = trimmed(item.command);
      const bool focused = i == item_;
      surface.write({row, 2}, fitted(' ' + item.text, surface.columns() - 2), {.focused = focused});
      surface.write({row, surface.columns() - 1 - display_width(command)}, command,
                    {.colour = Colour::gray, .focused = focused});
      if (focused) surface.set_cursor({row, 3});
    }
    const std::string hints[] = {"Arrows Move", "Enter Choose", "Esc Close"};
    paint_key_line(screen, hints);
  }

  void open(std::size_t menu) {
    // The remainder wraps around at both ends. Going left adds the count less one, so the unsigned
    // index does not drop below zero: from 0 among 3 menus it gives 2.
    open_ = menu % menus_.size();
    item_ = 0;
  }

  void go_to_letter(char letter) {
    // The search starts after the current item and comes back to it last, so pressing a letter
    // again goes to the next match.
    for (int step = 1; step <= count(); ++step) {
      const int i = (item_ + step) % count();
      if (to_upper(items()[i].text.front()) != to_upper(letter)) continue;
      item_ = i;
      return;
    }
  }

  // These answer whether an item was chosen, or nothing while the menus stay open.

  std::optional<bool> take_key(const Input& input) {
    // Tested before the letters, because a space is a character too but chooses.
    if (input.activates()) return true;
    switch (input.key) {
      case Key::up: item_ = (item_ + count() - 1) % count(); break;
      case Key::down: item_ = (item_ + 1) % count(); break;
      case Key::left: open(open_ + menus_.size() - 1); break;
      case Key::right: open(open_ + 1); break;
      case Key::character: go_to_letter(input.text.front()); break;
      case Key::escape:
      case Key::f10:
      case Key::closed: return false;
      default: break;
    }
    return std::nullopt;
  }

  std::optional<bool> take_mouse(const Input& input) {
    // Releasing the button, dragging and the wheel leave the menus open.
    if (!input.is_click()) return std::nullopt;
    if (const auto menu = menu_at(menus_, input.place.column); menu && input.place.row == 1) {
      open(*menu);
      return std::nullopt;
    }
    // The area without the border, in screen coordinates. A click outside it, even on the border,
    // closes the menus.
    const Area list = inside(box(), {2, 2, box().rows - 2, box().columns - 2});
    if (!list.contains(input.place)) return false;
    item_ = first_shown() + input.place.row - list.row;
    return true;
  }

  std::span<const PullDown> menus_;
  std::size_t open_;
  int item_ = 0;
};

// Answers the number of the chosen answer, from 1, or 0 when the question was closed without one.
Result<int> ask(const Question& question) {
  if (!desktop().is_open()) return Status::no_terminal;
  if (question.answers.empty()) return Status::bad_argument;
  PullDown menu{std::string{question.text}};
  // The added blank also keeps an empty answer from becoming an item without a first character.
  for (const std::string& text : question.answers) menu.items.push_back({text + ' '});
  const MenuItem* chosen = OpenMenus{{&menu, 1}, 0}.choose();
  return chosen ? static_cast<int>(chosen - menu.items.data()) + 1 : 0;
}

}  // namespace

void paint_menu_bar(const Surface& screen, std::span<const PullDown> menus, const PullDown* open) {
  for (std::size_t i = 0; i < menus.size(); ++i) {
    // The open menu is known by its address, so `open` has to point into `menus`.
    screen.write(title_area(menus, i).corner(), ' ' + menus[i].title + ' ',
                 {.reverse = true, .focused = &menus[i] == open});
  }
}

std::optional<std::size_t> menu_at(std::span<const PullDown> menus, int column) {
  for (std::size_t i = 0; i < menus.size(); ++i) {
    if (title_area(menus, i).contains({1, column})) return i;
  }
  return std::nullopt;
}

std::optional<MenuItem> choose_from_menus(std::span<const PullDown> menus, std::size_t first) {
  const MenuItem* chosen = OpenMenus{menus, first}.choose();
  // The item is copied, so the answer does not depend on the menus staying as they are.
  return chosen ? std::optional{*chosen} : std::nullopt;
}

void install_menus(Session& host) {
  host.provide(wuxcmnu, attach_menus);
  host.provide(wurrqst, ask);
}

}  // namespace vyx::host
