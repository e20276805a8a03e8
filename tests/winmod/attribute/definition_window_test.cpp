// DEFINITION: what it shows of a column, what its OK, Apply and Cancel do to the report, and the
// entries that it refuses.
#include "tests/winmod/attribute/attribute_fixture.h"
#include "winmod/env/dialog.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// The column is reached on the screen by its header, Units, and read back by its name, units. Its
// SUM, COMMA6. and width 8 are the values that later tests expect to see, change or get back after
// Cancel.
const std::string kUnits = R"(DATA=sales NOCENTER; COLUMN region product units;
  DEFINE units / SUM FORMAT=COMMA6. WIDTH=8 'Units';)";

TEST_F(AttributeTest, ShowsTheColumnAsItIsDefined) {
  show(kUnits + " DEFINE region / ORDER DESCENDING 'Area' ITEMHELP=REGHELP;");
  define("Units");
  ASSERT_EQ(title(), "DEFINITION");
  const std::string text = window_text();
  EXPECT_THAT(text, HasSubstr("Definition of units"));
  EXPECT_THAT(text, ContainsRegex(R"(\(\*\) ANALYSIS)"));
  EXPECT_THAT(text, ContainsRegex(R"(Format +COMMA6\.)"));
  // The underscore is the blank part of the entry, right after the value. It makes the match
  // exact: a width of 80 would not fit this pattern.
  EXPECT_THAT(text, ContainsRegex(R"(Width +8_)"));
  EXPECT_THAT(text, ContainsRegex(R"(Statistic +SUM_)"));
  EXPECT_THAT(text, ContainsRegex(R"(Order +FORMATTED)"));
  EXPECT_THAT(text, ContainsRegex(R"(Data type +NUMERIC)"));
  EXPECT_THAT(text, ContainsRegex(R"(Header +Units)"));
  // DEFINITION has to close first, because the next define() clicks a header in the report.
  press(Key::escape);

  define("Area");
  EXPECT_THAT(window_text(), ContainsRegex(R"(\(\*\) ORDER)"));
  EXPECT_THAT(window_text(), ContainsRegex(R"(\[x\] DESCENDING)"));
  EXPECT_THAT(window_text(), ContainsRegex(R"(Item help +REGHELP)"));
  EXPECT_THAT(window_text(), ContainsRegex(R"(Data type +CHARACTER)"));
}

TEST_F(AttributeTest, OkAppliesTheEntriesAndTheReportShowsThem) {
  show(kUnits);
  define("Units");
  fill("Width", "12");
  // The slash splits the header over two lines. The report is then expected to put Sold on a line
  // of its own and "in all" on the line below, level with the one-line headers region and product.
  fill("Header", "Sold/in all");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(must(column("units").width()), 12);
  EXPECT_THAT(window_text(), ContainsRegex("\n +Sold\n.*region +product +in all\n"));
  EXPECT_THAT(window_text(), ContainsRegex("East +Bolts +12\n"));
}

// A new statistic cannot be shown by redrawing the old figures; they have to be computed again.
// East proves it, as its total of 20 becomes a mean of 10. West shows 5 either way.
TEST_F(AttributeTest, AChangeThatNeedsARunRunsTheReport) {
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP;");
  define("units");
  fill("Statistic", "MEAN");
  press(Key::f3);
  EXPECT_THAT(window_text(), ContainsRegex("East +10\n +West +5\n"));
}

