// SAVE DEFINITION and LOAD REPORT: naming, storing, choosing and loading a stored report.
#include "hostif/services/catalogs.h"
#include "tests/support/replace_service.h"
#include "tests/winmod/commands/display_fixture.h"
#include "winmod/commands/state_stack.h"
#include "winmod/env/manager.h"

namespace vyx::test {
namespace {

using testing::HasSubstr;
using testing::Not;

// Works the store and load windows with the keys of a user and then looks at the window text, the
// catalogs in WORK and winmod::report_data(). The request in the report data remembers the names
// of the last store, so the order of stores within a test decides what the next window shows or
// chooses.
class StorageTest : public DisplayTest {
 protected:
  void save_as(std::string_view library, std::string_view catalog, std::string_view name,
               std::string_view description = {}) {
    open(WindowId::save_definition);
    fill("Library", library);
    fill("Catalog", catalog);
    fill("Report name", name);
    // An empty description leaves the field as the window opened it, which may be with the
    // description of an earlier store.
    if (!description.empty()) fill("Description", description);
    press(Key::f3);
  }

  /// Writes an entry of type REPT whose first record is the given tag.
  void write_entry(std::string_view catalog, std::string_view name, std::string_view tag) {
    const OpenCatalog opened{must(xlopen({"WORK", catalog}, CatalogMode::write))};
    OpenMember member{must(xlmopen({opened.get(), name, kReportType}, MemberMode::write, ""))};
    must(xlmwrit(member.get(), tag, RecordKind::frame));
    // release() hands the member to this close, so the wrapper does not close it again.
    must(xlmclos(member.release(), Closing::keep));
  }

  bool has_entry(std::string_view catalog, std::string_view name) {
    const OpenCatalog opened{must(xlopen({"WORK", catalog}, CatalogMode::read))};
    return xlmfind({opened.get(), name, kReportType}) == Status::ok;
  }

  /// Puts back the report that the last load replaced. Answers whether there was one.
  bool go_back() {
    bool went_back = false;
    run([&] { went_back = must(winmod::reload(winmod::report_data())); });
    return went_back;
  }

  // Brackets are items with names of their own and each name is followed by a blank, so grouped
  // columns read as "( region units ) ".
  static std::string column_names() {
    std::string names;
    ignore(for_each(winmod::report_data().columns, [&](Definition column) {
      names += std::string{must(column.name())} + ' ';
      return Status::ok;
    }));
    return names;
  }
};

TEST_F(StorageTest, StoresUnderTheTypedNamesAndShowsThemTheNextTime) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  // The underscores are the padding of an entry field and are dropped from both ends: __reports__
  // is stored as reports. The library name is raised to upper case, while the other two keep their
  // case.
  save_as("work", "__reports__", "first", "Units by region");
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(message(), "The report is stored as WORK.reports.first.");
  EXPECT_TRUE(has_entry("reports", "first"));

  open(WindowId::save_definition);
  EXPECT_THAT(window_text(), HasSubstr("Library         WORK____"));
  EXPECT_THAT(window_text(), HasSubstr("Catalog         reports___"));
  EXPECT_THAT(window_text(), HasSubstr("Report name     first___"));
  EXPECT_THAT(window_text(), HasSubstr("Description     Units by region___"));
  fill("Report name", "second");
  fill("Description", "");
  press(Key::f3);
  EXPECT_EQ(message(), "The report is stored as WORK.reports.second.");
  // Clearing the field does not clear the description: the one of the first store stays in the
  // request.
  EXPECT_EQ(std::string{winmod::report_data().request.description.view()}, "Units by region");
}

TEST_F(StorageTest, AWrongOrMissingNameKeepsTheWindowOpenWithWhatWasTyped) {
  take_plain_names_only();
  show("DATA=sales NOCENTER; COLUMN region units;");
  open(WindowId::save_definition);
  fill("Catalog", "reports");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("Give a library, a catalog and a report name"));
  press(Key::f3);
  EXPECT_EQ(title(), "SAVE DEFINITION");

  fill("Library", "1st");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("1ST is not a valid name."));
  // The report name is still missing, but the invalid library is reported alone, and the first
  // message does not come back.
  EXPECT_THAT(window_text(), Not(HasSubstr("Give a library")));
  press(Key::f3);
  EXPECT_EQ(title(), "SAVE DEFINITION");
  EXPECT_THAT(window_text(), HasSubstr("Library         1ST_____"));
  EXPECT_THAT(window_text(), HasSubstr("Catalog         reports___"));

  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_TRUE(winmod::report_data().request.library.empty());
}

