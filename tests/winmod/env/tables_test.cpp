// The start-up, the window tables, the profile and the small routines, without the event loop.
#include <set>

#include "host/screen/task_extensions.h"
#include "host/screen/text_entries.h"
#include "host/store/libraries.h"
#include "hostif/report_box.h"
#include "tests/support/window_fixture.h"
#include "winmod/edit/utilities.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/form_runtime.h"
#include "winmod/env/help.h"
#include "winmod/env/marks.h"
#include "winmod/env/messages.h"
#include "winmod/env/profile.h"

namespace vyx::test {
namespace {

using namespace winmod;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Calls the start-up, window, profile, message and help routines directly, and uses run only where
// a routine waits for keys. The fixture installs both modules and calls repinit; prepare then
// starts the window environment, and build goes on from there to a window on the screen. The tests
// work on shared state: report_block(), report_data() and the catalog that xlprofl() gives. A
// profile entry has to be written before prepare, which reads it. The Utilities test at the end
// needs none of this and works on plain boxes.
class EnvironmentTest : public WindowTest {
 protected:
  EnvironmentTest() {
    must(wiinstl(kMainModule, kMainModuleImage, 1));
    must(wiinstl(kWindowModule, kWindowModuleImage, 1));
    must(repinit());
  }
  ~EnvironmentTest() override { repterm(); }

  // Keeps only the code of the start, so that a test can expect a failure as well as ok.
  static EnvironmentCode prepare() { return window_module::repfse(nullptr, nullptr).code; }

  static Window& build(WindowId id) {
    // Tests call build several times, so prepare must also answer ok when the environment is
    // already up.
    EXPECT_EQ(prepare(), EnvironmentCode::ok);
    Window& window = *must(repwget(id));
    window.host->help_library = kHelpLibrary;
    window.host->help_catalog = kWindowsCatalog;
    window.host->help_type = kTutorialType;
    link_window(window);
    // A window whose table row gives fewer than two rows is still placed with two.
    place_dialog(window, std::max(window.row->rows, 2));
    xureact(window.host);
    show_once(window);
    return window;
  }

  static void write_entry(Catalog* catalog, MemberName name, MemberType type,
                          const host::TextLines& records) {
    must(host::write_text_entry({catalog, name, type}, records));
  }

