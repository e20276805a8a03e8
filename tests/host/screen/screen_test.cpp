// The window system by itself: what keys and the mouse do in a window, and what is shown.
#include <deque>

#include "host/screen/text_entries.h"
#include "hostif/services/catalogs.h"
#include "hostif/services/command_line.h"
#include "hostif/services/forms.h"
#include "tests/support/window_fixture.h"

namespace vyx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class ScreenTest : public WindowTest {
 protected:
  // The window is 8 rows by 40 columns inside its border, and the command table gives the
  // positions that the command line test checks.
  ScreenTest() {
    must(xuropen(nullptr, WindowLevel::shared));
    window = must(yurgwnd(nullptr, "TRIAL", WindowStyle::dialog));
    xuszwnd(window, {1, 1, 8, 40});
    must(xuldcmd(window, kReportCommands));
  }

  Pane& add_pane(Area place, PaneKind kind = PaneKind::form) {
    return *must(xugtpan(window, place, kind));
  }

  static Field& add_field(Pane& pane, Position place, int width, FieldKind kind,
                          std::string_view text) {
    Field& field = *must(xugtfld(&pane, place, width, kind, Colour::none));
    field.set_text(text);
    return field;
  }

  static void add_lines(Pane& pane, int count, int width, FieldKind kind) {
    for (int row = 1; row <= count; ++row) {
      add_field(pane, {row, 1}, width, kind, "  line " + std::to_string(row));
    }
  }

  /// Waits in the window again and again, noting the events and the commands.
  void work_in_window() {
    run([this] {
      for (Event event; (event = xufsio(window)) != Event::closed;) {
        events_.push_back(event);
        if (event == Event::command) commands.push_back(xncgtok());
        // This drops the commands still waiting on the same line, so `wrong; delete` gives one
        // command.
        if (xncgtok().word.is("WRONG")) xncelcm();
      }
    });
  }

  // Taking the events also empties the list, so each check sees only what came after the last one.
  std::vector<Event> take_events() { return std::exchange(events_, {}); }

  HostWindow* window;
  std::deque<CommandText> commands;

 private:
  std::vector<Event> events_;
};

TEST_F(ScreenTest, AFormIsFilledInFromTheKeyboard) {
  Pane& form = add_pane({1, 1, 5, 40});
  add_field(form, {1, 1}, 6, FieldKind::label, "Name");
  Field& name = add_field(form, {1, 8}, 8, FieldKind::entry, "old_____");
  Control* box = must(wuxgchk(&form, {2, 1}, Colour::none, "Bold"));
  Control* sizes = must(wuxgrbx(&form));
  must(wuxgrbt(sizes, {3, 1}, Colour::none, "Small"));
  must(wuxgrbt(sizes, {4, 1}, Colour::none, "Large"));
  Control* ok = must(wuxgpsh(&add_pane({6, 1, 3, 40}), {1, 1}, Colour::none, "   OK   "));
  work_in_window();

  type("Zoë\n");
  press(Key::tab);
  type(" ");
  press(Key::tab);
  press(Key::down);
  type(" ");
  EXPECT_EQ(window->last_control, sizes);
  // Leaving the group and coming back leads to the chosen button, not to the first one.
  press(Key::tab);
  press(Key::back_tab);
  EXPECT_EQ(focused_text(), "(*) Large");
  press(Key::tab);
  press(Key::enter);

  // The picture is the whole screen of 24 rows: an empty first row, ten rows of window, twelve
  // empty rows and the line of keys.
  EXPECT_EQ(screen(), R"(
┌─ TRIAL ──────────────────────────────────┐
│ Name   Zoë_____                          │
│  [x] Bold                                │
│  ( ) Small                               │
│  (*) Large                               │
│                                          │
│                                          │
│ [   OK   ]                               │
│                                          │
└──────────────────────────────────────────┘
)" + std::string(12, '\n') +
                          "^X Command  Tab Next  Enter Press\n");
  // Nothing is left of the old contents, not even their underscores. The entry holds blanks, which
  // are only shown as underscores.
  EXPECT_EQ(name.text(), "Zoë     ");
  EXPECT_TRUE(name.modified);
  EXPECT_EQ(wuxcsta(box), 1);
  EXPECT_EQ(wuxcsta(sizes), 2);
  EXPECT_EQ(window->last_control, ok);
  EXPECT_THAT(take_events(), ElementsAre(Event::enter_after_typing, Event::control, Event::control,
                                         Event::control));
}