Status refuse_to_write(CatalogMember*, std::string_view, RecordKind) { return Status::no_memory; }

TEST_F(StorageTest, AStoreThatFailsKeepsTheWindowOpenWithTheNames) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  // Only the writing of records fails; the catalog and the member can still be opened, so the
  // failure comes in the middle of the store.
  replace_service(xlmwrit, refuse_to_write);
  save_as("work", "reports", "first");
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("not enough memory"));
  press(Key::f3);
  EXPECT_EQ(title(), "SAVE DEFINITION");
  EXPECT_THAT(window_text(), HasSubstr("Report name     first___"));
}

TEST_F(StorageTest, LoadReportOffersTheUsersOwnLibraryWhenTheKnownOneIsNotAssigned) {
  show("DATA=sales NOCENTER;");
  // A store would leave an assigned library in the request, so the unassigned one is set by hand.
  // The star marks the chosen row of a list.
  run([] { winmod::report_data().request.library = LibraryName("NOSUCH"); });
  open(WindowId::load_report);
  EXPECT_EQ(title(), "LOAD REPORT");
  EXPECT_THAT(window_text(), HasSubstr("*VYXUSER"));
}

TEST_F(StorageTest, LoadsTheChosenReportInPlaceOfTheShownOne) {
  directory.write("empty.vyxcat", "");
  show("DATA=sales NOCENTER; COLUMN region units;");
  // units is stored first because the window would otherwise open with the description of regions
  // already filled in. Without a description the list shows the name in upper case.
  save_as("work", "shelf", "units");
  save_as("work", "shelf", "regions", "Units by region");
  // By name, broken comes before regions and units, so it is the report chosen when the window
  // opens.
  write_entry("shelf", "broken", "999     ");

  open(WindowId::load_report);
  // The library of the last store, and in it the first catalog that holds a stored report.
  EXPECT_THAT(window_text(), HasSubstr("*WORK"));
  EXPECT_THAT(window_text(), HasSubstr("*SHELF"));
  EXPECT_THAT(window_text(), HasSubstr("*BROKEN"));
  EXPECT_THAT(window_text(), HasSubstr(" Units by region"));
  EXPECT_THAT(window_text(), HasSubstr(" UNITS"));

  // A report that cannot be read leaves the window open, however often END is tried.
  for (int tries = 0; tries < 2; ++tries) {
    press(Key::f3);
    ASSERT_EQ(title(), "MESSAGES");
    EXPECT_THAT(window_text(), HasSubstr("not a stored report of a version that can be read"));
    press(Key::f3);
    EXPECT_EQ(title(), "LOAD REPORT");
  }
  EXPECT_FALSE(go_back());
  EXPECT_EQ(column_names(), "( region units ) ");

  click("Units by region");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "regions");
  // Just one replaced report is kept: the first call puts it back and the second finds nothing.
  EXPECT_TRUE(go_back());
  EXPECT_FALSE(go_back());
}

TEST_F(StorageTest, LoadReportChoosesTheCatalogThatRloadNames) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  save_as("work", "rc", "regions");
  // alpha is stored last and is thus the catalog in the request; RLOAD has to win over it.
  save_as("work", "alpha", "units");
  command("rload work.rc");
  ASSERT_EQ(title(), "LOAD REPORT");
  EXPECT_THAT(window_text(), HasSubstr("*RC"));
  EXPECT_THAT(window_text(), HasSubstr("*REGIONS"));
  EXPECT_THAT(window_text(), Not(HasSubstr("UNITS")));
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(std::string{winmod::report_data().request.catalog.view()}, "rc");
  EXPECT_EQ(std::string{winmod::report_data().request.entry.view()}, "regions");
}

TEST_F(StorageTest, ACatalogWithoutStoredReportsLoadsNothing) {
  directory.write("empty.vyxcat", "");
  show("DATA=sales NOCENTER; COLUMN region units;");
  save_as("work", "shelf", "regions");
  open(WindowId::load_report);
  // Leaving shelf for a catalog without reports empties the choice, so END closes the window with
  // nothing to load and no report put aside.
  click("EMPTY");
  EXPECT_THAT(window_text(), Not(HasSubstr("REGIONS")));
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_FALSE(go_back());
}

}  // namespace
}  // namespace vyx::test
