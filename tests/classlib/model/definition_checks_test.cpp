// The checks on columns, one by one and against each other.
#include "hostif/class_variable.h"
#include "tests/support/column_fixture.h"

namespace vyx::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class DefinitionChecksTest : public ColumnTest {
 protected:
  /// The log must hold the text, or be empty when the text is.
  void expect_log(const std::string& text) {
    if (text.empty()) {
      EXPECT_THAT(take_log(), IsEmpty());
    } else {
      EXPECT_THAT(take_log(), HasSubstr(text));
    }
  }
};

TEST_F(DefinitionChecksTest, AnErrorFailsTheRunButInTheWindowsOnlyItsColumn) {
  const struct {
    Method check;
    Usage usage;
    std::string message;
  } cases[] = {{Method::check_stat_attr, Usage::computed, "COMPUTED column x cannot"},
               {Method::check_stat_attr, Usage::display, "x has a statistic"},
               {Method::check_stat_attr, Usage::statistic, ""},
               {Method::check_invalid_descending_var, Usage::analysis, "x is none of them"},
               {Method::check_invalid_descending_var, Usage::across, ""}};
  for (const bool in_windows : {false, true}) {
    for (const auto& [check, usage, message] : cases) {
      block.in_windows = in_windows;
      block.logged_error = false;
      const Definition subject =
          column("x", usage, named(Attr::statistic, Statistic::sum), named(Attr::descending, true));
      must(subject.send(check));
      expect_log(message);
      EXPECT_EQ(block.logged_error, !message.empty() && !in_windows);

      bool was_in_error = false;
      must(subject.reset_error(was_in_error, true));
      EXPECT_EQ(was_in_error, !message.empty() && in_windows);
      EXPECT_FALSE(subject.is_in_error());
    }
  }
}

TEST_F(DefinitionChecksTest, OptionsWithoutEffectAreSwitchedOff) {
  const struct {
    Usage usage;
    Order order;
    std::string message;
  } cases[] = {{Usage::across, Order::formatted, ""},
               {Usage::group, Order::formatted, "COMPLETEROWS"},
               {Usage::group, Order::data, ""},
               {Usage::order, Order::data, "neither GROUP nor ACROSS"}};
  for (const auto& [usage, order, message] : cases) {
    const Definition subject = column("x", usage, named(Attr::order, order),
                                      named(Attr::preloadfmt, true), named(Attr::mlf, true));
    must(subject.check_preloadfmt(true, false));
    expect_log(message);
    EXPECT_EQ(must(subject.preloadfmt()), message.empty());
    must(subject.check_multilabel());
    expect_log(usage == Usage::order ? "MLF is ignored for x" : "");
    EXPECT_EQ(must(subject.mlf()), usage != Usage::order);
  }
}

TEST_F(DefinitionChecksTest, FlowInABoxIsAnErrorOrIsCorrected) {
  const Definition subject = column("x", Usage::display, named(Attr::flow, true));
  const DefinitionList both = list_of({subject, must(subject.copy())});
  EXPECT_TRUE(must(both.check_flow_conflicts()));
  EXPECT_EQ(std::ranges::count(take_log(), '\n'), 1);

  for (const bool correct : {false, true}) {
    bool error = false;
    must(subject.check_box(true, correct, error));
    EXPECT_EQ(error, !correct);
    EXPECT_EQ(must(subject.flow()), !correct);
  }
}

TEST_F(DefinitionChecksTest, WidthAndSpacingMustFitTheLine) {
  const Definition subject =
      column("x", Usage::display, named(Attr::width, 81), named(Attr::spacing, 80));
  EXPECT_TRUE(failed(subject.check_column_width(80)));
  expect_log("line size, 80.");
  EXPECT_EQ(subject.check_column_width(81), Status::ok);
  must(subject.set_noprint(true));
  EXPECT_EQ(subject.check_column_width(80), Status::ok);

  bool error = false;
  must(subject.resolve_cwidth(2, 9, 80, true, error));
  EXPECT_EQ(std::tuple(must(subject.width()), must(subject.spacing()), error),
            std::tuple(9, 80, false));
  must(subject.resolve_cwidth(2, 9, 80, false, error));
  EXPECT_EQ(std::tuple(must(subject.spacing()), error), std::tuple(2, true));
}

