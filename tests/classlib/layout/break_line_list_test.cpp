// The break-line list: finding, ordering, owners, paging state and compiling.
#include "host/objects/object_system.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/window_module.h"
#include "tests/classlib/layout/break_line_fixture.h"

namespace vyx::test {
namespace {

using enum Location;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs a BreakLineList through lookup, validation, ownership, copying, consolidation, paging state
// and compiling. The fixture keeps two collections: the columns a test defines and the break lines
// it adds, and the list methods match one against the other. Tests mostly compare outline(), which
// shows order, spelling, id numbers and locations at once, and then take_log() for the messages.
// The compile test registers a small compiler class of its own, which the list calls back with the
// source of each block.
class BreakLineListTest : public BreakFixture {
 protected:
  // The definition goes into columns as well as back to the caller, so set_owners and copy can
  // find it there.
  Definition column(std::string_view name, Usage usage = Usage::group) {
    const auto made =
        must(manager().make<Definition>(named(Attr::name, name), named(Attr::usage, usage)));
    must(columns.add(made));
    return made;
  }

  BreakLine add(Location location, std::string_view name = {}, const Lines& source = {}) {
    const BreakLine line = break_line(location, name, source);
    must(lines.add(line));
    return line;
  }

  /// Each break line as its name, its id number, and B or A.
  Lines outline() {
    // A name is trimmed before it is shown, and whatever does not match before is shown as A. An
    // unnamed, unnumbered break line after the report gives ":-1A".
    Lines result;
    for (const BreakLine line : must(lines.items())) {
      result.push_back(std::string{trimmed(must(line.name()))} + ':' +
                       std::to_string(must(line.id_number())) +
                       (line.matches_locn(before) ? 'B' : 'A'));
    }
    return result;
  }