/// A refused change: the statements after the DEFINE of a computed column, the header of the column
/// to define, the caption of the entry to fill (or none, to click the text instead), the text, and
/// what the message that END gives says.
struct Refusal {
  const char* name;
  const char* statements;
  const char* header;
  // An empty string, not null, stands for no entry, since the test looks at its first character.
  const char* entry;
  const char* text;
  // Matched as plain text anywhere in MESSAGES, so a part of the message is enough.
  const char* message;
  // A regular expression, unlike the message. Left empty, it makes the test ask for a window that
  // is exactly as it was before END.
  const char* shown = "";  // what the entry shows instead of what was typed, if anything
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Refusal.
// A failing case is then reported by its name.
void PrintTo(const Refusal& refusal, std::ostream* stream) { *stream << refusal.name; }

class RefusalTest : public AttributeTest, public testing::WithParamInterface<Refusal> {};

// Each case goes through END twice over: F3 in DEFINITION must lead to MESSAGES, and F3 there must
// lead back to DEFINITION, with the user's text still there to be corrected.
TEST_P(RefusalTest, KeepsTheWindowOpenWithWhatWasTyped) {
  const Refusal& refusal = GetParam();
  show(std::string{"DATA=sales NOCENTER; COLUMN region product units ratio; "} +
       "DEFINE ratio / COMPUTED; " + refusal.statements);
  define(refusal.header);
  // With no caption the text is itself something to click, such as the usage DISPLAY or the box
  // DESCENDING.
  if (*refusal.entry) {
    fill(refusal.entry, refusal.text);
  } else {
    click(refusal.text);
  }
  // Taken before F3, because window_text() reads the window in use, which is MESSAGES after it.
  const std::string typed = window_text();
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr(refusal.message));
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  // Some refused text is replaced by what the column holds. CHARACTER typed as the data type of
  // units comes back as NUMERIC, so comparing with the typed window would fail there.
  if (*refusal.shown) {
    EXPECT_THAT(window_text(), ContainsRegex(refusal.shown));
  } else {
    EXPECT_EQ(window_text(), typed);
  }
}

// Columns without a DEFINE here get their defaults, and a header equal to their name. That is why
// the first case can empty the statistic of units without asking for ANALYSIS. The data type case
// alone sets the last member; the others require an unchanged window.
const Refusal kRefusals[] = {
    {"analysis needs a statistic", "", "units", "Statistic", "", "ANALYSIS needs a statistic"},
    {"unknown statistic", "", "units", "Statistic", "AVERAGE", "AVERAGE is not a statistic"},
    {"statistic without analysis", "DEFINE product / DISPLAY;", "product", "Statistic", "SUM",
     "only with the usage ANALYSIS"},
    {"character analysis", "", "product", "", "ANALYSIS",
     "A character variable cannot be ANALYSIS"},
    {"descending display", "DEFINE product / DISPLAY;", "product", "", "DESCENDING",
     "DESCENDING is only for"},
    {"text format for a number", "", "units", "Format", "$8.", "units is numeric"},
    {"format without a period", "", "units", "Format", "COMMA8",
     "The format COMMA8 of units was not found"},
    {"unknown format", "", "units", "Format", "CURRENCY8.",
     "The format CURRENCY8. of units was not found"},
    {"width beyond the line", "", "units", "Width", "500",
     "The width must be a number from 1 to the line size"},
    {"spacing beyond the line", "", "units", "Spacing", "95", "The spacing of units must be"},
    {"data type of a variable", "", "units", "Data type", "CHARACTER", "units is NUMERIC",
     "Data type +NUMERIC_"},
    {"usage of a break's column", "DEFINE region / GROUP; BREAK AFTER region / SUMMARIZE;",
     "region", "", "DISPLAY", "A break needs a GROUP or ORDER column."},
    {"usage of a computed column", "", "ratio", "", "DISPLAY", "A COMPUTED column cannot be given"},
};

// Each row becomes a test of its own, so one refusal that fails does not hide the others.
INSTANTIATE_TEST_SUITE_P(Entries, RefusalTest, testing::ValuesIn(kRefusals));

TEST_F(AttributeTest, AnUnknownTextFormatStillFitsACharacterComputedColumn) {
  show("DATA=sales NOCENTER; COLUMN region units ratio; DEFINE ratio / COMPUTED;");
  define("ratio");
  fill("Format", "$ODD8.");
  // Filled after the format, but both are judged together at END. The $ format must be compared
  // with the new type, CHARACTER, and not with the type that the column had on opening.
  fill("Data type", "CHARACTER");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("The format $ODD8. of ratio was not found."));
  // The name is unknown, but its $ already suits text. A second complaint about the kind of format
  // would mislead the user.
  EXPECT_THAT(window_text(), Not(HasSubstr("needs a format that begins with $")));
}

