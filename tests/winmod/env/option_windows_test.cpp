// ROPTIONS, PROFILE, RKEYS and the choice of colours.
#include "host/screen/desktop.h"
#include "host/screen/task_extensions.h"
#include "host/screen/text_entries.h"
#include "hostif/page_state.h"
#include "hostif/services/command_line.h"
#include "tests/support/replace_service.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/commands/report_commands.h"
#include "winmod/edit/keys_edits.h"
#include "winmod/env/colour_lists.h"
#include "winmod/env/colour_selection.h"
#include "winmod/env/dialog.h"
#include "winmod/env/display_context.h"
#include "winmod/env/form_runtime.h"
#include "winmod/env/manager.h"
#include "winmod/env/marks.h"

namespace vyx::test {
namespace {

using namespace winmod;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

/// The codes that the REPORT window's command handler has been given, apart from the one that opens
/// ROPTIONS and those that ask for nothing.
std::vector<Command> report_codes;

// The code is noted before cmdrept runs, so the list shows what the window was asked to do,
// whatever cmdrept then does with the window.
NextWindow note_report_code(Window& window, HandlerContext context) {
  if (window.code != Command::none && window.code != Command::roptions) {
    report_codes.push_back(window.code);
  }
  return cmdrept(window, context);
}

class OptionWindowTest : public DisplayTest {
 protected:
  // The handler can only be set once the base class has opened the REPORT window, so codes that
  // arise while the statements run are not noted. The list is a namespace variable that outlives a
  // fixture, and clearing it drops what an earlier report or test left there.
  void show(const std::string& statements) {
    DisplayTest::show(statements);
    report_window().command_handler = note_report_code;
    report_codes.clear();
  }

  // Call this only while ROPTIONS is open: repwpk gives a null pointer for a window that is
  // closed, and it is dereferenced here.
  static Window& options() { return *repwpk(WindowId::roptions); }

  // Taking the codes also empties the list, so each check sees only what was sent since the one
  // before it.
  static std::vector<Command> take_codes() { return std::exchange(report_codes, {}); }

  /// The labels of the check boxes that are ticked, in their order.
  static std::vector<Label> ticked(const Window& window) {
    std::vector<Label> labels;
    for (const Toggle& toggle : window.toggles) {
      if (toggle.label != Label::none && is_checked(window, toggle.label)) {
        labels.push_back(toggle.label);
      }
    }
    return labels;
  }