  DefinitionList columns = must(manager().make<DefinitionList>());
  BreakLineList lines = must(manager().make<BreakLineList>());
};

TEST_F(BreakLineListTest, FindsOrMakesTheBreakLineOfAPlace) {
  const Definition region = column("Region");
  must(region.set_colour(Colour::green));
  // The first request makes the break line and gives it the colour of the column. The same request
  // again must find that very object.
  const auto [line, created] = must(lines.get_subtotal(after, region));
  EXPECT_TRUE(created);
  EXPECT_EQ(must(line.colour()), Colour::green);
  EXPECT_EQ(must(lines.get_subtotal(after, region)).line, line);
  // The window outranks the location argument: before is passed, yet compute_after leads to the
  // existing after line and nothing is made.
  EXPECT_FALSE(must(lines.get_subtotal(before, region, int(WindowId::compute_after))).created);

  add(after, "parsed");
  // A break line added by name has not been tied to a column yet, so it does not count as the
  // unnamed one that is asked for here.
  EXPECT_TRUE(must(lines.get_subtotal(after)).created) << "the others only await validation";
  EXPECT_FALSE(must(lines.get_subtotal(after)).created);
  must(lines.get_subtotal(after, {}, int(WindowId::break_before)));
  EXPECT_THAT(outline(), ElementsAre("Region:-1A", "parsed:-1A", ":-1A", ":-1B"));
}

TEST_F(BreakLineListTest, TheWindowsSupplyTheColumnUnderTheCursor) {
  block.in_windows = true;
  block.new_column = column("Region");
  // The report block's address serves as a window handle that is merely non-null. The next service
  // ignores it and answers the column set above.
  session.provide(window_module::repwpk, [](WindowId id) {
    return id == WindowId::report ? reinterpret_cast<Window*>(&report_block()) : nullptr;
  });
  session.provide(window_module::repwgdf, [](Window*) { return report_block().new_column; });
  // Neither location nor column is given: compute_before supplies the B and the cursor supplies
  // Region.
  must(lines.get_subtotal(unset, {}, int(WindowId::compute_before)));
  EXPECT_THAT(outline(), ElementsAre("Region:-1B"));
}

TEST_F(BreakLineListTest, ValidatingOrdersTheListAndReportsUnusableNames) {
  const std::string path = directory.write("d.csv", "region,shop,units\nE,A,1\n");
  DataSet* data = must(xoopen({.path = path}));
  const ColumnCell shop{nullptr, 2, column("Shop")};
  // Region is chained to Shop, while units stands in a chain of its own that is passed separately.
  const ColumnCell region{&shop, 1, column("Region")};
  const ColumnCell units{nullptr, 3, column("units", Usage::analysis)};
  const Definition folded = column("folded");
  // A contracted column makes its break line unusable too, but unlike units and nothing it adds no
  // message to the log.
  must(folded.set_contracted(true));

  add(after, "units");
  add(after);
  add(after, "REGION");
  add(before, "region");
  add(after, "shop");
  add(before, "nothing");
  must(lines.get_subtotal(before, folded));
  EXPECT_TRUE(must(lines.validate_names(data, &region, &units)));
  // Higher id numbers come first, and before precedes after within one number. Shop is second in
  // the chain and gets 1, Region gets 0, the unnamed line stays at -1 and the unusable ones sink
  // to -2. Matched names take the column's spelling, so both "REGION" and "region" become
  // "Region".
  EXPECT_THAT(outline(), ElementsAre("Shop:1A", "Region:0B", "Region:0A", ":-1A", "folded:-2B",
                                     "nothing:-2B", "units:-2A"));
  EXPECT_EQ(take_log(),
            "error: The break variable units must be a GROUP or ORDER column.\n"
            "error: The break variable nothing is not a column of the report.\n"
            "note: Name it in the COLUMN statement and define it as GROUP or ORDER.\n");

  // The cell holds a list where a definition belongs, which makes validation fail. Six added lines
  // and the one from get_subtotal must still be there.
  const ColumnCell no_column{nullptr, 1, lines};
  EXPECT_TRUE(failed(lines.validate_names(data, &no_column, nullptr)));
  EXPECT_EQ(must(lines.num_items()), 7) << "a failure loses no break line";
  must(xoclose(data, Closing::discard));
}

TEST_F(BreakLineListTest, OwnersAreGroupOrOrderColumnsAndFollowAReplacement) {
  const Definition region = column("region", Usage::order);
  column("units", Usage::analysis);
  must(column("year").set_checked_usage(Usage::across));
  for (const auto* name : {"units", "year", "REGION", "other", ""}) add(before, name);
  add(after, "region");
  // Lines on units and year are removed with a message each. "other" and the empty name have no
  // matching column and stay silently, and REGION matches region without regard to case but keeps
  // its spelling.
  must(lines.set_owners(columns));
  EXPECT_THAT(outline(), ElementsAre("REGION:-1B", "other:-1B", ":-1B", "region:-1A"));
  EXPECT_EQ(take_log(),
            "error: A break needs a GROUP or ORDER column.\n"
            "error: A break cannot be made on an ACROSS column.\n");

  const Definition successor = column("region");
  // Both the before and the after line move to the successor. The second call then has no line
  // left with the old owner and answers nothing_found.
  EXPECT_EQ(lines.update_owner(region, successor), Status::ok);
  EXPECT_EQ(must(lines.count(Method::is_owned_by, successor)), 2);
  EXPECT_EQ(lines.update_owner(region, successor), Status::nothing_found);
}

TEST_F(BreakLineListTest, CopiesFindTheirOwnersByIdNumber) {
  const Definition twin = column("region");
  must(twin.set_id_number(4));
  // The original gets a number but no owner, so the owner of the copy has to come from columns.
  must(add(after, "region").set_id_number(4));
  add(after);
  fail_each_allocation([&] {
    const BreakLineList copy = TRY(lines.copy(columns));
    EXPECT_EQ(must(must(copy.item_at(1)).owner()), twin);
    EXPECT_FALSE(must(must(copy.item_at(2)).owner()));
    // The copy and its items are destroyed on success, otherwise each successful pass would leave
    // them allocated.
    return copy.destroy_with_items();
  });
}

TEST_F(BreakLineListTest, ConsolidatingReplacesMatchesAndAppendsTheRest) {
  add(before, "region");
  add(after, "region");
  const Owned others{must(manager().make<BreakLineList>())};
  must(others.add(break_line(after)));
  // Differs from the existing name in case and by a trailing blank, yet still replaces that line
  // in its old place.
  must(others.add(break_line(before, "REGION ")));
  must(lines.consolidate(others));
  EXPECT_THAT(outline(), ElementsAre("REGION:-1B", "region:-1A", ":-1A"));
}

TEST_F(BreakLineListTest, PagingStateComesBackAsFarAsItWasSaved) {
  const BreakLine unusable = add(before, "x"), first = add(before), second = add(after);
  must(unusable.set_id_number(kUnusableName));
  must(first.set_summary_done(true));
  must(second.set_compute_done(true));
  SavedBreakState* state = must(lines.save_state());

  must(lines.apply(Method::reset_done));
  // Added after the save, so the saved state knows nothing of it and its own flag must survive the
  // restore.
  const BreakLine later = add(after, "y");
  must(later.set_summary_done(true));
  must(lines.restore_state(state));
  // The caller releases the state, and only after restore_state has read it.
  state->release(lines.pool());
  EXPECT_TRUE(must(first.summary_done()) && !must(first.compute_done()));
  EXPECT_TRUE(!must(second.summary_done()) && must(second.compute_done()));
  EXPECT_TRUE(must(later.summary_done()) && !must(unusable.summary_done()));
}

/// Stands for the compiler: it makes a numbered line record for each source line, and refuses a
/// block that begins with "bad".
Status compile_block(Call<NoData> call) {
  const auto source = call.at<1>(Compiler::kCompile);
  const auto owner = call.named<BreakLine>(Attr::block_owner);
  LineRecord* first = nullptr;
  // Counts down and puts each record at the front, so two source lines give the chain 1, 2. The
  // list must turn that into 2, 1.
  for (int number = TRY(source.num_items()); number >= 1; --number) {
    LineRecord* line = TRY(owner.new_line());
    line->buffer_size = number;
    line->next = std::exchange(first, line);
  }
  TRY(owner.set_lines(first));
  // Items count from 1. The answer is 0 for a refused block and 1 for any other.
  return call.answer(Attr::compiled, std::int16_t{!TRY(source.item_at(1)).starts_with("bad")});
}

TEST_F(BreakLineListTest, CompilingAnswersTheWorstOutcomeAndReversesTheLines) {
  static constexpr auto kCompiler =
      describe<NoData>("COMPILER", "BASE.OBJECT", methods(method<compile_block>(Method::compile)));
  host::define_class("TEST", kCompiler);
  const auto compiler = must(manager().new_instance<Compiler>({"Test", "Compiler"}));

  // This block would be refused, so the result 0 below shows that lines with an unusable name are
  // not compiled.
  must(add(before, "x", {"bad"}).set_id_number(kUnusableName));
  const BreakLine good = add(after, "region", {"line a;", "line b;"});
  EXPECT_EQ(must(lines.compile(nullptr, compiler)), 0);
  EXPECT_TRUE(good.has_compiled_code());
  EXPECT_EQ(must(good.lines())->buffer_size, 2);
  EXPECT_EQ(must(good.lines())->next->buffer_size, 1);

  const BreakLine bad = break_line(after, "", {"bad"});
  must(bad.set_name(""));
  must(lines.add(bad, 1));
  // One refused block decides the answer although the other compiles. The last argument is the
  // line being edited, and here that is the good one.
  EXPECT_EQ(must(lines.compile(nullptr, compiler, good)), kBlockFailed);
  EXPECT_THAT(take_log(), HasSubstr("error: The block of COMPUTE AFTER has errors.\n"));
  EXPECT_EQ(must(bad.lines()), nullptr);
  EXPECT_EQ(must(lines.compile(nullptr, compiler, bad)), kEditedBlockFailed);
}

}  // namespace
}  // namespace vyx::test
