// REP2.DATASTEP: blocks by number, refused statements, LINE, variables and snapshots.
#include <limits>

#include "hostif/model/parser.h"
#include "tests/support/compute_fixture.h"

namespace vyx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class CompilerTest : public ComputeTest {
 protected:
  // This is the break line that holds block number position, counted from 1, so a test can ask it
  // what compiling left there.
  BreakLine owner(int position) { return must(owners.item_at(position)); }
};

TEST_F(CompilerTest, BlocksRunByNumberAndShareTheirVariables) {
  // Blocks 1 and 3 both have a label done, so labels belong to their own block, while r is one
  // variable for all three.
  ASSERT_EQ(compile({"go to done; r = 0; done: r + 1;", "r + units; if 0 then r = 0;",
                     "go to done; done: r + 100;"}),
            0);
  double& units = must(compiler.get_symbol("UNITS"))->number();
  // The missing value adds nothing: r is 30 after these runs, 130 after block 3 and 131 after
  // block 1.
  for (const double each : {10.0, kMissing, 20.0}) {
    units = each;
    EXPECT_EQ(run(2), RunCode::done);
  }
  run(3);
  run(1);
  EXPECT_EQ(value("r"), "131");
  EXPECT_EQ(run(4), RunCode::not_run);
}

TEST_F(CompilerTest, AfterAnErrorLaterBlocksAreCheckedAndNothingRuns) {
  // In the third block labels, stop and line begin assignments and must not be taken for
  // statements.
  EXPECT_EQ(
      compile({"r = 1;", "do; put r; footnotes 'a'; x + 1;", "labels + 1; stop = 1; line = 2;"}),
      1);
  EXPECT_THAT(take_log(),
              AllOf(HasSubstr("The PUT statement"), HasSubstr("The FOOTNOTES statement"),
                    HasSubstr("The X statement"), HasSubstr("1 DO group")));
  // A block that compiled gets its own number and the faulty one 0, yet even block 1 does not run
  // once another has failed.
  EXPECT_EQ(must(owner(1).compiled()), 1);
  EXPECT_EQ(must(owner(2).compiled()), 0);
  EXPECT_EQ(must(owner(3).compiled()), 3);
  EXPECT_EQ(run(1), RunCode::not_run);
}

TEST_F(CompilerTest, LineStatementsGoToTheirBreakLine) {
  ASSERT_EQ(compile({"line +2 'a';\nr = 1;\nline @5 r 3.;\nif 0 then line 'b'; else r = 2;"}), 0);
  // Column 11 is where line stands after if 0 then. The statement is counted although its
  // condition is false, and the else still belongs to its if, so r becomes 2.
  EXPECT_THAT(take_log(), StartsWith("warning: The LINE statement at line 4, column 11"));
  EXPECT_EQ(must(owner(1).line_statements()), 3);
  run();
  EXPECT_EQ(value("r"), "2");
  EXPECT_EQ(compile({"line @;"}), 1);
}

TEST_F(CompilerTest, AnErrorInAParsedBlockIsShownWhereItStandsInTheFile) {
  xsopen("a.rep",
         "report;\ncompute after;\n  r = 1; /* two */\n  if r then\n    r = frob(r);\nendcomp;\n");
  const Owned parser{must(manager().make<Parser>())};
  ParsedReport report{.columns = columns, .break_lines = owners};
  while (xsnext()) must(parser.parse_statements(report));
  // The text is closed before the compiler is made, so the place 5:9 and the quoted line must come
  // from what parsing kept.
  xsclose();
  must(owner(1).set_id_number(kReportLevel));  // as validating the names would

  int error_level = 0;
  compiler = Owned{must(make_compiler(error_level))};
  EXPECT_EQ(error_level, 1);
  EXPECT_THAT(take_log(), StartsWith("a.rep:5:9: error: There is no function FROB.\n"
                                     "      r = frob(r);\n"
                                     "          ^\n"));
}

TEST_F(CompilerTest, ErrorsStopTheRunAndAreLoggedUpToTheLimit) {
  // With a limit of 2 the first error is logged plainly, the second names the ERRORS option and
  // the third is silent, though it still gives its run code.
  must(xoptist("ERRORS", 2));
  ASSERT_EQ(compile({"array t{2}; r = 1;\nt{3} = 0; r = 2;", "do i = 1 to units; end;"}), 0);
  EXPECT_EQ(run(1), RunCode::subscript_out_of_range);
  // The run ended at the bad subscript, so r = 2 was not reached.
  EXPECT_EQ(value("r"), "1");
  EXPECT_EQ(
      take_log(),
      "error: The subscript 3 is out of range for the array t (1 to 2) at line 2, column 1.\n");
  EXPECT_EQ(run(2), RunCode::bad_loop_control);
  EXPECT_THAT(take_log(), AllOf(StartsWith("error: The DO loop"), HasSubstr("ERRORS option")));
  EXPECT_EQ(run(1), RunCode::subscript_out_of_range);
  EXPECT_EQ(take_log(), "");
}