  /// Makes a catalog by writing an entry into it.
  static void make_catalog(const CatalogName& name) {
    const OpenCatalog catalog{must(xlopen(name, CatalogMode::write))};
    must(host::write_text_entry({catalog.get(), "NOTE", kHelpType}, {"a note"}));
  }
};

// ROPTIONS.

TEST_F(OptionWindowTest, RoptionsShowsTheOptionsOfTheReport) {
  show("DATA=sales NOCENTER HEADLINE BOX MISSING PANELS=2 SPLIT='*' LS=80 PS=40 SPACING=3;");
  command("roptions");
  ASSERT_EQ(title(), "ROPTIONS");
  EXPECT_THAT(ticked(options()), ElementsAre(Label::headline, Label::box, Label::missing));
  std::vector<std::string> numbers;
  for (const Label label :
       {Label::line_size, Label::page_size, Label::column_width, Label::column_spacing,
        Label::split, Label::panels, Label::panel_space}) {
    numbers.push_back(entry(options(), label).text());
  }
  // Each value stands at the right of an entry five characters wide, the split character too. The
  // column width of 9 and the panel space of 4 are not in the statements, so they are the
  // defaults.
  EXPECT_THAT(numbers, ElementsAre("   80", "   40", "    9", "    3", "    *", "    2", "    4"));
  EXPECT_EQ(entry_text(options(), Label::help_library), "");
  EXPECT_EQ(entry_text(options(), Label::help_catalog), "");
}

TEST_F(OptionWindowTest, EachChangeRerunsOrRefreshesTheReportAsItNeeds) {
  show("DATA=sales NOCENTER;");
  // One whole visit to ROPTIONS: open it, make a change, end with F3 and return the codes that the
  // visit sent to the REPORT window. Settings carry over from one visit to the next, so the order
  // of the checks below matters.
  const auto end_after = [&](const std::function<void()>& change) {
    command("roptions");
    change();
    press(Key::f3);
    EXPECT_EQ(repwpk(WindowId::roptions), nullptr);
    return take_codes();
  };
  // The inner function runs after this one has returned, so it must hold a copy of the label; a
  // reference to the parameter would dangle by then.
  const auto tick = [&](std::string_view label) { return [=, this] { click(label); }; };
  const auto set = [&](std::string_view caption, std::string_view value) {
    return [=, this] { fill(caption, value); };
  };
  using enum Command;
  // The report starts with NOCENTER, so this click turns centring on. Options that alter only the
  // look of the page ask for a redraw, while NAMED and the page size further down ask for a run.
  EXPECT_THAT(end_after(tick("CENTER")), ElementsAre(redraw));
  EXPECT_TRUE(must(xoptbgt("CENTER")));
  EXPECT_THAT(end_after(tick("HEADLINE")), ElementsAre(redraw));
  EXPECT_THAT(end_after(set("Spacing", "3")), ElementsAre(redraw));
  EXPECT_THAT(end_after(set("Line size", "70")), ElementsAre(redraw));
  EXPECT_EQ(must(xoptigt("LINESIZE")), 70);
  EXPECT_THAT(end_after(tick("NAMED")), ElementsAre(run));
  EXPECT_THAT(end_after(set("Page size", "30")), ElementsAre(run));
  // A new column width is stored, as the tuples at the end show, but sends nothing to the report
  // on display.
  EXPECT_THAT(end_after(set("Column width", "12")), IsEmpty());
  EXPECT_THAT(end_after([] {}), IsEmpty());

  // With DEFER on, the change of CENTER that follows sends no redraw. Panels still asks for a run,
  // and so does turning DEFER off again.
  EXPECT_THAT(end_after(tick("DEFER")), IsEmpty());
  EXPECT_THAT(end_after(tick("CENTER")), IsEmpty());
  EXPECT_THAT(end_after(set("Panels", "2")), ElementsAre(run));
  EXPECT_THAT(end_after(tick("DEFER")), ElementsAre(run));

  const ReportWindowData& data = report_data();
  const GlobalReportBlock& block = report_block();
  // The values gathered over all the visits must stand both in the window's data and in the global
  // block. The page size is compared in the window's data only.
  EXPECT_EQ(std::tuple(data.spacing, data.column_width, data.panels, data.page_size),
            std::tuple(3, 12, 2, 30));
  EXPECT_EQ(std::tuple(block.spacing, block.column_width, block.panels), std::tuple(3, 12, 2));
  EXPECT_TRUE(data.named && block.named && data.headline && block.headline && !data.deferred);
}

TEST_F(OptionWindowTest, RoptionsChangesThePage) {
  show("DATA=sales NOCENTER;");
  // The text is looked for first without NAMED, so that finding it later shows that the option
  // made it appear.
  EXPECT_THAT(screen(), Not(HasSubstr("region=East")));
  command("roptions");
  click("NAMED");
  press(Key::f3);
  EXPECT_THAT(screen(), HasSubstr("\n  region=East    product=Bolts    units=12\n"));
}

TEST_F(OptionWindowTest, AValueBelowItsRangeIsReplacedAndTheWindowStays) {
  show("DATA=sales;");
  command("roptions");
  // This value is in range and is there to show that one END can store a good value while it
  // corrects two bad ones: 0 becomes 1 for the column width, and -2 becomes 0 for the panel space.
  fill("Page size", "30");
  fill("Column width", "0");
  fill("Panel space", "-2");
  press(Key::f3);
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("column width must be at least 1"));
  EXPECT_THAT(window_text(), HasSubstr("panel space cannot be below 0"));
  // The first F3 ended ROPTIONS and brought up MESSAGES; this one closes MESSAGES and uncovers
  // ROPTIONS, which has stayed open with the corrected values.
  press(Key::f3);
  ASSERT_EQ(title(), "ROPTIONS");
  EXPECT_EQ(entry(options(), Label::column_width).text(), "    1");
  EXPECT_EQ(entry(options(), Label::panel_space).text(), "    0");
  EXPECT_EQ(std::tuple(report_data().page_size, report_data().column_width), std::tuple(30, 1));
  // No code is sent while the window stays open, although the page size has already changed from
  // its old value to 30.
  EXPECT_THAT(take_codes(), IsEmpty());

  // The page size was stored by the first END, and the second still reruns the report.
  press(Key::f3);
  EXPECT_EQ(repwpk(WindowId::roptions), nullptr);
  EXPECT_THAT(take_codes(), ElementsAre(Command::run));
}

TEST_F(OptionWindowTest, TheLargestPageSizeFitsItsEntryAndComesBackWhole) {
  show("DATA=sales PS=32767;");
  command("roptions");
  // Five digits fill the five-character entry exactly. Were one cut off, F3 would read back
  // another number and ask for a run, which the last check rules out.
  EXPECT_EQ(entry(options(), Label::page_size).text(), "32767");
  press(Key::f3);
  EXPECT_EQ(std::tuple(report_data().page_size, must(xoptigt("PAGESIZE"))),
            std::tuple(32767, 32767));
  EXPECT_THAT(take_codes(), IsEmpty());
}

TEST_F(OptionWindowTest, SizesThatTheSystemRefusesAreKeptAsTheyWere) {
  show("DATA=sales;");
  command("roptions");
  // Both refusals come from a single END and are told of together. The line size stays at 96 in
  // the window's data and in the system option alike, so the two do not drift apart.
  fill("Line size", "5");
  fill("Page size", "2");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("does not take 5 as the line size"));
  EXPECT_THAT(window_text(), HasSubstr("does not take 2 as the page size"));
  EXPECT_EQ(std::tuple(report_data().line_size, must(xoptigt("LINESIZE"))), std::tuple(96, 96));
  press(Key::f3);
  EXPECT_EQ(title(), "ROPTIONS");
}