TEST_F(ScreenTest, AnEntryIsEditedInPlaceAndScrollsWhenItIsWiderThanItsWindow) {
  Pane& form = add_pane({1, 1, 2, 40});
  Field& number = add_field(form, {1, 1}, 4, FieldKind::entry, "  96");
  Field& wide = add_field(form, {2, 31}, 12, FieldKind::entry, "");
  work_in_window();

  press(Key::end);
  EXPECT_FALSE(number.modified);
  type("012");
  // The leading blanks give way to the typed digits: `96` takes `0` and `1`, and `2` finds no room
  // in the four cells.
  EXPECT_EQ(number.text(), "9601");
  // The cursor goes back between `0` and `1`; backspace then takes the `0` and delete the `1`.
  press(Key::left);
  press(Key::backspace);
  press(Key::delete_);
  EXPECT_EQ(number.text(), "96  ");

  press(Key::down);
  type("abcdefghij日本");
  // Width is counted in cells. Ten letters and one character of two cells fill all twelve, so the
  // last character is refused.
  EXPECT_EQ(wide.text(), "abcdefghij日");
  // The field starts at column 31 of 40, so ten cells show. Cells 3 to 12 are in view, and `ab`
  // has scrolled off to the left.
  EXPECT_THAT(window_text(), EndsWith(" cdefghij日\n"));
}

TEST_F(ScreenTest, AListScrollsAndLeavesMarkingAndTabToItsOwner) {
  // A height of 0 takes the rows the window has, here eight.
  Pane& list = add_pane({1, 1, 0, 40}, PaneKind::list);
  add_lines(list, 12, 40, FieldKind::choice);
  list.fields.back().fill(' ');
  work_in_window();

  press(Key::down, 20);
  EXPECT_EQ(focused_text(), "line 11");
  EXPECT_EQ(list.origin.row, 4);
  EXPECT_THAT(line(3), EndsWith("▲"));
  type(" ");
  press(Key::tab);
  mouse(Key::wheel_up, {5, 5});
  double_click("line 2");
  EXPECT_EQ(list.current_field(), &list.fields[1]);
  // The space gives the first select and Tab is only reported. The wheel gives no event, and the
  // double click gives a select before its own event.
  EXPECT_THAT(take_events(),
              ElementsAre(Event::select, Event::next_field, Event::select, Event::double_click));
}

TEST_F(ScreenTest, AFrameFollowsTheScreenAndItsPanesScrollSidewaysTogether) {
  window->is_frame = true;
  xuszwnd(window, wuxwaws(window));
  Pane& header = add_pane({1, 1, 1, 80}, PaneKind::page);
  Field& heading = add_field(header, {1, 1}, 100, FieldKind::overtype, "  Région");
  heading.put(98, "end");
  Pane& body = add_pane({2, 1, 20, 80}, PaneKind::page);
  add_lines(body, 40, 100, FieldKind::label);
  // The escape character must not reach the terminal as a control sequence; it is shown as a
  // blank.
  body.fields[0].put(10, "\033[2J");
  work_in_window();
  EXPECT_EQ(line(3), "  line 1  [2J");
  EXPECT_EQ(line(22), "  line 20");

  press(Key::right, 3);
  // The cursor is on `é`. The first blank selects and changes nothing, but once typing has begun a
  // blank is a character: `e`, a blank and `g` replace `é`, `g` and `i`.
  type(" e g");
  EXPECT_EQ(heading.text(1, 9), "  Re gon ");
  EXPECT_EQ(take_events().back(), Event::select);
  press(Key::end);
  // The last 80 of 100 columns begin at column 21. The cursor is in the heading, yet the body has
  // scrolled along with it.
  EXPECT_EQ(body.origin.column, 21);
  press(Key::down);
  EXPECT_EQ(cursor(), (Position{3, 80}));

  press(Key::home);
  resize(50, 200);
  // The body grows past its 20 rows with the screen. It starts on row 3, so its fortieth line is
  // on row 42.
  EXPECT_EQ(line(42), "  line 40");
  resize(5, 6);
  EXPECT_EQ(line(3), "  line");
}