TEST_F(CompilerTest, SnapshotsHoldTheBlocksOwnVariablesOnly) {
  ASSERT_EQ(
      compile({"length s $3; array t{1} _temporary_; r + 1; t{1} + 2; u = t{1}; s = region;"}), 0);
  must(compiler.set_symbol_value("region", "East"));
  run();
  Snapshot* page = must(compiler.new_symbol_buffer(session.pool()));
  EXPECT_EQ(value("r"), "1") << "a new page leaves the values alone";
  run();
  // The snapshot holds r = 2, s = Eas and t{1} = 4. The third run makes them 3, Wes and 6, and
  // restoring takes them back, but region stays West because it is not the block's own variable.
  must(compiler.save_symbols(page));
  must(compiler.set_symbol_value("region", "West"));
  run();
  must(compiler.restore_symbols(page));
  EXPECT_EQ(value("r") + value("s") + value("region"), "2'Eas''West'");
  run();
  // t{1} goes from the restored 4 to 6. Had the temporary array been left out of the snapshot, u
  // would be 8.
  EXPECT_EQ(value("u"), "6");
}

TEST_F(CompilerTest, ASnapshotAlignsNumbersAndResetsWhatIsNotRetained) {
  ASSERT_EQ(compile({"a = 1; length b $3; c = 2;"}), 0);
  run();
  // Symbols with a class word are left out, so that a, b and c alone are measured.
  for (Symbol* symbol = procedure().compiler->symbols; symbol; symbol = symbol->next) {
    if (symbol->class_word != 0) symbol->flags |= kNoSnapshot;
  }
  must(compiler.get_symbol("c"))->flags &= ~kRetained;

  const Owned symbols{must(manager().make<Symbols>())};
  must(symbols.itemize());
  EXPECT_EQ(must(symbols.new_save_buffer()), nullptr) << "not measured yet";
  must(symbols.measure());
  // a takes 8 bytes and b the next 3, then c starts at the next multiple of 8, which is 16, and
  // ends at 24.
  EXPECT_EQ(must(symbols.size()), 24);
  // A new buffer sets numbers that are not retained to the given value: c becomes 7 and a keeps
  // its 1.
  EXPECT_NE(must(symbols.new_save_buffer(7)), nullptr);
  EXPECT_EQ(value("a") + value("c"), "17");
}

TEST_F(CompilerTest, VariablesAreSetAndShownByName) {
  const std::string long_name(40, 'n');
  ASSERT_EQ(compile({"length " + long_name + " $40;"}), 0);
  const auto shown = [&](std::string_view name, const auto& given) {
    must(compiler.set_symbol_value(name, given));
    return std::string{must(compiler.inspect_symbol(name))};
  };
  EXPECT_EQ(shown("UNITS", 12.5), "units=12.5");
  EXPECT_EQ(shown("units", "a text"), "units=12.5");
  EXPECT_EQ(shown("units", std::numeric_limits<double>::lowest()), "units=<none>");
  EXPECT_EQ(shown("region", "Northeastern"), "region=\"Northeas\"");
  EXPECT_EQ(shown("region", ""), "region=\"<none>\"");
  EXPECT_EQ(shown("_break_", owner(1)), "_BREAK_=\"_RBREAK_\"");
  // A name or value of 40 characters is shown as its first 29 and three periods, 32 in all.
  EXPECT_EQ(shown(long_name, long_name),
            long_name.substr(0, 29) + "...=\"" + long_name.substr(0, 29) + "...\"");
  EXPECT_EQ(shown("other", 1.0), "");

  EXPECT_EQ(must(compiler.new_symbol({"other"})), nullptr)
      << "nothing is entered once there is code";
  EXPECT_EQ(compiler.get_symbol_value("other").status, Status::not_found);
  const Owned names{must(compiler.make_seen_array())};
  EXPECT_THAT(must(names.items()), ElementsAre("#brsym", "_COL_", "_ROW_", "_BREAK_", "units",
                                               "region", "*BLK1", long_name));
}

TEST_F(CompilerTest, AVariablesFormatNamesMustFitTheirFields) {
  ASSERT_EQ(compile({"r = frob(1);"}), 1) << "so that variables can still be entered";
  take_log();
  const std::string longest(32, 'f');
  const Symbol* fitting =
      must(compiler.new_symbol({.name = "v", .format = {longest, 9, 2}, .informat = {"in"}}));
  EXPECT_EQ(fitting->attributes->format.name.view(), longest);
  EXPECT_EQ(fitting->attributes->format.decimals, 2);
  EXPECT_EQ(fitting->attributes->informat.name.view(), "in");
  const std::string too_long = longest + 'f';
  for (const SymbolRequest& request : {SymbolRequest{.name = "w", .format = {too_long}},
                                       SymbolRequest{.name = "x", .informat = {too_long}}}) {
    EXPECT_EQ(compiler.new_symbol(request).status, Status::text_too_long);
    EXPECT_THAT(take_log(), HasSubstr("longer than 32 characters"));
  }
}

TEST_F(CompilerTest, TwoCompilersLiveSideBySide) {
  ASSERT_EQ(compile({"r + 1;"}), 0);
  const Owned<Compiler> first = std::move(compiler);
  ASSERT_EQ(compile({"r + 5;"}), 0);
  run();
  // Destroying the second compiler must leave the code and variables of the first usable: its r
  // becomes 1, untouched by the 5.
  compiler = {};
  EXPECT_EQ(must(first.execute(1)), RunCode::done);
  EXPECT_EQ(must(first.inspect_symbol("r")), "r=1");
}

TEST_F(CompilerTest, ACompilerGivesBackAllThatItTook) {
  ASSERT_EQ(compile({"r = units.sum; line +1 r 5.;"}), 0);
  // The count is taken after a first compile, so that what the fixture and the break line keep is
  // already in it.
  const std::size_t before = live_blocks();
  int error_level = 0;
  must(must(make_compiler(error_level)).destroy());
  EXPECT_EQ(live_blocks(), before);
}

}  // namespace
}  // namespace vyx::test