TEST_F(AttributeTest, AnAliasThatIsNoNameIsShortenedAndRefused) {
  take_plain_names_only();
  show(kUnits);
  define("Units");
  // The blank ends the valid part of the name, so "all units" is cut to "all", the 3 characters
  // that the message counts.
  fill("Alias", "all units");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("It has been cut to 3 character(s)."));
  EXPECT_THAT(window_text(), HasSubstr("Keep it as it now is, or type another."));
  press(Key::f3);
  EXPECT_THAT(window_text(), ContainsRegex("Alias +all_"));
  // The shortened alias is already stored in the column although END was refused. The next F3
  // therefore has nothing left to refuse and closes the window.
  EXPECT_EQ(must(column("units").alias()), "all");
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
}

TEST_F(AttributeTest, CancelPutsTheReportBackAsItWasAfterAnApply) {
  show(kUnits);
  const std::string before = window_text();
  define("Units");
  fill("Width", "14");
  fill("Statistic", "MEAN");
  // Apply stores the entries and leaves DEFINITION open, so there is something for Cancel to undo.
  click("Apply");
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_EQ(must(column("units").width()), 14);
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  // Comparing the whole report covers the statistic too: going back to width 8 but keeping MEAN
  // would fail here.
  EXPECT_EQ(window_text(), before);
  EXPECT_EQ(must(column("units").width()), 8);
}

TEST_F(AttributeTest, ADeferredReportWaitsForTheRunThatEndsTheDeferring) {
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP;");
  command("defer on");
  define("units");
  fill("Statistic", "MEAN");
  press(Key::f3);
  ASSERT_EQ(title(), "REPORT");
  // The report still shows the total of 20, though END has taken MEAN. Only the run that "defer
  // off" starts turns it into 10.
  EXPECT_THAT(window_text(), ContainsRegex("East +20\n +West +5\n"));
  command("defer off");
  EXPECT_THAT(window_text(), ContainsRegex("East +10\n +West +5\n"));
}

TEST_F(AttributeTest, ComputeOpensTheBlockOfTheColumn) {
  show(
      "DATA=sales NOCENTER; COLUMN region units ratio; DEFINE ratio / COMPUTED;"
      "COMPUTE ratio; ratio = units.sum / 2; ENDCOMP;");
  define("ratio");
  click("Compute...");
  ASSERT_EQ(title(), "COMPUTE");
  EXPECT_THAT(window_text(), HasSubstr("ratio = units.sum / 2;"));
}

// The column was in the report before DEFINITION opened, so leaving both windows by Cancel must
// not treat it as one that was being added.
TEST_F(AttributeTest, CancelAfterTheBlockOfALayoutsColumnKeepsTheColumn) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  command("layout");
  ASSERT_EQ(title(), "REPORT LAYOUT");
  double_click("units");
  ASSERT_EQ(title(), "DEFINITION");
  click("Compute...");
  ASSERT_EQ(title(), "COMPUTE");
  press(Key::escape);
  ASSERT_EQ(title(), "DEFINITION");
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT LAYOUT");
  EXPECT_TRUE(has_column("units"));
  // The mark of a column being added must be clear once both windows are closed, or the column
  // could be taken for an unfinished one later.
  EXPECT_FALSE(report_block().new_column);
}

TEST_F(AttributeTest, TheCorrectedApplyStillRunsTheReport) {
  // The first END stores the statistic but fails on the width, so only the second can run.
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP;");
  define("units");
  fill("Statistic", "MEAN");
  // Zero is just below the lowest width allowed, 1, so END fails after the statistic has been
  // stored.
  fill("Width", "0");
  press(Key::f3);
  // The second F3 closes MESSAGES. From here MEAN equals what the column holds, so comparing
  // entries with the column would find no reason to run; the need for a run must outlast the
  // failed END.
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  fill("Width", "6");
  press(Key::f3);
  ASSERT_EQ(title(), "REPORT");
  EXPECT_THAT(window_text(), ContainsRegex("East +10\n +West +5\n"));
}

TEST_F(AttributeTest, TheMarkedColourBecomesTheColumns) {
  show(kUnits);
  define("Units");
  click("RED");
  // Colours exclude each other: marking GRAY must take the mark off RED.
  click("GRAY");
  EXPECT_THAT(window_text(), HasSubstr("* GRAY"));
  EXPECT_THAT(window_text(), Not(HasSubstr("* RED")));
  press(Key::f3);
  EXPECT_EQ(must(column("units").colour()), Colour::gray);
  // Opened again, the window has to find its mark from the stored colour and not from the earlier
  // clicks.
  define("Units");
  EXPECT_THAT(window_text(), HasSubstr("* GRAY"));
}