TEST_F(OptionWindowTest, BoxGoesWithNeitherWrapNorFlow) {
  // WRAP is an option of the whole report and FLOW belongs to one column, so the clash has to be
  // found in both places.
  for (const char* statements :
       {"DATA=sales WRAP;", "DATA=sales; DEFINE product / FLOW WIDTH=4;"}) {
    SCOPED_TRACE(statements);
    show(statements);
    command("roptions");
    click("BOX");
    press(Key::f3);
    EXPECT_THAT(window_text(), HasSubstr("BOX cannot be used together with FLOW or WRAP"));
    press(Key::f3);
    EXPECT_EQ(title(), "ROPTIONS");
    // The box is still ticked after the refusal. The second click clears it, which removes the
    // clash and lets F3 close the window.
    click("BOX");
    press(Key::f3);
    EXPECT_EQ(repwpk(WindowId::roptions), nullptr);
    // The report is ended here so that the next pass can start another with its own statements.
    command("quit");
  }
}

TEST_F(OptionWindowTest, MissingFreesTheValuesThatExploreChose) {
  show("DATA=sales;");
  // Gives the first subset an array of two values from the environment's pool, the state that
  // turning MISSING on has to undo. Pointer and count must be reset together, or a count of 2
  // would be left beside a null pointer.
  run([] {
    ReportWindowData& data = report_data();
    data.subsets[0].values = must(report_block().environment_pool->make<std::int64_t>(2));
    data.subsets[0].count = 2;
  });
  command("roptions");
  click("MISSING");
  press(Key::f3);
  EXPECT_TRUE(report_block().missing);
  EXPECT_EQ(std::tuple(report_data().subsets[0].values, report_data().subsets[0].count),
            std::tuple(nullptr, 0));
  EXPECT_THAT(take_codes(), ElementsAre(Command::run));
}

TEST_F(OptionWindowTest, TheUsersHelpCatalogIsOpenedAndClosedHere) {
  make_catalog({"WORK", "NOTES"});
  make_catalog({"WORK", "OTHER"});
  show("DATA=sales;");
  GlobalReportBlock& block = report_block();
  command("roptions");
  fill("Library", "work");
  fill("Catalog", "notes");
  press(Key::f3);
  ASSERT_NE(block.open_catalog, nullptr);
  // The name is kept in the case in which it was typed, though the message about a catalog that
  // cannot be opened shows it in capitals.
  EXPECT_EQ(block.open_catalog_name.catalog.view(), "notes");
  // The pointer is kept to show that a failed change leaves the very same catalog open, and not
  // merely one of the same name.
  Catalog* const notes = block.open_catalog;

  command("roptions");
  EXPECT_EQ(entry_text(options(), Label::help_library), "work");
  EXPECT_EQ(entry_text(options(), Label::help_catalog), "notes");
  fill("Catalog", "nowhere");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("NOWHERE"));
  press(Key::f3);
  EXPECT_EQ(title(), "ROPTIONS");
  EXPECT_EQ(block.open_catalog, notes);
  EXPECT_EQ(block.open_catalog_name.catalog.view(), "notes");

  block.name_rule = 0;  // plain names only
  fill("Catalog", "no good");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("no good is not a valid name"));
  press(Key::f3);
  // The refused name left ROPTIONS open, so the next one is typed straight into it without giving
  // the command again.
  fill("Catalog", "other");
  press(Key::f3);
  EXPECT_EQ(repwpk(WindowId::roptions), nullptr);
  EXPECT_EQ(block.open_catalog_name.catalog.view(), "other");

  command("roptions");
  // An empty catalog name is enough to close the catalog. Both stored names are cleared, although
  // the library entry was not touched.
  fill("Catalog", "");
  press(Key::f3);
  EXPECT_EQ(block.open_catalog, nullptr);
  EXPECT_TRUE(block.open_catalog_name.library.empty() && block.open_catalog_name.catalog.empty());
}