TEST_F(DefinitionChecksTest, AVariableHasOneUsageBesideAnalysis) {
  const struct {
    Usage first, second;
    bool with_code;
    std::string message;
  } cases[] = {{Usage::display, Usage::group, false, "X is used as GROUP and"},
               {Usage::display, Usage::analysis, false, ""},
               {Usage::computed, Usage::computed, false, ""},
               {Usage::computed, Usage::computed, true, "X is used as COMPUTED and"}};
  for (const auto& [first, second, with_code, message] : cases) {
    const DefinitionList columns =
        list_of({column("x", first), column("y", Usage::across), column("X", second)});
    if (with_code) must(columns.apply(Method::add_code, "x = 1;"));
    EXPECT_EQ(must(columns.check_usage_conflicts()), !message.empty());
    EXPECT_EQ(must(columns.count(Method::is_in_error)), message.empty() ? 0 : 2);
    expect_log(message);
  }
}

TEST_F(DefinitionChecksTest, ConflictsAreReportedInTheOrderOfTheirFirstColumns) {
  const DefinitionList columns =
      list_of({column("a", Usage::display), column("b", Usage::display), column("c", Usage::group),
               column("b", Usage::group), column("A", Usage::order),
               column("z", Usage::display, named(Attr::alias, "c"))});
  EXPECT_TRUE(must(columns.check_usage_conflicts()));
  EXPECT_EQ(take_log(),
            "error: A is used as ORDER and in another way too; a variable has one usage.\n"
            "error: b is used as GROUP and in another way too; a variable has one usage.\n"
            "error: The alias c of z is also the name of a column.\n");
  EXPECT_EQ(must(columns.count(Method::is_in_error)), 6);
}

TEST_F(DefinitionChecksTest, AnAliasThatHidesAColumnMarksBothWithoutAConflict) {
  const DefinitionList columns = shaped("x y=x");
  EXPECT_FALSE(must(columns.check_usage_conflicts()));
  EXPECT_EQ(must(columns.count(Method::is_in_error)), 2);
  expect_log("The alias x of y");
}

TEST_F(DefinitionChecksTest, OnlyTheFirstComputedConflictIsReported) {
  const DefinitionList columns =
      list_of({column("x", Usage::computed), column("y", Usage::computed),
               column("x", Usage::computed, named(Attr::type, ValueType::character)),
               column("y", Usage::display), column("z", Usage::computed)});
  EXPECT_TRUE(must(columns.check_computed_conflicts()));
  EXPECT_EQ(take_log(), "error: The COMPUTED column x is both numeric and character.\n");
  EXPECT_EQ(must(columns.count(Method::is_in_error)), 4);
}

TEST_F(DefinitionChecksTest, AGroupActsAsOrderUnlessItWasCheckedAsAcross) {
  const Definition group = column("g", Usage::group);
  const Definition changed = column("a", Usage::across);
  const DefinitionList columns = list_of({changed, group});
  must(columns.check_usage_conflicts());
  EXPECT_FALSE(must(columns.change_group_to_order()));
  EXPECT_EQ(must(group.usage()), Usage::group);
  EXPECT_EQ(must(group.checked_usage()), Usage::order);

  must(changed.set_usage(Usage::group));
  EXPECT_TRUE(must(columns.change_group_to_order()));
  EXPECT_TRUE(changed.is_in_error());
}

TEST_F(DefinitionChecksTest, ClassRecordsGoByIdNumberAndSkipColumnsWithoutOne) {
  std::vector<ClassVariable> records(2);
  const DefinitionList columns = list_of(
      {column("unnumbered", Usage::group, named(Attr::length, 3)),
       column("a", Usage::group, named(Attr::id_number, 1), named(Attr::format_reference, 256),
              named(Attr::decimals, 2), named(Attr::descending, true)),
       column("b", Usage::group, named(Attr::id_number, 0), named(Attr::width, 5))});
  must(columns.apply(Method::export_to_class_var, records.data()));
  EXPECT_EQ(records[1].format, 258);
  EXPECT_EQ(records[1].width, 9);
  EXPECT_TRUE(records[1].descending);
  EXPECT_EQ(records[0].width, 0);
}

}  // namespace
}  // namespace vyx::test
