// The dialog in which the user picks an input data set: the assigned libraries on the left, the
// data sets and views of the chosen one on the right. It waits in a window level of its own.
#include "winmod/env/data_set_chooser.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hostif/services/command_line.h"
#include "hostif/services/display_values.h"
#include "hostif/services/kernel.h"
#include "hostif/services/libraries.h"
#include "hostif/services/windows.h"
#include "winmod/env/messages.h"

namespace vyx::winmod {
namespace {

/// More libraries than anyone assigns; the list stops there if the host never says it has ended.
constexpr int kMostLibraries = 4096;
constexpr int kButtonWidth = 16;
constexpr std::size_t kKindColumn = 25;  // so that the kind of a short name is in view

std::vector<std::string> assigned_libraries() {
  std::vector<std::string> names;
  // The state lives outside the loop because each call of xhlnxt2 goes on from where the last one
  // left it.
  int state = 0;
  while (std::ssize(names) < kMostLibraries) {
    const Result<LibraryName> next = xhlnxt2(current_task(), state);
    // A failure ends the list just as its regular end does, and the libraries found so far are
    // kept.
    if (failed(next) || next.status == Status::no_more_libraries) break;
    names.emplace_back(next.value.view());
  }
  return names;
}

// The two lists run in parallel: the index of a row in the list box is also the index of its name,
// so both must grow together.
struct Members {
  std::vector<std::string> names;
  std::vector<std::string> rows;  // each name with its kind, as the list shows it
};

/// Data sets first, then views.
Members list_members(const std::string& library) {
  Members members;
  for (const MemberType& type : {kDataSetType, kViewType}) {
    const Result<MemberList*> list = xdname2(current_task(), LibraryName{library}, type);
    // A kind that cannot be listed is skipped, and the other kind is still shown.
    if (failed(list) || !*list) continue;
    for (const MemberName& name : (*list)->names) {
      std::string row{name.view()};
      // A name of 8 characters is padded to 25, so its kind starts at index 25. A name of 32
      // characters gets a single blank, and its kind starts at index 33.
      row.resize(std::max(row.size() + 1, kKindColumn), ' ');
      members.rows.push_back(row.append(trimmed(type.view())));
      members.names.emplace_back(name.view());
    }
    // The names have been copied into strings by now, so nothing in the result depends on this
    // list.
    xdnamcl(*list);
  }
  return members;
}

/// A label longer than its button is cut to fit.
std::string button_label(Msg label) {
  const std::string text = message_text(label).substr(0, kButtonWidth);
  std::string field(kButtonWidth, ' ');
  // A text of 5 characters starts at (16 - 5) / 2 = 5, with the odd blank on its right. The cut
  // above keeps this unsigned subtraction from going below zero.
  const std::size_t start = (kButtonWidth - text.size()) / 2;
  field.replace(start, text.size(), text);
  return field;
}

// Holds the chosen library and member together with the window and its controls. The constructor
// settles the first choice, build shows it, and run changes it until the user confirms or gives
// up. run needs a build that succeeded, while close may follow a failed one and may be called
// twice.
class Chooser {
 public:
  Chooser(std::vector<std::string> libraries, std::size_t preselected)
      : libraries_(std::move(libraries)), library_(preselected) {
    // The members are read before build, which hands their rows to the list box as it creates it.
    if (library_ > 0) members_ = list_members(libraries_[library_ - 1]);
    member_ = members_.names.empty() ? 0 : 1;
  }

  Status build(std::string_view title) {
    // The window is stored at once, so that close can release it when a later step of build fails.
    window_ = TRY(yurgwnd(current_task(), title, WindowStyle::dialog));
    const auto colour = static_cast<Colour>(xucpp()->text);
    Pane* libraries = TRY(xugtpan(window_, {1, 1, 17, 20}, PaneKind::form));
    library_box_ =
        TRY(wuxglbx(libraries, {2, 2, 15, 18}, message_text(Msg::label_chooser_libraries), colour,
                    ListStyle::chooser, libraries_));
    Pane* members = TRY(xugtpan(window_, {1, 21, 17, 34}, PaneKind::form));
    member_box_ = TRY(wuxglbx(members, {2, 2, 15, 32}, message_text(Msg::label_chooser_members),
                              colour, ListStyle::chooser, members_.rows));
    Pane* buttons = TRY(xugtpan(window_, {18, 1, 5, 54}, PaneKind::form));
    confirm_ = TRY(wuxgpsh(buttons, {2, 19}, colour, button_label(Msg::label_ok)));
    cancel_ = TRY(wuxgpsh(buttons, {2, 37}, colour, button_label(Msg::label_cancel)));
    xuszwnd(window_, {2, 10, 22, 54});
    xuiwnd(window_);
    // The first choice is marked in both lists, so that confirming at once returns what the user
    // sees.
    if (library_ > 0) select(library_box_, library_);
    if (member_ > 0) select(member_box_, member_);
    return Status::ok;
  }