TEST_F(OptionWindowTest, PromptOpensThePrompterAndClosesItAgain) {
  show("DATA=sales;");
  command("roptions");
  click("PROMPT");
  press(Key::f3);
  EXPECT_TRUE(report_block().prompter);
  EXPECT_EQ(title(), "PROMPTER");
  EXPECT_NE(repwpk(WindowId::prompt_finish), nullptr);
  EXPECT_EQ(repwpk(WindowId::roptions), nullptr);
  press(Key::enter);

  run([] { open_window(WindowId::prompt_finish); });  // behind the REPORT window
  command("roptions");
  // The first visit turned prompting on, so this click turns it off. That has to close the
  // prompter's page and leave REPORT in front, even with a prompt_finish window lying behind it.
  click("PROMPT");
  press(Key::f3);
  EXPECT_FALSE(report_block().prompter);
  EXPECT_EQ(prompter_page(), nullptr);
  EXPECT_EQ(title(), "REPORT");
}

/// Every value that ROPTIONS sets, of both blocks and of the system.
auto report_options() {
  // The position of each value matters, since the test below compares the first list with
  // written-out numbers: ten switches, then line size, page size, column width, spacing, split
  // character, panels and panel space. The catalog names are copied into strings, so a result
  // stays valid after the block is reset.
  const ReportWindowData& r = report_data();
  const GlobalReportBlock& b = report_block();
  return std::tuple(
      std::vector<int>{r.deferred, r.center, r.headline, r.headskip, r.named, r.no_header,
                       r.show_all, r.wrap, r.box, b.missing, r.line_size, r.page_size,
                       r.column_width, r.spacing, r.split, r.panels, r.panel_space},
      std::vector<int>{b.headline, b.headskip, b.named, b.no_header, b.show_all, b.wrap, b.box,
                       b.column_width, b.spacing, b.split, b.panels, b.panel_space},
      std::vector<int>{must(xoptigt("LINESIZE")), must(xoptigt("PAGESIZE")),
                       must(xoptbgt("CENTER"))},
      std::string{b.open_catalog_name.library.view()},
      std::string{b.open_catalog_name.catalog.view()});
}

TEST_F(OptionWindowTest, EveryOptionIsKeptByAStoredReport) {
  make_catalog({"WORK", "NOTES"});
  show("DATA=sales;");
  command("roptions");
  // WRAP is left out because BOX cannot be combined with it; END would otherwise keep the window
  // open.
  for (const char* label : {"DEFER", "CENTER", "HEADLINE", "HEADSKIP", "NAMED", "NOHEADER",
                            "SHOWALL", "BOX", "MISSING"}) {
    click(label);
  }
  const std::pair<const char*, const char*> kValues[] = {
      {"Line size", "72"},  {"Page size", "40"},      {"Column width", "11"},
      {"Spacing", "3"},     {"Split character", "*"}, {"Panels", "2"},
      {"Panel space", "5"}, {"Library", "WORK"},      {"Catalog", "NOTES"}};
  for (const auto& [caption, value] : kValues) fill(caption, value);
  press(Key::f3);
  ASSERT_EQ(repwpk(WindowId::roptions), nullptr);
  const auto stored = report_options();
  // CENTER is on at the start, so its click gives the 0 in second place. The other 0 is WRAP,
  // which was not clicked.
  EXPECT_EQ(std::get<0>(stored),
            (std::vector<int>{1, 0, 1, 1, 1, 1, 1, 0, 1, 1, 72, 40, 11, 3, '*', 2, 5}));

  run([] {
    ReportWindowData& data = report_data();
    GlobalReportBlock& block = report_block();
    // The options are stored along with the columns under this name. The same request is still in
    // place when load reads them back at the end of the block.
    data.request = {"", "WORK", "SHELF", "OPTIONS"};
    must(data.columns.store(&data));

    ReportWindowData fresh;
    fresh.line_size = data.line_size = 96;
    fresh.page_size = data.page_size = 60;
    must(xoptist("LINESIZE", 96));
    must(xoptist("PAGESIZE", 60));
    must(xoptbst("CENTER", true));
    // Each option is moved away from what was stored, apart from WRAP, which was off already. An
    // option that load failed to restore would then show up as a difference, in the window's data,
    // the global block or the system.
    data.deferred = false;
    data.headline = data.headskip = data.named = data.no_header = false;
    data.show_all = data.wrap = data.box = block.missing = false;
    data.center = true;
    data.column_width = block.column_width = 9;
    data.spacing = block.spacing = 2;
    data.split = block.split = '/';
    data.panels = block.panels = 1;
    data.panel_space = block.panel_space = 4;
    block.headline = block.headskip = block.named = block.no_header = false;
    block.show_all = block.wrap = block.box = false;
    // The block's pointer is set to null as the catalog is closed, so that it does not go on
    // pointing at a closed one.
    ignore(xlclose(std::exchange(block.open_catalog, nullptr)));
    block.open_catalog_name = {};

    // The present columns go first, so what the report holds afterwards comes from the stored
    // entry.
    must(data.columns.delete_items());
    must(data.columns.load(&data));
  });
  EXPECT_EQ(report_options(), stored);
  // The tuple compares only the names of the help catalog, so this checks separately that load has
  // opened it again.
  EXPECT_NE(report_block().open_catalog, nullptr);
}