TEST_F(ScreenTest, AWindowThatIsTooLargeIsMovedAndCutAndKeepsItsButtons) {
  xuszwnd(window, {5, 30, 24, 80});
  add_lines(add_pane({1, 1, 21, 80}), 21, 80, FieldKind::label);
  must(wuxgpsh(&add_pane({22, 1, 3, 80}), {1, 1}, Colour::none, "OK"));
  work_in_window();
  EXPECT_EQ(wuxwinf(window).place, (Area{1, 1, 21, 80}));
  // The text pane gives up its last lines to the cut, while the pane with the button keeps its
  // place at the foot.
  EXPECT_THAT(window_text(), EndsWith("  line 17\n\n[   OK   ]\n"));
}

TEST_F(ScreenTest, ListBoxesSelectOneOrMany) {
  Pane& pane = add_pane({1, 1, 8, 40});
  const std::vector<std::string> items{"a", "b", "c", "d", "e"};
  Control* one = must(wuxglbx(&pane, {1, 1, 5, 12}, "One", {}, ListStyle::chooser, items));
  Control* many = must(wuxglbx(&pane, {1, 14, 7, 12}, "Many", {}, ListStyle::multiple, items));
  wuxclbx(many, {ListAction::select});
  // The numbers are the first item, counted from 1, and how many: `b`, `c` and `d` are deselected,
  // and `a` and `e` stay selected.
  wuxclbx(many, {ListAction::deselect, 2, 3});
  work_in_window();

  press(Key::down, 3);
  press(Key::enter);
  EXPECT_THAT(wuxqlbx(one), ElementsAre(4));
  EXPECT_EQ(take_events().back(), Event::double_click);
  press(Key::tab);
  press(Key::down);
  type(" ");
  EXPECT_EQ(window_text(), R"(┌─ One ────┐ ┌─ Many ───┐
│ b        ▲ │*a        │
│ c        │ │*b        │
│*d        ▼ │ c        │
└──────────┘ │ d        │
             │*e        │
             └──────────┘
)");
  // Removing `a` renumbers the rest, so the selected `b` and `e` are now items 1 and 4. The state
  // of the list is the number of selected items.
  wuxclbx(many, {ListAction::remove, 1, 1});
  EXPECT_THAT(wuxqlbx(many), ElementsAre(1, 4));
  EXPECT_EQ(wuxcsta(many), 2);
}

TEST_F(ScreenTest, AScrollBarAsksItsOwnerToScroll) {
  // The callback captures nothing, so it can reach the list only because the list is static. It is
  // cleared because a static keeps its contents if the test is repeated.
  static std::vector<std::pair<ScrollAction, std::int64_t>> asked;
  asked.clear();
  const ScrollValues values{.maximum = 110, .position = 50, .page = 10};
  const auto scroll = [](ScrollAction action, std::int64_t position, ScrollAxis, Window*) {
    asked.emplace_back(action, position);
  };
  must(wuxgbar(&add_pane({1, 1, 1, 40}), {ScrollAxis::horizontal, {1, 1}, 13, &values, scroll}));
  work_in_window();
  // Positions run from 0 to 110 - 10 = 100, so 50 puts the slider in the sixth of the eleven cells
  // between the arrows.
  EXPECT_EQ(window_text(), "◄░░░░░█░░░░░►\n");

  press(Key::right);
  click("░");
  drag(find("█"), find("►"));
  using enum ScrollAction;
  // The position counts only for `track`. Dragging to the end asks for 100, the last position that
  // still fills a page.
  EXPECT_THAT(asked, ElementsAre(std::pair{line_forward, 0L}, std::pair{page_back, 0L},
                                 std::pair{track, 100L}));
}