  static std::vector<std::string> pending_messages() {
    std::vector<std::string> texts;
    // Copies the texts and leaves the list as it is, so the messages are still pending afterwards.
    for (auto* each = report_data().pending_messages; each; each = each->next) {
      texts.emplace_back(each->text.view());
    }
    return texts;
  }
};

TEST_F(EnvironmentTest, EveryWindowShowsItsLabelsWholeAndHasHelp) {
  // Of these, one is narrower than its text and the others scroll or have no text.
  const std::set<WindowId> left_out{WindowId::list, WindowId::report,     WindowId::introduction,
                                    WindowId::text, WindowId::statistics, WindowId::pick_statistic};
  for (const WindowRow& row : windtbl) {
    if (left_out.contains(row.id)) continue;
    SCOPED_TRACE(static_cast<int>(row.id));
    Window& window = build(row.id);
    for (const PaneRow& pane : row.panes) {
      for (const FieldRow& field : pane.fields) {
        if (field.type == FieldType::entry || field.type == FieldType::shown) continue;
        const std::string_view text = trimmed(label_text(field.label));
        // For a label of blanks only, find_first_not_of gives npos, and substr would throw. The
        // size in its place gives an empty text, which HasSubstr finds in any window.
        const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
        EXPECT_THAT(window_text(), HasSubstr(text.substr(start)));
      }
    }
    run([&] { EXPECT_TRUE(repwhlp(window)); });
    // The window must have help of its own; the general text on keys does not count.
    EXPECT_THAT(line(3), Not(HasSubstr("Keys in every window")));
    // The help is still waiting for a key inside run. It has to end before repwcls closes the
    // window that it was called for.
    press(Key::escape);
    repwcls(window);
  }
}

TEST_F(EnvironmentTest, HandlersReachEntriesAndSwitchesByTheirLabels) {
  Window& window = build(WindowId::definition);
  // Underscores are the fill of an entry. They go from both ends, and blanks go from the end only:
  // two blanks before x stay, and so does the underscore inside a_b.
  const std::pair<std::string_view, std::string_view> kEntries[] = {
      {"__a_b _ ", "a_b"}, {"  x__", "  x"}, {"_ _", ""}};
  for (const auto& [typed, read] : kEntries) {
    set_entry(window, Label::header, typed);
    EXPECT_EQ(entry_text(window, Label::header), read);
  }
  // A fraction is cut off, so 12.9 gives 12, and a number too large for an int gives the largest
  // int. Text without a number gives an empty optional, not 0.
  const std::pair<std::string_view, std::optional<int>> kNumbers[] = {
      {" 12.9__", 12}, {"-3", -3}, {"1e300", 2147483647}, {"", {}}, {"?", {}}, {".", {}}};
  for (const auto& [typed, number] : kNumbers) {
    set_entry(window, Label::width, typed);
    EXPECT_EQ(entry_number(window, Label::width), number) << typed;
  }

  EXPECT_EQ(choice(window), Label::none);
  set_choice(window, Label::usage_group);
  EXPECT_EQ(choice_number(window), 3);
  // The loop only keeps reading events, so that the clicks and the typing below reach the window.
  run([&] {
    while (xufsio(window.host) != Event::closed) {
    }
  });
  click("ANALYSIS");
  click("FLOW");
  // The leading blank and the small letters are deliberate input: entry_holds must still match the
  // label.
  fill("Justify", " center");
  EXPECT_EQ(choice(window), Label::usage_analysis);
  EXPECT_TRUE(is_checked(window, Label::flow) && !is_checked(window, Label::id));
  EXPECT_TRUE(entry_holds(window, Label::justify, Label::center));
}

TEST_F(EnvironmentTest, ClosingAnswersTheNewestWindowAndKeepsColours) {
  Window& first = build(WindowId::order);
  Window& second = build(WindowId::justify);
  // Counted before the third window exists, so closing that one must release the window and the
  // data that make_data gave it.
  const std::size_t blocks = live_blocks();
  Window& third = build(WindowId::formats);
  must(make_data<std::array<int, 9>>(third));
  third.host->background = Colour::blue;
  EXPECT_EQ(repwcls(third), &second);
  EXPECT_EQ(live_blocks(), blocks);
  // The answer is the newest window still open, even when an older one is closed.
  EXPECT_EQ(repwcls(first), &second);
  // This window comes from repwget alone and was not linked, so closing it answers nullptr
  // although second is still open.
  EXPECT_EQ(repwcls(*must(repwget(WindowId::order))), nullptr);
  // The colour set on the closed window comes back in a new one with the same id.
  EXPECT_EQ(build(WindowId::formats).host->background, Colour::blue);
  EXPECT_EQ(repwstk(WindowId::report, nullptr, {}, nullptr), &report_window());
}

TEST_F(EnvironmentTest, ColourListsAreMarkedAndReadBack) {
  Pane& list = pane(build(WindowId::break_after), PaneName::colours);
  colorlst(WindowId::break_after, list, Colour::green, Colour::white);
  EXPECT_EQ(list.fields[4].text(), "  GREEN   ");
  EXPECT_EQ(list.fields[4].colour, Colour::black);
  setcolor(list, Colour::none);
  EXPECT_EQ(marked_colour(list), Colour::none);

  setcolor(list, Colour::brown);
  // Marks RED besides BROWN. marked_colour answers with the first of them in list order, while
  // repfsel goes on to the next mark at each call and is empty after the last.
  set_marked(list.fields[2].attributes(), true);
  EXPECT_EQ(marked_colour(list), Colour::red);
  // Positions count from 1 and fields from 0, so position 3 is fields[2].
  EXPECT_EQ(repfsel(list).position, 3);
  EXPECT_EQ(repfsel(list).field->text(), "  BROWN   ");
  EXPECT_FALSE(repfsel(list));
}

TEST_F(EnvironmentTest, AProfileIsWrittenFromItsWindowAndReadBack) {
  Window& window = build(WindowId::profile);
  set_entry(window, Label::menu_library, " work_");
  set_entry(window, Label::menu_catalog, "_menus");
  set_entry(window, Label::report_menu, "mine");
  set_checked(window, Label::prompt, true);
  must(repsprf(window));
  // Saving writes the choice to the profile but does not switch it on in the running session.
  EXPECT_FALSE(report_block().prompter);
  using namespace std::string_literals;
  // The s suffix is needed because the second record holds zero bytes: a plain literal would end
  // at the first of them. The names are stored trimmed and in capitals.
  EXPECT_THAT(must(host::read_text_entry({xlprofl(), "REPORT", kProfileType})),
              ElementsAre("701", "\0\0\1\0\0\0\1\0"s, "WORK", "MENUS", "MINE", ""));

  // Cleared so that the name checked below can only have come from the profile.
  report_block().report_menu = {};
  // The catalog and its menu must exist before loadprf, or the standard menu would be attached
  // instead.
  const OpenCatalog menus{must(xlopen({"WORK", "MENUS"}, CatalogMode::write))};
  write_entry(menus.get(), "MINE", kMenuType, {"Own", "  Stop = quit"});
  must(loadprf(nullptr));
  EXPECT_TRUE(report_block().prompter && !report_block().no_pmenu);
  attach_menu(window, Menu::report);
  EXPECT_EQ(window.host->menu.entry.view(), "MINE");
}

TEST_F(EnvironmentTest, AProfileThatNamesMissingMenusSaysSoAndTheStandardOnesServe) {
  // These records differ from those that repsprf writes: another version, a flag record of one
  // character, padded names and no sixth record. They are read all the same, as the message about
  // NOWHERE shows.
  write_entry(xlprofl(), "REPORT", kProfileType, {"606D    ", "1", "WORK    ", "NOWHERE", "MINE"});
  ASSERT_EQ(prepare(), EnvironmentCode::ok);
  EXPECT_THAT(pending_messages(), ElementsAre(HasSubstr("NOWHERE")));
  EXPECT_EQ(report_window().host->menu.entry.view(), "REPMENU1");
}

TEST_F(EnvironmentTest, AProfileOfAnUnknownVersionIsIgnored) {
  write_entry(xlprofl(), "REPORT", kProfileType, {"999", "11111111"});
  EXPECT_EQ(prepare(), EnvironmentCode::ok);
  // The flag record is full of ones, so a prompter that is still off shows that nothing was taken
  // from it.
  EXPECT_FALSE(report_block().prompter);
  // The screen is up by now, so the warning waits for the MESSAGES window.
  EXPECT_THAT(pending_messages(), ElementsAre(HasSubstr("unknown version")));
  EXPECT_THAT(take_log(), Not(HasSubstr("unknown version")));
}

TEST_F(EnvironmentTest, AFailedStartLeavesNothingBehindAndCanBeTriedAgain) {
  auto& libraries = session.part<host::Libraries>();
  const std::filesystem::path help = must(libraries.directory("VYXHELP"));
  // The help library now points to a directory without the help, which stops the start with a code
  // of its own.
  must(libraries.assign("VYXHELP", directory.path()));
  EXPECT_EQ(prepare(), EnvironmentCode::not_available);
  must(libraries.assign("VYXHELP", help));
  // The second record is longer than the eight bytes that repsprf writes there. The start now gets
  // past the help library and fails on the profile.
  write_entry(xlprofl(), "REPORT", kProfileType, {"701     ", "more than eight bytes"});
  EXPECT_EQ(prepare(), EnvironmentCode::no_tables);
  EXPECT_EQ(report_block().environment_pool, nullptr);

  // A profile with nothing but its version is enough.
  write_entry(xlprofl(), "REPORT", kProfileType, {"701"});
  EXPECT_EQ(prepare(), EnvironmentCode::ok);
}

TEST_F(EnvironmentTest, ItemHelpComesFromTheOpenCatalog) {
  Window& window = build(WindowId::order);
  GlobalReportBlock& block = report_block();
  const auto help_on = [&](std::string_view item) {
    run([&] { repwhlp(window, item); });
    std::string shown = screen();
    // repwhlp may have returned already, and then there is no help to close.
    if (is_running()) press(Key::escape);
    return shown;
  };
  EXPECT_THAT(help_on("PRICE"), HasSubstr("The ORDER window"));

  block.open_catalog_name = {"WORK", "NOTES"};
  block.open_catalog = must(xlopen(block.open_catalog_name, CatalogMode::write));
  write_entry(block.open_catalog, "PRICE", kHelpType, {"plain"});
  EXPECT_THAT(help_on("PRICE"), HasSubstr("plain"));
  // Both entries are now called PRICE, and the one of the tutorial type is preferred.
  write_entry(block.open_catalog, "PRICE", kTutorialType, {"tutorial"});
  EXPECT_THAT(help_on("price"), HasSubstr("tutorial"));
  EXPECT_THAT(help_on(""), HasSubstr("The ORDER window"));
  // With a catalog open, an item that is not in it does not fall back to the window's help as
  // PRICE did above. The call returns false at once, so it needs no run.
  EXPECT_FALSE(repwhlp(window, "COST"));
  EXPECT_THAT(take_log(), HasSubstr("COST"));
}

TEST_F(EnvironmentTest, TheLogInterceptQueuesLongLinesInPieces) {
  ASSERT_EQ(prepare(), EnvironmentCode::ok);
  // A piece holds at most 200 bytes, and é takes two in UTF-8. The second piece would end in the
  // middle of it, so it stops at 199 and é starts the third.
  const std::string line = std::string(200, 'a') + std::string(199, 'b') + "é.";
  EXPECT_EQ(replog(nullptr, nullptr, line.c_str()), 3);
  EXPECT_EQ(replog(nullptr, nullptr, ""), 0);
  EXPECT_THAT(pending_messages(), ElementsAre(std::string(200, 'a'), std::string(199, 'b'), "é."));
}

TEST_F(EnvironmentTest, TheFormRuntimeGetsItsServicesThroughItsRoot) {
  EXPECT_EQ(fminit({}, nullptr, nullptr), Status::image_not_loaded);

  constexpr Routine kService = [] {};
  session.provide(zvbinit, [](const FormStart&) { return Status::ok; });
  // A service's number is 10 more than the index of its handle: 10 + 47 belongs in handles[47].
  session.provide(Service<Vector::form_runtime, 10 + 9, void()>{}, kService);
  session.provide(Service<Vector::form_runtime, 10 + 47, void()>{}, kService);
  session.provide(Service<Vector::form_runtime, 10 + 67, void()>{}, kService);
  EXPECT_EQ(fminit({}, nullptr, nullptr), Status::not_found);

  std::array<Routine, 69> handles{};
  // The root points into handles, so fminit fills this array and the test can look at the result.
  // Both must outlive the call.
  FormRoot root{.services = handles.data()};
  const NamedPointer ours{nullptr, control_block().task, &root};
  session.part<host::TaskExtensions>().named_pointers["__ZVB_ROOT"] = {&ours, nullptr, nullptr};
  EXPECT_EQ(fminit({}, nullptr, nullptr), Status::ok);
  // Handle 9 stays empty although a service 10 + 9 is there; the other two are filled in.
  EXPECT_THAT((std::array{handles[9], handles[47], handles[67]}),
              ElementsAre(nullptr, kService, kService));
}

TEST_F(EnvironmentTest, ATraceExitIsRemovedWithItsWindowWhenThereIsADisplayContext) {
  const auto close_traced_window = [] {
    Window& window = build(WindowId::order);
    window.trace_exit = [](HostWindow*, TraceWriter*, Window*) {};
    repwcls(window);
  };
  close_traced_window();
  EXPECT_EQ(bdvflsh(), Status::ok);

  int removed = 0;
  // The address of the counter stands in for a display context. This works only while nothing but
  // the service below looks behind the pointer.
  session.part<host::TaskExtensions>().display_context =
      reinterpret_cast<DisplayContext*>(&removed);
  session.provide(bdvext2,
                  [](DisplayContext* context, TraceMode mode, HostWindow*, TraceExit*, Window*) {
                    *reinterpret_cast<int*>(context) += mode == TraceMode::remove;
                  });
  close_traced_window();
  EXPECT_EQ(removed, 1);
}

TEST(Utilities, ListsAreReversedAndDoubleOwnersReleased) {
  BoxOwner owner;
  // The list is first, then last. The box other is outside it but shares the owner of last.
  ReportBox last{.owner = &owner}, first{.next = &last}, other{.owner = &owner};
  ReportBox* head = &first;
  EXPECT_EQ(reverse(head), &last);
  EXPECT_TRUE(head == &last && last.next == &first && !first.next);

  // After the reversal first is the end of the list and has no owner, so the search from it finds
  // no duplicate. The search from head meets last, and other gives up the owner.
  prohibit_dup_box_owner(&first, other);
  EXPECT_EQ(other.owner, &owner);
  prohibit_dup_box_owner(head, other);
  EXPECT_EQ(other.owner, nullptr);
}

}  // namespace
}  // namespace vyx::test