// PROFILE.

TEST_F(OptionWindowTest, ProfileShowsTheEnvironmentWhenNothingIsStored) {
  show("DATA=sales;");
  run([] {
    // No profile entry has been written, so the window has only these values of the running report
    // to show. The report menu is not set here and appears empty.
    report_block().profile = {"MINE", "MENUS"};
    report_block().compute_menu = "EDITING";
  });
  command("profile");
  ASSERT_EQ(title(), "PROFILE");
  Window& window = *repwpk(WindowId::profile);
  EXPECT_EQ(entry_text(window, Label::menu_library), "MINE");
  EXPECT_EQ(entry_text(window, Label::menu_catalog), "MENUS");
  EXPECT_EQ(entry_text(window, Label::report_menu), "");
  EXPECT_EQ(entry_text(window, Label::compute_menu), "EDITING");
  EXPECT_THAT(ticked(window), ElementsAre(Label::offer_to_store));
}

TEST_F(OptionWindowTest, ProfileShowsWhatIsStoredInAnyKnownVersion) {
  using namespace std::string_literals;
  for (const char* version : {"606D    ", "701     "}) {
    SCOPED_TRACE(version);
    // The switches are one record of eight bytes. The s suffix is needed because the record
    // contains null bytes: taken as a plain C string it would end after the first byte. The blanks
    // after MENUS are not shown in the window.
    must(host::write_text_entry(
        {xlprofl(), "REPORT", kProfileType},
        {version, "\1\0\0\0\1\0\1\0"s, "        ", "MENUS      ", "", "EDIT"}));
    show("DATA=sales;");
    command("profile");
    Window& window = *repwpk(WindowId::profile);
    EXPECT_EQ(entry_text(window, Label::menu_catalog), "MENUS");
    EXPECT_EQ(entry_text(window, Label::compute_menu), "EDIT");
    EXPECT_THAT(ticked(window), ElementsAre(Label::offer_to_store, Label::no_menus));
    // Leaves the window, and then the report, so that the next pass reads an entry with the other
    // version from a fresh start.
    press(Key::escape);
    command("quit");
  }
}

TEST_F(OptionWindowTest, AProfileOfAnUnknownVersionIsToldOfAndTheEnvironmentShown) {
  show("DATA=sales;");
  // Written after the report has started, so that the command is what meets the unknown version.
  // The records after the version are not used: the window shows the same single tick as when
  // nothing is stored.
  must(host::write_text_entry({xlprofl(), "REPORT", kProfileType}, {"999", "11111111"}));
  command("profile");
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("unknown version"));
  press(Key::f3);
  ASSERT_EQ(title(), "PROFILE");
  EXPECT_THAT(ticked(*repwpk(WindowId::profile)), ElementsAre(Label::offer_to_store));
}

TEST_F(OptionWindowTest, AWarningAboutTheProfileAtTheStartWaitsInMessages) {
  // Here the entry is there before the report starts, so the warning arises during the start and
  // has to wait until there is a window to show it.
  must(host::write_text_entry({xlprofl(), "REPORT", kProfileType}, {"999", "11111111"}));
  show("DATA=sales; COLUMN region units;");
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("unknown version"));
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  command("quit");
  // The warning was shown in MESSAGES, so it must not be repeated in the log when the report ends.
  EXPECT_THAT(take_log(), Not(HasSubstr("unknown version")));
}

Result<int> refuse_to_read(CatalogMember*, std::span<char>) { return Status::no_memory; }

TEST_F(OptionWindowTest, AProfileWhoseVersionCannotBeReadIsToldOfAsOfAnUnknownOne) {
  show("DATA=sales;");
  must(host::write_text_entry({xlprofl(), "REPORT", kProfileType}, {"701", "11111111"}));
  // Replaced only after the start and after the entry is written, so that the profile command
  // alone meets the failure. The entry has version 701, so the message about an unknown version
  // comes from the failed read and not from the contents.
  replace_service(xlmread, refuse_to_read);
  command("profile");
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("not enough memory"));
  EXPECT_THAT(window_text(), HasSubstr("unknown version"));
  press(Key::f3);
  ASSERT_EQ(title(), "PROFILE");
  EXPECT_THAT(ticked(*repwpk(WindowId::profile)), ElementsAre(Label::offer_to_store));
}