TEST_F(ScreenTest, CommandLinesAreSplitIntoCommandsAndTokens) {
  work_in_window();
  press(Key::command_line);
  // A semicolon inside quotes does not end a command, and a doubled quote stands for one. The `n`
  // after the closing quote belongs to the literal, and the empty command between two semicolons
  // is dropped.
  type("rstore Lib.'a;''b'n; Page -99999999999999999999 2x;cancel;; nonsense\n");

  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].position, 18);
  EXPECT_EQ(commands[0].rest, "Lib.'a;''b'n");
  EXPECT_TRUE(commands[0].argument(0).is("LIB") && commands[0].argument(1).is("."));
  EXPECT_EQ(commands[0].argument(2).text, "a;'b");
  EXPECT_EQ(commands[0].argument(3).kind, CommandToken::end);
  // A number that is too large is cut to the limit instead of overflowing.
  EXPECT_EQ(commands[1].argument(0).value, -2147483647);
  EXPECT_TRUE(commands[1].argument(1).is("2X"));
  EXPECT_EQ(commands[2].position, 3030);
  // An unknown word is still handed to the owner, with -1 as its position.
  EXPECT_EQ(commands[3].position, -1);

  commands.clear();
  command("wrong; delete");
  EXPECT_EQ(commands.size(), 1u);
  press(Key::command_line);
  press(Key::up);
  EXPECT_EQ(line(23), "Command: wrong; delete");
  press(Key::escape);
  EXPECT_EQ(line(23), "");
}

TEST_F(ScreenTest, MenusAndKeysGiveCommands) {
  Catalog* help = must(xlopen({kHelpLibrary, "REPORT"}, CatalogMode::read));
  window->keys = must(yurldky(nullptr, help, "REPORT"));
  // The keys were loaded into the window, so the catalog can be closed before they are used.
  must(xlclose(help));
  must(wuxcmnu(window, {kHelpLibrary, "TREPORT", "REPMENU1"}));
  work_in_window();
  press(Key::f10);
  EXPECT_EQ(line(1), "");

  // The window carries out this command itself, so it is not among the three counted below.
  command("pmenu on");
  press(Key::f10);
  press(Key::right);
  type("w\n");
  click("Data");
  click("Where...");
  type("x > 1\n");
  press(Key::f8);
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_TRUE(commands[0].word.is("CGROW"));
  EXPECT_EQ(commands[1].rest, "x > 1");
  EXPECT_TRUE(commands[2].word.is("PAGE"));

  press(Key::f10);
  // The terminal closes while a menu is open, and the loop must still end.
  close_terminal();
  EXPECT_FALSE(is_running());
}

TEST_F(ScreenTest, KeyDefinitionsWithALineThatIsNoKeyAndCommandAreRefusedWhole) {
  const std::pair<host::TextLines, bool> cases[] = {{{"F1 = Help", "", "  esc = Cancel"}, true},
                                                    {{"F1 = Help", "F1 rstore"}, false},
                                                    {{"F\x01 = End"}, false},
                                                    {{"F13 = End"}, false},
                                                    {{"= Help"}, false}};
  for (const auto& [lines, readable] : cases) {
    must(host::write_text_entry({xlprofl(), "REPORT", kKeysType}, lines));
    // The line at fault is the last in each refused list, so it names the case. In the second list
    // a good line before it does not help.
    EXPECT_EQ(!failed(yurldky(nullptr, xlprofl(), "REPORT")), readable) << lines.back();
  }
}

TEST_F(ScreenTest, ALongMessageIsShownWholeUntilTheNextCommand) {
  wuxpmsg(window, std::string(78, 'x') + " the rest");
  work_in_window();
  // The text is broken at its blank and needs both rows, 22 and 23.
  EXPECT_EQ(line(22), std::string(78, 'x'));
  EXPECT_EQ(line(23), "the rest");
  command("top");
  EXPECT_THAT(screen(), Not(HasSubstr("xx")));
}

TEST_F(ScreenTest, AQuestionIsAnsweredFromAList) {
  const std::vector<std::string> answers{"Yes", "No"};
  int answer = 0;
  run([&] { answer = must(wurrqst({"Go on?", answers})); });
  click("No");
  // Answers are numbered from 1.
  EXPECT_EQ(answer, 2);
  EXPECT_THAT(take_log(), IsEmpty());
}

}  // namespace
}  // namespace vyx::test