TEST_F(AttributeTest, LeavingAnalysisClearsTheStatistic) {
  show(kUnits);
  define("Units");
  // The statistic SUM is left in its entry on purpose of the check: typed by a user it would be
  // refused without ANALYSIS, but here it must be dropped without a message.
  click("DISPLAY");
  press(Key::f3);
  EXPECT_EQ(must(column("units").usage()), Usage::display);
  EXPECT_EQ(must(column("units").statistic()), Statistic::none);
  EXPECT_THAT(window_text(), ContainsRegex("East +Nuts +8\n"));
}

TEST_F(AttributeTest, ALateStatisticIsShownByItsKeywordAndKept) {
  show("DATA=sales NOCENTER; COLUMN region units; DEFINE region / GROUP; DEFINE units / P20;");
  define("units");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Statistic +P20_)"));
  // Nothing was changed, so END reads back the keyword that the window itself wrote. P20 must
  // survive that round trip.
  press(Key::f3);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(must(column("units").statistic()), Statistic::p20);
}

TEST_F(AttributeTest, AQuestionMarkOpensTheListOfItsEntry) {
  show(kUnits);
  define("Units");
  // Blanks before the question mark must not keep the list from opening.
  fill("Justify", "  ?");
  press(Key::enter);
  EXPECT_EQ(title(), "JUSTIFY");
  click("CENTER");
  // This closes the list and writes CENTER into the entry; DEFINITION stays open.
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Justify +CENTER_)"));

  // Closed without a choice, the list justifies a number to the right.
  fill("Justify", "?");
  press(Key::enter);
  press(Key::f3);
  EXPECT_THAT(window_text(), ContainsRegex(R"(Justify +RIGHT_)"));

  // Cancelled, a list leaves what the column holds, and a further END does not open it again.
  fill("Order", "?");
  press(Key::enter);
  ASSERT_EQ(title(), "ORDER");
  press(Key::escape);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Order +FORMATTED_)"));

  fill("Order", "?");
  press(Key::enter);
  click("FREQ");
  // The first F3 takes FREQ from the list, the second ends DEFINITION. RIGHT, left in the Justify
  // entry earlier, is stored along with it.
  press(Key::f3);
  press(Key::f3);
  EXPECT_EQ(must(column("units").order()), Order::freq);
  EXPECT_EQ(must(column("units").justify()), Justify::right);
}

TEST_F(AttributeTest, APickListOpensWithTheChoiceOfItsEntryMarked) {
  show(kUnits + " DEFINE product / GROUP ORDER=FREQ RIGHT;");
  define("product");
  const struct {
    const char* entry;
    const char* list;
    const char* marked;
  } cases[] = {{"Order", "ORDER", "(*) FREQ"},
               {"Justify", "JUSTIFY", "(*) RIGHT"},
               {"Data type", "DATA TYPE", "(*) CHARACTER"}};
  for (const auto& [entry, list, marked] : cases) {
    fill(entry, "?");
    press(Key::enter);
    ASSERT_EQ(title(), list);
    EXPECT_THAT(window_text(), HasSubstr(marked)) << list;
    // The marked choice is the one star allowed in the window, so a second marked button would be
    // caught.
    EXPECT_EQ(std::ranges::count(window_text(), '*'), 1) << list;
    // Cancel puts the entry back and returns to DEFINITION, where the next case begins.
    press(Key::escape);
    ASSERT_EQ(title(), "DEFINITION");
  }
}

TEST_F(AttributeTest, TheFormatOfTextIsNotChosenFromTheList) {
  show(kUnits + " DEFINE product / FORMAT=$7.;");
  define("product");
  fill("Format", "?");
  // For a character column the question mark leads to a message instead of FORMATS, and the entry
  // gets back $7. in place of the question mark.
  press(Key::enter);
  EXPECT_EQ(title(), "MESSAGES");
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Format +\$7\._)"));
}

}  // namespace
}  // namespace vyx::test