TEST_F(OptionWindowTest, EachLaterRecordThatCannotBeReadIsToldOfAndTheRestKept) {
  using namespace std::string_literals;
  show("DATA=sales;");
  // The switches can be read; the four names after them are too long for their fields.
  const std::string too_long(40, 'N');
  must(host::write_text_entry(
      {xlprofl(), "REPORT", kProfileType},
      {"701     ", "\0\0\1\0\0\0\0\0"s, too_long, too_long, too_long, too_long}));
  command("profile");
  ASSERT_EQ(title(), "MESSAGES");
  const std::string told = window_text();
  std::size_t each = 0;
  // Counts the messages: find moves at to the next match, and the step of one keeps it from
  // finding the same match again. Four are expected, one for each name that is too long.
  for (std::size_t at = 0; (at = told.find("VYXUSER.PROFILE.REPORT is damaged", at)) != told.npos;
       ++at) {
    ++each;
  }
  EXPECT_EQ(each, 4u) << told;
  press(Key::f3);
  ASSERT_EQ(title(), "PROFILE");
  // The stored switches tick PROMPT and leave offer_to_store clear, unlike the defaults, so this
  // shows that the record before the damaged ones was kept.
  EXPECT_THAT(ticked(*repwpk(WindowId::profile)), ElementsAre(Label::prompt));
}

TEST_F(OptionWindowTest, ProfileTakesEffectAtTheNextStart) {
  make_catalog({"WORK", "MENUS"});
  show("DATA=sales;");
  const std::string menus = line(1);
  EXPECT_THAT(menus, HasSubstr("File"));
  command("profile");
  // The blank in front and the underscore behind are dropped and the letters made capitals: the
  // library is stored as WORK.
  fill("Library of your own menus", " work_");
  fill("Their catalog", "menus");
  click("No menus");
  // A command that the window does not know gives a message and leaves it open, with what was
  // typed still in place for F3 to store.
  command("nonsense");
  EXPECT_THAT(message(), HasSubstr("cannot be used in this window"));
  press(Key::f3);
  EXPECT_EQ(repwpk(WindowId::profile), nullptr);
  EXPECT_EQ(report_block().profile.library.view(), "WORK");
  // The running report keeps its menus; the switch is read from the stored profile when the next
  // report starts.
  EXPECT_FALSE(report_block().no_pmenu);
  command("quit");

  host::desktop().menus_shown = false;  // as in a new run of the program
  show("DATA=sales;");
  EXPECT_TRUE(report_block().no_pmenu);
  EXPECT_THAT(line(1), Not(HasSubstr("File")));
  command("profile");
  Window& window = *repwpk(WindowId::profile);
  EXPECT_EQ(entry_text(window, Label::menu_catalog), "MENUS");
  EXPECT_THAT(ticked(window), ElementsAre(Label::offer_to_store, Label::no_menus));
}

Status refuse_to_write(CatalogMember*, std::string_view, RecordKind) { return Status::no_memory; }

TEST_F(OptionWindowTest, AProfileThatCannotBeWrittenKeepsTheWindowOpen) {
  show("DATA=sales;");
  command("profile");
  fill("Library of your own menus", "work");
  // Replaced once the window is open, so that only the write made by F3 fails. Escape still closes
  // the window afterwards, since it does not need the write to succeed.
  replace_service(xlmwrit, refuse_to_write);
  press(Key::f3);
  EXPECT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("not enough memory"));
  press(Key::f3);
  EXPECT_EQ(title(), "PROFILE");
  press(Key::escape);
  EXPECT_EQ(repwpk(WindowId::profile), nullptr);
}

// RKEYS.

class KeysWindowTest : public OptionWindowTest {
 protected:
  // The definitions have to be stored before show, because the report reads them as it starts.
  void start_with_keys(const host::TextLines& keys) {
    must(host::write_text_entry({xlprofl(), "REPORT", kKeysType}, keys));
    show("DATA=sales;");
    open(WindowId::rkeys);
  }

  // Gives the keys in the order of their fields. Blank fields are places in the list with no key,
  // and are left out.
  static std::vector<std::string> listed() {
    std::vector<std::string> texts;
    for (const Field& field : pane(*repwpk(WindowId::rkeys), PaneName::list).fields) {
      if (!field.is_blank()) texts.emplace_back(trimmed(field.text()));
    }
    return texts;
  }
};

