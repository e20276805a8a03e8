// FORMATS, which DEFINITION opens for a "?" in its Format entry, and COMPUTED VAR.
#include "hostif/services/formats.h"
#include "tests/winmod/attribute/attribute_fixture.h"

namespace vyx::test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

// The width of 10 leaves room for COMMA10.2, which the first test chooses.
const std::string kUnits = R"(DATA=sales NOCENTER; COLUMN region product units;
  DEFINE units / SUM FORMAT=COMMA6. WIDTH=10 'Units';)";

TEST_F(AttributeTest, FormatsShowsAnExampleAndWritesTheChosenFormat) {
  show(kUnits);
  define("Units");
  fill("Format", "?");
  press(Key::enter);
  ASSERT_EQ(title(), "FORMATS");
  // Plain is marked on opening, while the width 6 and the 0 decimals come from the column's
  // COMMA6. The example, 12345.68 when shown with two decimals, is rounded to 12346 here.
  EXPECT_THAT(window_text(), ContainsRegex(R"(\(\*\) Plain)"));
  EXPECT_THAT(window_text(), ContainsRegex("Example +12346\n"));
  EXPECT_THAT(window_text(), ContainsRegex("Width +6_.*Decimal places +0_"));

  fill("Width", "10");
  fill("Decimal places", "2");
  click("COMMA");
  EXPECT_THAT(window_text(), ContainsRegex("Example +12,345.68\n"));
  // ROMAN gets an example of its own, 1990, since the amount used for the others would not suit
  // it.
  click("ROMAN");
  EXPECT_THAT(window_text(), ContainsRegex("Example +MCMXC\n"));
  // The last button clicked counts, so COMMA is chosen again before END.
  click("COMMA");
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Format +COMMA10\.2_)"));
  // DEFINITION is still open here: ending FORMATS has already written the format, its length and
  // its decimals to the column, and the format's reference with them.
  const Definition units = column("units");
  EXPECT_EQ(must(units.format()), "COMMA10.2");
  EXPECT_EQ(std::tuple(must(units.length()), must(units.decimals())), std::tuple(10, 2));
  EXPECT_EQ(must(units.format_reference()), must(xfrname("COMMA", FormatKind::format)).reference);

  press(Key::f3);
  EXPECT_THAT(window_text(), ContainsRegex("East +Bolts +12.00\n"));
}

TEST_F(AttributeTest, EachFormatShowsAValueThatSuitsIt) {
  struct Sample {
    const char* button;
    const char* width;
    const char* decimals;
    const char* example;
  };
  // A fraction, a small number with zeros before it, a date (days from 1 January 1970), an amount.
  const Sample kSamples[] = {{"FRACT", "10", "0", "2/3"},
                             {"Z", "10", "2", "0000123.45"},
                             {"DDMMYY", "10", "0", "03/04/2000"},
                             {"DOLLAR", "10", "2", R"(\$12,345\.68)"}};
  show(kUnits);
  define("Units");
  fill("Format", "?");
  press(Key::enter);
  ASSERT_EQ(title(), "FORMATS");
  for (const auto& [button, width, decimals, example] : kSamples) {
    // The sizes go in before the button is clicked, so the example is read after all three
    // settings have been taken.
    fill("Width", width);
    fill("Decimal places", decimals);
    click(button);
    EXPECT_THAT(window_text(), ContainsRegex(std::string("Example +") + example + "\n")) << button;
  }
}

TEST_F(AttributeTest, FormatsRefusesASizeOutOfRange) {
  show(kUnits);
  define("Units");
  fill("Format", "?");
  press(Key::enter);
  // Both entries are wrong, 33 by being one above the limit and the decimals by being empty. One
  // END must report both.
  fill("Width", "33");
  fill("Decimal places", "");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("The width must be a number from 1 to 32."));
  EXPECT_THAT(window_text(), HasSubstr("The decimal places must be a number from 0 to 32."));
  press(Key::f3);
  ASSERT_EQ(title(), "FORMATS");
  EXPECT_THAT(window_text(), ContainsRegex("Width +33_"));
  // A refused size must not reach the column, not even in part.
  EXPECT_EQ(must(column("units").format()), "COMMA6.");

  // CANCEL leaves the format as it was.
  press(Key::escape);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Format +COMMA6\._)"));
  fill("Format", "?");
  press(Key::enter);

  // The plain format is a width and decimals alone.
  fill("Width", "7");
  fill("Decimal places", "1");
  press(Key::f3);
  ASSERT_EQ(title(), "DEFINITION");
  EXPECT_THAT(window_text(), ContainsRegex(R"(Format +7\.1_)"));
}

TEST_F(AttributeTest, FormatsWithoutAColumnStartsAtTheReportsColumnWidth) {
  show("DATA=sales NOCENTER COLWIDTH=11; COLUMN region units;");
  // A click far from the columns moves the cursor off them, so FORMATS has no column to take its
  // width from and falls back on COLWIDTH.
  click(Position{22, 70});
  open(WindowId::formats);
  ASSERT_EQ(title(), "FORMATS");
  EXPECT_THAT(window_text(), ContainsRegex("Width +11_.*Decimal places +0_"));
}

// COMPUTED VAR.

