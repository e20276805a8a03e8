// Tying columns to a data set.
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"
#include "tests/support/column_fixture.h"

namespace vyx::test {
namespace {

using ::testing::HasSubstr;

// Columns are tied to a small data set with a character variable Name and a numeric variable Age,
// and their type, format and width are then checked. The tests either take a column through the
// steps in resolved or merge a COMPUTE statement into it. The block supplies the data set and the
// windows mode, and it takes the error flag, so a test that runs several cases resets that flag
// itself.
class DefinitionResolutionTest : public ColumnTest {
 protected:
  DefinitionResolutionTest() {
    const std::string path = directory.write("people.csv", "Name,Age\nWilhelmina,30\nBo,4\n");
    block.data_set = must(xoopen({.path = path}));
  }

  /// Takes the column through the steps of a run, with a default width of 7.
  Definition resolved(Definition subject) {
    // The order counts: the variable's type has to be known from the data set before the format
    // can be checked against it.
    must(subject.resolve_use());
    must(subject.import_namestr(block.data_set));
    must(subject.resolve_format(7));
    must(subject.check_format_type());
    must(subject.check_char_analysis_var());
    must(subject.set_default_just());
    return subject;
  }

  /// A column as the parser leaves it after FORMAT=.
  Definition formatted(std::string_view name, std::string_view format, int length) {
    // The reference is that of BEST whatever format is named, even a character one, so the run has
    // to look up the real format from the text.
    const FormatCode reference = must(xfrname("BEST", FormatKind::format)).reference;
    return column(name, Usage::display, named(Attr::format, format), named(Attr::length, length),
                  named(Attr::format_reference, reference));
  }
};

TEST_F(DefinitionResolutionTest, AGivenFormatSetsTheWidth) {
  EXPECT_EQ(must(resolved(formatted("age", "6.2", 6)).width()), 6);
  EXPECT_EQ(must(resolved(formatted("name", "$4.", 4)).width()), 4);
  // No width is given here, so the format's own default applies and not the 7 of the run.
  EXPECT_EQ(must(resolved(formatted("age", "comma.", 0)).width()),
            must(xfrname("COMMA", FormatKind::format)).default_width);
  EXPECT_EQ(take_log(), "");
}

// The message is logged in both modes. Outside the windows the error flag is set; in them the flag
// stays clear and the reference becomes kFormatDropped.
TEST_F(DefinitionResolutionTest, ABadFormatFailsTheRunButInTheWindowsIsDropped) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"age", "$8.", "Age is numeric"},
      {"name", "8.2", "Name is a character variable"},
      {"age", "nosuch8.", "The format NOSUCH of Age"}};
  for (const bool in_windows : {false, true}) {
    for (const auto& [name, format, message] : cases) {
      block.in_windows = in_windows;
      block.logged_error = false;
      const Definition subject = resolved(formatted(name, format, 8));
      EXPECT_THAT(take_log(), HasSubstr(message));
      EXPECT_EQ(block.logged_error, !in_windows);
      EXPECT_EQ(must(subject.format_reference()) == kFormatDropped, in_windows);
    }
  }
}

// Only a column that has no type yet and is not in the data set takes the type and length 20 from
// the statement. A numeric one keeps its type and warns, and so does age, whose variable is
// numeric although the column's type is still unknown. For name both sides are character, so there
// is no warning. The code is taken over in all four cases.
TEST_F(DefinitionResolutionTest, AComputeStatementTypesOnlyAColumnThatIsFreeToChange) {
  const Definition statement = column(
      "x", Usage::compute_item, named(Attr::type, ValueType::character), named(Attr::length, 20));
  must(statement.add_code("x = 'a';"));
  const struct {
    const char* name;
    ValueType before, after;
    bool warns;
  } cases[] = {{"fresh", ValueType::unknown, ValueType::character, false},
               {"fresh", ValueType::numeric, ValueType::numeric, true},
               {"age", ValueType::unknown, ValueType::unknown, true},
               {"name", ValueType::unknown, ValueType::unknown, false}};
  for (const auto& [name, before, after, warns] : cases) {
    const Definition subject = column(name, Usage::not_given, named(Attr::type, before));
    must(subject.merge(statement));
    EXPECT_EQ(must(subject.type()), after) << name;
    EXPECT_EQ(must(subject.length()), after == ValueType::character ? 20 : 0) << name;
    EXPECT_EQ(take_log().find("is numeric, but its COMPUTE") != std::string::npos, warns) << name;
    EXPECT_TRUE(subject.has_code());
  }
}

}  // namespace
}  // namespace vyx::test