TEST_F(KeysWindowTest, ListsTheKeysThatStandForACommandOfTheReportWindow) {
  // Three of the seven are not listed: F2 has a word after its command, and End and Cancel are not
  // among the commands that this window offers. Case does not matter, and the list shows each
  // command in its own spelling.
  start_with_keys({"F1 = rstore", "F2 = RStore x", "F3 = End", "F4 = cshrink", "F5 = Contract",
                   "F6 = add_left", "Esc = Cancel"});
  ASSERT_EQ(title(), "RKEYS");
  EXPECT_THAT(listed(),
              ElementsAre("RStore    <F1>", "CShrink   <F4>", "Contract  <F5>", "Add_left  <F6>"));
  // The definition itself keeps the user's spelling; only the list shows RStore.
  EXPECT_EQ(xukeyrd(report_block().keys, 1), "rstore");
  // The window is a strip that ends at the last row of the screen. The REPORT window is shortened
  // to end above it, and gets the full height back when the strip is closed.
  const Area strip = wuxwinf(repwpk(WindowId::rkeys)->host).place;
  EXPECT_EQ(strip.last_row(), wuxwaws(nullptr).rows);
  EXPECT_LT(wuxwinf(report_window().host).place.last_row(), strip.row);

  press(Key::escape);
  EXPECT_EQ(wuxwinf(report_window().host).place.rows, wuxwaws(nullptr).rows);
}

TEST_F(KeysWindowTest, DefinitionsThatCannotBeReadLeaveEveryKeyItsUsualCommand) {
  // Only the second line is malformed, for want of an equals sign, yet none of the three is used:
  // F3 remains End and F8 remains Page.
  start_with_keys({"F3 = cshrink", "F1 rstore", "F8 = contract"});
  // A warning given before the screen starts waits in MESSAGES.
  EXPECT_THAT(screen(), HasSubstr("MESSAGES"));
  EXPECT_THAT(screen(), HasSubstr("Your key definitions could not be read"));
  const std::pair<int, const char*> usual[] = {
      {1, "Help"}, {3, "End"}, {8, "Page"}, {13, "Cancel"}};
  for (const auto& [key, command] : usual) EXPECT_EQ(xukeyrd(report_block().keys, key), command);
}