TEST_F(AttributeTest, ComputedVarAddsANumericColumnBesideTheCursor) {
  show("DATA=sales NOCENTER; COLUMN region units product;");
  add_computed("units");
  ASSERT_EQ(title(), "COMPUTED VAR");
  // The name is the one entry filled. The computed usage, the numeric type and BEST9. must all
  // come from the window's defaults.
  fill("Variable name", "share");
  press(Key::f3);
  ASSERT_EQ(title(), "REPORT");
  EXPECT_THAT(window_text(), ContainsRegex("region +units +share +product\n"));
  const Definition share = column("share");
  EXPECT_EQ(must(share.usage()), Usage::computed);
  EXPECT_EQ(must(share.format()), "BEST9.");
  EXPECT_EQ(must(share.type()), ValueType::numeric);
}

TEST_F(AttributeTest, ComputedVarGivesTextEightCharactersByDefault) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  add_computed("units");
  fill("Variable name", "note");
  click("Character data");
  press(Key::f3);
  ASSERT_EQ(title(), "REPORT");
  const Definition note = column("note");
  EXPECT_EQ(must(note.format()), "$8.");
  // The length follows from the default $8., and the width of the column follows the length.
  EXPECT_EQ(std::tuple(must(note.length()), must(note.width())), std::tuple(8, 8));
  EXPECT_EQ(must(note.justify()), Justify::left);
  EXPECT_EQ(must(note.type()), ValueType::character);
}

TEST_F(AttributeTest, ComputedVarRefusesALengthWithoutCharacterData) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  add_computed("units");
  fill("Variable name", "share");
  fill("Length", "12");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("Only character data has a length."));
  press(Key::f3);
  ASSERT_EQ(title(), "COMPUTED VAR");
  EXPECT_THAT(window_text(), ContainsRegex("Length +12_"));
  // The check has to come before the column is made, or a refused END would leave it in the
  // report.
  EXPECT_FALSE(has_column("share"));

  // With character data a length is allowed, so 500 now gets past the first check and fails on its
  // range.
  click("Character data");
  fill("Length", "500");
  press(Key::f3);
  EXPECT_THAT(window_text(), HasSubstr("from 1 to the line size"));
}

TEST_F(AttributeTest, ComputedVarShowsTheNameAsTheRulesLeaveIt) {
  take_plain_names_only();
  show("DATA=sales NOCENTER; COLUMN region units;");
  add_computed("units");
  // Cut at the blank, this leaves "unit". The user is shown the new name first, and a second END
  // accepts it.
  fill("Variable name", "unit share");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(),
              HasSubstr("unit share is not a valid name. It has been cut to \"unit\""));
  press(Key::f3);
  ASSERT_EQ(title(), "COMPUTED VAR");
  EXPECT_THAT(window_text(), ContainsRegex("Variable name +unit_"));
  EXPECT_FALSE(has_column("unit"));
  press(Key::f3);
  EXPECT_THAT(window_text(), ContainsRegex("region +units +unit\n"));
}

TEST_F(AttributeTest, ComputedVarTakesOutAColumnThatTheReportCannotHave) {
  show("DATA=sales NOCENTER; COLUMN region units product;");
  const std::string before = window_text();
  // The name product is in the report already, so has_column() could not tell whether a second one
  // was left behind. The count can.
  const int columns = must(winmod::report_data().columns.num_items());
  add_computed("units");
  fill("Variable name", "product");
  press(Key::f3);
  ASSERT_EQ(title(), "MESSAGES");
  EXPECT_THAT(window_text(), HasSubstr("in another way too; a variable has"));
  press(Key::f3);
  // Unlike a refused entry, this ends in REPORT and not in COMPUTED VAR, with the added column
  // gone.
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(window_text(), before);
  EXPECT_EQ(must(winmod::report_data().columns.num_items()), columns);
}

TEST_F(AttributeTest, CancelTakesAHalfMadeComputedColumnOutAgain) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  const std::string before = window_text();
  add_computed("units");
  fill("Variable name", "share");
  click("Compute...");
  ASSERT_EQ(title(), "COMPUTE");
  // Opening the block needs a column to belong to, so it is made before any END. Cancel in COMPUTE
  // leaves it there; Cancel in COMPUTED VAR takes it out.
  EXPECT_TRUE(has_column("share"));
  press(Key::escape);
  ASSERT_EQ(title(), "COMPUTED VAR");
  press(Key::escape);
  EXPECT_EQ(title(), "REPORT");
  EXPECT_EQ(window_text(), before);
  EXPECT_FALSE(has_column("share"));
}

TEST_F(AttributeTest, CancelForgetsTheValuesChosenOfAColumnThatIsGone) {
  show("DATA=sales NOCENTER; COLUMN region units;");
  add_computed("units");
  fill("Variable name", "share");
  click("Compute...");
  press(Key::escape);
  ASSERT_EQ(title(), "COMPUTED VAR");
  // Cancel brings back the columns from the undo copies, so this definition of units will no
  // longer be the one in the report.
  const Definition old_units = column("units");
  // The data belongs to the program's thread, so it is changed there. run() returns once the
  // program waits again, which keeps the captured locals alive long enough.
  run([&] {
    Subset* subsets = winmod::report_data().subsets;
    subsets[0].column = column("share");
    subsets[1].column = old_units;
    // The saved copy refers to the same doomed column and has to be cleared as well.
    winmod::report_data().saved_subsets[0] = subsets[0];
  });
  press(Key::escape);
  ASSERT_EQ(title(), "REPORT");
  const ReportWindowData& data = winmod::report_data();
  EXPECT_FALSE(data.subsets[0].column);
  EXPECT_FALSE(data.saved_subsets[0].column);
  // Values chosen for a column that stays are kept, but must be moved from the old definition to
  // the restored one of the same name.
  EXPECT_EQ(data.subsets[1].column, column("units"));
  EXPECT_NE(data.subsets[1].column, old_units);
}

}  // namespace
}  // namespace vyx::test