  DataSetChoice run() {
    for (;;) {
      const Event event = xufsio(window_);
      if (event == Event::command) {
        const Command code = static_cast<Command>(xncgtok().position);
        if (code == Command::exit || code == Command::cancel) return {};
        if (code == Command::end) return choice();
        // Other commands are ignored and the dialog goes on waiting.
        continue;
      }
      // Closing the window confirms the current choice, as a double click does. Only EXIT, CANCEL
      // and the cancel button discard it.
      if (event == Event::closed || event == Event::double_click) return choice();
      if (event != Event::control) continue;
      const Control* used = window_->last_control;
      if (used == library_box_) {
        choose_library();
      } else if (used == member_box_) {
        choose_member();
      } else if (used == confirm_) {
        return choice();
      } else if (used == cancel_) {
        return {};
      }
    }
  }

  void close() {
    // The pointer is cleared as it is handed over, so a second call does nothing.
    if (window_) xufrwnd(std::exchange(window_, nullptr));
  }

 private:
  static void select(Control* box, std::size_t index) {
    wuxclbx(box, {.action = ListAction::select, .first = static_cast<int>(index), .count = 1});
  }

  static std::size_t selected(Control* box, std::size_t count) {
    const std::vector<int> chosen = wuxqlbx(box);
    // Callers use the answer minus 1 as an index, so anything outside 1 to count becomes 0, which
    // stands for no selection.
    if (chosen.empty() || chosen.front() < 1 || std::size_t(chosen.front()) > count) return 0;
    return static_cast<std::size_t>(chosen.front());
  }

  void choose_library() {
    const std::size_t index = selected(library_box_, libraries_.size());
    if (index == 0) {
      // The user has taken the selection away. The previous library is marked again, so that the
      // list keeps agreeing with library_.
      if (library_ > 0) select(library_box_, library_);
      return;
    }
    // Choosing the same library again keeps the chosen member and saves reading the list anew.
    if (index == library_) return;
    library_ = index;
    wuxclbx(member_box_, {.action = ListAction::remove, .first = 1});
    members_ = list_members(libraries_[library_ - 1]);
    wuxclbx(member_box_, {.action = ListAction::insert, .first = 1, .texts = members_.rows});
    // The old position means nothing in the new list: 12 from a long library would point past the
    // end of one with 3 members.
    member_ = members_.names.empty() ? 0 : 1;
    if (member_ > 0) select(member_box_, member_);
  }

  void choose_member() {
    const std::size_t index = selected(member_box_, members_.names.size());
    if (index > 0) {
      member_ = index;
    } else if (member_ > 0) {
      // As with the libraries, a selection that was taken away is put back.
      select(member_box_, member_);
    }
  }

  DataSetChoice choice() const {
    // An empty library leaves member_ at 0, so confirming it gives an empty choice, the same
    // answer as cancelling. The test also keeps the indexes below from falling under 0.
    if (library_ == 0 || member_ == 0) return {};
    return {LibraryName{libraries_[library_ - 1]}, MemberName{members_.names[member_ - 1]}};
  }

  std::vector<std::string> libraries_;
  Members members_;
  std::size_t library_ = 0;  // from 1; 0 for none
  // Counted like library_, and valid only for the members_ read last.
  std::size_t member_ = 0;
  HostWindow* window_ = nullptr;
  Control* library_box_ = nullptr;
  Control* member_box_ = nullptr;
  Control* confirm_ = nullptr;
  Control* cancel_ = nullptr;
};

std::size_t preselected(const std::vector<std::string>& libraries) {
  const auto user = std::ranges::find(libraries, std::string{kUserLibrary.view()});
  // Positions count from 1, so the user library in third place gives 3. Without it the first
  // library is taken, and 0 is left for an empty list.
  if (user != libraries.end()) return static_cast<std::size_t>(user - libraries.begin()) + 1;
  return libraries.empty() ? 0 : 1;
}

}  // namespace

DataSetChoice repslct() {
  std::vector<std::string> libraries = assigned_libraries();
  // The position must be found before the list is moved into the chooser on the next line.
  const std::size_t first = preselected(libraries);
  Chooser chooser{std::move(libraries), first};

  if (masked(xuropen(current_task(), WindowLevel::own)) != Status::ok) {
    log_message(Msg::chooser_not_shown);
    fatal_exit(ExitCode::no_resources);
  }
  // Set up only once the level is open, this runs on each return below. The window goes first,
  // then the level it was opened in.
  const Finally close_level{[&] {
    chooser.close();
    xurclos(current_task());
  }};
  const Result<std::string_view> title = wkread(Msg::title_choose_data_set);
  if (failed(title)) {
    xprrlog(nullptr, title.status);
    // Without a title the dialog is not built, and the caller gets an empty choice as if the user
    // had cancelled.
    return {};
  }
  if (failed(chooser.build(*title))) {
    log_message(Msg::chooser_not_shown);
    fatal_exit(ExitCode::no_resources);
  }
  return chooser.run();
}

}  // namespace vyx::winmod