TEST_F(KeysWindowTest, ShowsNoMoreThanTwelveKeysAndNamesOfEightCharacters) {
  host::TextLines keys;
  for (const char* key :
       {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Esc", "PgUp"}) {
    keys.push_back(std::string{key} + " = Page");
  }
  // Only key 2 has a long label, so the second text shows the cut: "Function key two" becomes
  // "Function", its first eight characters. Of the fourteen definitions the first twelve are
  // listed.
  replace_service(xukeylb,
                  [](int key) -> std::string_view { return key == 2 ? "Function key two" : "F"; });
  start_with_keys(keys);
  const std::vector<std::string> texts = listed();
  ASSERT_EQ(texts.size(), 12);
  EXPECT_EQ(texts[1], "Page      <Function>");
}

TEST_F(KeysWindowTest, ChoosingAKeyRunsItsCommandInTheReportWindow) {
  start_with_keys({"F1 = Refresh", "F2 = Contract", "F3 = Message", "F4 = RKeys"});
  click("Refresh");
  EXPECT_THAT(take_codes(), ElementsAre(Command::refresh));
  EXPECT_EQ(title(), "RKEYS");
  // The strip stays in front after a command, so keys can be chosen one after another. Message
  // differs because its command opens a window of its own.
  click("Contract");
  EXPECT_THAT(take_codes(), ElementsAre(Command::contract));
  click(Position{find("RKeys").row + 2, 70});  // where nothing is listed
  EXPECT_THAT(take_codes(), IsEmpty());
  EXPECT_EQ(title(), "RKEYS");
  click("Message");
  EXPECT_THAT(take_codes(), ElementsAre(Command::messages));
  EXPECT_EQ(title(), "MESSAGES");
}

TEST_F(KeysWindowTest, OnlyWordsOfTheCommandListOrTheReportWindowRun) {
  start_with_keys({"F1 = Refresh"});
  // Puts a word into the first field of the list, sets the cursor on it and calls edtcmd directly,
  // as if the user had chosen it. The position is what the replaced xuinlst will report for any
  // word.
  const auto run_word = [&](std::string_view word, int position) {
    // Static, so that the replacement below can read it without capturing anything, and so that it
    // still exists after this call has returned.
    static int given;
    given = position;
    replace_service(xuinlst, [](HostWindow*, std::string_view) { return given; });
    run([word] {
      Window& keys = *repwpk(WindowId::rkeys);
      Field& field = pane(keys, PaneName::list).fields.front();
      field.set_text(std::string{word} + "  <F1>");
      keys.host->panes.front().cursor = field.place;
      keys.code = Command::unknown;
      EXPECT_EQ(must(edtcmd(keys, nullptr)), &keys);
    });
    return take_codes();
  };
  // A position of -1 leaves the word to be matched against the REPORT window's own commands:
  // Expander is accepted there and Nonsense is not. Other positions decide by number whatever the
  // word says: 16 gives page and 3025 scroll_down, while 38 and 999 give nothing.
  EXPECT_THAT(run_word("Nonsense", -1), IsEmpty());
  EXPECT_THAT(run_word("Beyond", 38), IsEmpty());
  EXPECT_THAT(run_word("Beyond", 999), IsEmpty());
  EXPECT_THAT(run_word("Expander", -1), ElementsAre(Command::expand));
  EXPECT_THAT(run_word("Page", 16), ElementsAre(Command::page));
  EXPECT_THAT(run_word("Forward", 3025), ElementsAre(Command::scroll_down));
  EXPECT_EQ(repwpk(WindowId::rkeys)->code, Command::none);
}

// The colours of a group of windows.

TEST_F(OptionWindowTest, ColoursChosenForAGroupReachItsWindowsAndTheReport) {
  show("DATA=sales; DEFINE units / COLOR=RED;");
  // Gives the first column a colour of its own. With the red of units, the third, that leaves the
  // second as the one with none, which should follow the group.
  run([] { must(must(report_data().columns.item_at(1)).set_colour(Colour::blue)); });
  const Colour text_colour = report_block().colour;
  open(WindowId::colour_groups);
  ASSERT_EQ(title(), "COLORS");
  click("REPORT");
  open(WindowId::colour_lists);
  Window& lists = *repwpk(WindowId::colour_lists);
  std::vector<Pane*> panes;
  for (Pane& each : lists.host->panes) {
    if (each.name == static_cast<int>(PaneName::colours)) panes.push_back(&each);
  }
  ASSERT_EQ(panes.size(), 6);
  // Only the blanks at the end are trimmed, so the two in front of the name remain.
  EXPECT_EQ(trimmed(panes[0]->fields[1].text()), "  BLUE");

  run([&] {
    Window& groups = *repwpk(WindowId::colour_groups);
    repwprf(lists, groups);  // nothing is marked, and nothing changes
    EXPECT_EQ(report_block().colour, text_colour);
    // The panes stand for parts of a window: the checks below show the first setting the
    // background and the last the text. The others are left unmarked, and so the border keeps the
    // host's colour.
    setcolor(*panes[0], Colour::yellow);
    setcolor(*panes[5], Colour::green);
    repwprf(lists, groups);
  });
  const WindowRow& row = *window_row(WindowId::report);
  EXPECT_EQ(row.colours.background, Colour::yellow);
  EXPECT_EQ(row.colours.border, kHostColour);
  EXPECT_EQ(row.colours.text, Colour::green);
  EXPECT_EQ(report_window().host->background, Colour::yellow);
  EXPECT_NE(report_window().host->command_colour, kHostColour);
  EXPECT_EQ(report_block().colour, Colour::green);
  // Columns with a colour of their own keep it, whether it came from set_colour or from DEFINE.
  // The second has none and takes the new text colour.
  EXPECT_EQ(must(must(report_data().columns.item_at(1)).colour()), Colour::blue);
  EXPECT_EQ(must(must(report_data().columns.item_at(3)).colour()), Colour::red);
  EXPECT_EQ(must(must(report_data().columns.item_at(2)).colour()), Colour::green);
  // MESSAGES is not in the group that was chosen, so its colours must not move.
  EXPECT_EQ(window_row(WindowId::messages)->colours.background, kHostColour);
}

// The form runtime and the display context.

TEST_F(OptionWindowTest, AFailedStartOfTheFormRuntimeIsAnsweredAtOnce) {
  static int loads = 0;
  session.provide(zvbinit, [](const FormStart&) { return Status::no_memory; });
  replace_service(zvbload, [](void*, void*, Status status) {
    ++loads;
    return status;
  });
  EXPECT_EQ(fminit({}, nullptr, nullptr), Status::no_memory);
  // The count shows that fminit returns the failure of zvbinit without going on to zvbload.
  EXPECT_EQ(loads, 0);
}

TEST_F(OptionWindowTest, AQuestionGoesToTheDisplayContextWhenThereIsOne) {
  replace_service(wurrqst, [](const Question&) -> Result<int> { return 1; });
  session.provide(bdvrqs2, [](DisplayContext*, const Question&) -> Result<int> {
    return {Status::no, 2};
  });
  const Question question{"Which one?", {}};
  EXPECT_EQ(must(bdvrqst(question)), 1);

  // Any address that is not null will do as a context, since the replaced bdvrqs2 does not look at
  // it.
  int context = 0;
  session.part<host::TaskExtensions>().display_context =
      reinterpret_cast<DisplayContext*>(&context);
  const Result<int> answer = bdvrqst(question);
  // The status comes back unchanged but the value 2 does not: an answer whose status is no carries
  // 0.
  EXPECT_EQ(std::pair(answer.status, answer.value), std::pair(Status::no, 0));
}

}  // namespace
}  // namespace vyx::test
