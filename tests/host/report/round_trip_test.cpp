// What is written back runs back: a listing parses to the same report, and so does a stored one.
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "host/kernel/options.h"
#include "hostif/ascii.h"
#include "tests/support/procedure_fixture.h"

namespace vyx::test {
namespace {

/// The data set R; It's and Origin State need name literals.
constexpr std::string_view kData =
    "g,k,x,y,It's,Origin State\n"
    "a,p,1,10,one,5\n"
    "b,q,4,20,two,\n"
    "a,q,2,30,one,7\n"
    "c,p,3,,three,1\n"
    "b,p,5,50,two,2\n";

const std::string kSixtyQuotes(60, '"');

// The tests share this round trip: a report is printed, listed, listed again from its listing,
// printed from its listing, then stored as work.c.e and printed and listed from there. The texts
// are compared exactly, so a changed blank counts as a difference.
class RoundTrip : public ProcedureTest {
 protected:
  // GoogleTest builds a fresh fixture for each test, so the count starts at 0 in each and covers
  // that test's calls of fault() alone.
  int stored_ = 0;  // reports that went through a stored report

  // Both files must exist before a report runs. In the format size, the ranges share their bounds
  // 2 and 40, and R holds x = 2 and y = 40.
  RoundTrip() {
    directory.write("r.csv", kData);
    directory.write("formats.csv",
                    "name,start,end,label\nsize,,2,low\nsize,2,40,mid\nsize,40,,high\n");
  }

  // The rule belongs to the session and stays until the next call, so a report and the listings
  // made from it are read under one rule.
  void name_rule(std::string_view rule) {
    must(session.part<host::Options>().set_from_text("VALIDVARNAME", rule));
  }

  /// The statements with more options on their REPORT statement.
  static std::string with_options(std::string_view statements, std::string_view options) {
    std::string text{statements};
    // The first REPORT in capitals must be the statement's own keyword. In "REPORT DATA=r
    // REPORT=work.c.e;" a later match would be the option. The new text goes right behind the
    // keyword: "REPORT DATA=r;" with "NOEXEC" becomes "REPORT NOEXEC DATA=r;".
    const std::size_t at = text.find("REPORT") + std::string_view{"REPORT"}.size();
    return text.insert(at, ' ' + std::string{options});
  }

  /// The listing that LIST writes to the log, without the log's own messages; an error is kept.
  std::string listing_of(std::string_view statements) {
    // The pages that run() returns are dropped, because the listing is in the log.
    run(with_options(statements, "LIST NOEXEC"));
    std::string listing;
    std::istringstream lines{take_log()};
    for (std::string line; std::getline(lines, line);) {
      // Messages are told from the listing by how their line starts. An error line passes this
      // filter, and fault() relies on that to see that a listing went wrong. The line end is added
      // back to the last line too, so two listings compare alike.
      if (!line.starts_with("note: ") && !line.starts_with("warning: ")) (listing += line) += '\n';
    }
    return listing;
  }

  /// What differs when the report goes through its listing and through a stored report, or an
  /// empty text when nothing does. A report that stores what a stored report leaves out is only
  /// listed.
  std::string fault(std::string_view report, bool stored = true) {
    // The checks build on one another: the pages of the first run and the first listing are what
    // the later runs are compared with, and the first difference ends the check.
    const std::size_t data = report.find("DATA=");
    // The stored report is rerun on the same data set, whose name runs from DATA= to the next
    // blank or semicolon. "REPORT DATA=r; COLUMN g x;" gives "REPORT DATA=r REPORT=work.c.e;". The
    // name must therefore contain neither character.
    const std::string rerun{
        "REPORT " + std::string{report.substr(data, report.find_first_of(" ;", data) - data)} +
        " REPORT=work.c.e;"};
    const std::string page = run(report);
    // The log is taken here so that the messages of this run do not mix with the listing that is
    // read from the log next. The test of random reports compares the returned text word for word,
    // so the two must change together.
    if (const std::string log = take_log(); log.find("error") != std::string::npos) {
      return "the report itself fails";
    }
    const std::string listing = listing_of(report);
    // The word is looked for anywhere in the listing, so a report must not use "error" in its own
    // headers or names.
    if (listing.find("error") != std::string::npos) return "its listing fails: " + listing;
    // The listing must be a fixed point. If listing added something, such as one more pair of
    // brackets, the second listing would show it even where the pages stay the same.
    if (const std::string again = listing_of(listing); again != listing) {
      return "the listing of the listing differs:\n" + listing + "----\n" + again;
    }
    // The listing runs as it stands, without LIST and NOEXEC, and so has to print the pages
    // itself.
    if (const std::string pages = run(listing); pages != page) {
      return "the listing prints other pages:\n" + listing + "----\n" + page + "----\n" + pages +
             take_log();
    }
    if (!stored) return {};
    run(with_options(report, "OUTREPT=work.c.e NOEXEC"));
    // The message says that the stored form is incomplete, so neither its pages nor its listing
    // can be expected to match. That is no fault, but the report is not counted as stored either.
    if (const std::string log = take_log(); log.find("leaves out") != std::string::npos) return {};
    ++stored_;
    if (const std::string pages = run(rerun); pages != page) {
      return "the stored report prints other pages:\n" + page + "----\n" + pages + take_log();
    }
    // The rerun names just the data set and the stored report, so columns, definitions and options
    // in this listing come from what was stored.
    if (const std::string again = listing_of(rerun); again != listing) {
      return "the stored report lists other text:\n" + listing + "----\n" + again;
    }
    return {};
  }
};

TEST_F(RoundTrip, EachCaseThatWentWrongComesBackWhole) {
  // With the digit 1 in front this makes a constant of 100 digits, 1E99, which a double can still
  // hold.
  const std::string zeros(99, '0');
  struct Case {
    std::string_view rule;
    std::string report;
  };
  const Case cases[] = {
      // The parser's brackets round the statement are not listed again and again.
      {"ANY", "REPORT DATA=r; COLUMN g x;"},
      {"ANY", "REPORT DATA=r; COLUMN ('Both' g x) (y);"},
      // A name that is not plain is a literal whatever the rule, and an alias too.
      {"V7", "REPORT DATA=r; COLUMN 'It''s'n 'Origin State'n x='x y'n; DEFINE 'x y'n / MAX;"},
      {"UPCASE",
       "REPORT DATA=r; COLUMN 'It''s'n 'Origin State'n; BREAK AFTER 'It''s'n / OL;"
       "DEFINE 'It''s'n / ORDER;"},
      // Two columns of one alias keep their own headers and statistics.
      {"ANY", "REPORT DATA=r; COLUMN g x=a y=a;"},
      {"ANY", "REPORT DATA=r; COLUMN g x=a x=a y=a y=a; DEFINE a / MAX;"},
      // A constant longer than a line is not cut, and a header of quotes keeps them.
      {"ANY",
       "REPORT DATA=r; COLUMN g d; DEFINE d / COMPUTED FORMAT=E10.;"
       "COMPUTE d; d = 1" +
           zeros + "; ENDCOMP;"},
      {"ANY", "REPORT DATA=r LS=200; COLUMN g; DEFINE g / '" + kSixtyQuotes + "';"},
  };
  // Each case sets its own rule before fault() runs, because the rule of the case before would
  // otherwise still hold.
  for (const auto& [rule, report] : cases) {
    SCOPED_TRACE(report);
    name_rule(rule);
    EXPECT_EQ(fault(report), "");
  }
  // The columns of an alias that are defined alike keep sharing one, and one DEFINE.
  name_rule("ANY");
  // Here x and y share the alias a, twice each. The listing has to part the two variables but not
  // the two columns of one variable: x keeps a, and both columns of y get _A1.
  const std::string listing = listing_of("REPORT DATA=r; COLUMN g x=a x=a y=a y=a;");
  EXPECT_THAT(listing, testing::HasSubstr("COLUMN  g x=a x=a y=_A1 y=_A1;\n"));
  EXPECT_THAT(listing, testing::HasSubstr("\nDEFINE  _A1 / SUM "));
  // The inner search finds the first DEFINE of _A1 and the outer one starts a character behind it,
  // so npos means that there is no second.
  EXPECT_EQ(listing.find("DEFINE  _A1", listing.find("DEFINE  _A1") + 1), std::string::npos);
}

TEST_F(RoundTrip, TheExamplesComeBackWhole) {
  const std::filesystem::path examples = source_directory() / "examples";
  // The reports name their data sets without a path, so the files are copied to where the
  // fixture's own data sets are.
  for (const char* data : {"sales.csv", "repairs.csv"}) {
    std::filesystem::copy_file(examples / data, directory.path() / data);
  }
  for (const auto& entry : std::filesystem::directory_iterator{examples}) {
    // The iterator gives the files in no particular order, so the trace below carries the file
    // name.
    if (entry.path().extension() != ".rep" || entry.path().stem() == "stored") continue;
    std::ifstream file{entry.path()};
    std::string report{std::istreambuf_iterator<char>{file}, {}};
    // A report that is only stored prints nothing, and its listing does not say so.
    const std::size_t stores = report.find(" OUTREPT=");
    // The 7 characters are the blank and NOEXEC. An example with OUTREPT= must also have NOEXEC
    // with a blank before it, as erase() throws when find() returns npos.
    if (stores != std::string::npos) report.erase(report.find(" NOEXEC"), 7);
    SCOPED_TRACE(entry.path().filename().string());
    // A report that has OUTREPT= already is checked through its listing alone, since the stored
    // check would put a second OUTREPT= on the statement.
    EXPECT_EQ(fault(report, stores == std::string::npos), "");
  }
}

/// Reports drawn at random from the whole statement grammar over R.
class ReportMaker {
 public:
  // A seed repeats its report within one build. Another standard library may map the numbers
  // differently, and another compiler may evaluate the operands of a + that draw numbers in
  // another order.
  explicit ReportMaker(unsigned seed) : random_{seed} {}

  std::string_view rule() { return pick<std::string_view>({"ANY", "V7", "UPCASE"}); }

  // Call this once for each maker, since the names used and the statements gathered are not reset.
  // The items are drawn before the text is put together, because drawing them fills defines_,
  // computes_ and break_on_.
  std::string report() {
    // Both switches come first, as the items and the breaks depend on them: summary_ turns
    // ordering columns into GROUP, and blocks_ allows COMPUTE blocks.
    summary_ = chance(2);
    blocks_ = chance(2);
    std::string text = "REPORT DATA=r" + procedure_options() + ";\n";
    std::vector<std::string> items;
    for (int count = 1 + below(4); count > 0; --count) items.push_back(item());
    std::string column = "COLUMN";
    for (const std::string& item : items) column += ' ' + item;
    text += column + ";\n" + defines_;
    text += breaks() + computes_;
    return text;
  }

 private:
  // The result lies between 0 and limit - 1, so limit must be at least 1. chance(4) is true for
  // one draw in four.
  int below(int limit) { return std::uniform_int_distribution<int>{0, limit - 1}(random_); }
  bool chance(int one_in) { return below(one_in) == 0; }

  template <class T>
  T pick(std::initializer_list<T> choices) {
    // The choice is returned as a copy, because the array behind the list does not outlive the
    // caller's expression.
    return choices.begin()[below(static_cast<int>(choices.size()))];
  }

  std::string procedure_options() {
    std::string options;
    for (const char* option :
         {" HEADLINE", " HEADSKIP", " NAMED", " MISSING", " SPLIT='*'", " NOCENTER", " WRAP"}) {
      if (chance(4)) options += option;
    }
    // The line size is 160 to 256, which leaves room for the long LINE texts that breaks() writes.
    options += " LS=" + std::to_string(160 + below(97));
    if (chance(3)) options += " COLWIDTH=" + std::to_string(4 + below(10));
    if (chance(3)) options += " SPACING=" + std::to_string(below(4));
    if (chance(3)) options += " PS=" + std::to_string(24 + below(40));
    // BOX drawn together with WRAP is refused, and such a report then counts as one that fails by
    // itself.
    if (chance(8)) options += " BOX";
    if (chance(6)) options += " COMPLETEROWS";
    return options;
  }

  std::string header() {
    return pick<std::string>({"'Total'", "'It''s \"so\"'", "\"a*b\"", "'" + kSixtyQuotes + "'",
                              "'" + std::string(60, 'w') + " end'", "''", "'x/y'"});
  }

  std::string headers() {
    std::string texts;
    for (int count = below(3); count > 0; --count) texts += ' ' + header();
    return texts;
  }

  std::string look() {
    std::string options;
    if (chance(3)) options += " WIDTH=" + std::to_string(1 + below(14));
    if (chance(3)) options += " SPACING=" + std::to_string(below(5));
    if (chance(3)) options += pick<std::string>({" LEFT", " CENTER", " RIGHT"});
    if (chance(4)) options += pick<std::string>({" COLOR=RED", " COLOR=BLUE"});
    if (chance(8)) options += " ID";
    if (chance(12)) options += " NOPRINT";
    if (chance(16)) options += " PAGE";
    if (chance(6)) options += " ITEMHELP=help";
    if (chance(10)) options += " CONTENTS='t''s'";
    return options + headers();
  }

  std::string character(std::string_view name) {
    // A DISPLAY column would make GROUP act as ORDER, so a summary report gives its character
    // columns GROUP alone.
    std::string usage = summary_ ? " GROUP" : pick<std::string>({" DISPLAY", " ORDER"});
    if (usage != " DISPLAY") {
      if (chance(3))
        usage += pick<std::string>(
            {" ORDER=INTERNAL", " ORDER=FREQ", " ORDER=DATA", " ORDER=FORMATTED"});
      if (chance(3)) usage += " DESCENDING";
      if (chance(4)) usage += " MISSING";
      if (chance(10)) usage += " MLF";
      // The first ordered column that wins the draw becomes the break variable, and later ones
      // leave it alone. A DISPLAY column cannot take this role, since BREAK needs a GROUP or ORDER
      // column.
      if (break_on_.empty() && chance(2)) break_on_ = name;
    } else if (chance(3)) {
      usage += " FLOW WIDTH=3";
    }
    if (chance(4)) usage += " FORMAT=$" + std::to_string(3 + below(8)) + '.';
    return usage;
  }

  // With analysis set, the column will be stacked with statistics, so the usages DISPLAY, GROUP
  // and ORDER are kept out.
  std::string numeric(bool analysis = false) {
    std::string usage{pick<std::string_view>(
        {"",     " SUM", " MEAN", " MIN",  " MAX",    " N",      " NMISS",
         " STD", " VAR", " CSS",  " USS",  " CV",     " STDERR", " MEDIAN",
         " Q1",  " P90", " MODE", " PCTN", " PCTSUM", " RANGE",  " SUMWGT"})};
    if (!analysis && !summary_ && chance(4)) usage = " DISPLAY";
    if (!analysis && chance(6)) {
      usage = (summary_ ? " GROUP" : " ORDER") + pick<std::string>({"", " PRELOADFMT"}) +
              pick<std::string>({"", " EXCLUSIVE", " ORDER=DATA", " ORDER=FREQ DESCENDING"});
      // The early return keeps a second FORMAT= from being added, as these classes are meant to
      // come from the format size.
      return usage + " FORMAT=size4.";
    }
    if (chance(3))
      usage += pick<std::string>({" FORMAT=8.2", " FORMAT=COMMA10.1", " FORMAT=BEST6."});
    if (chance(5)) usage += " NOZERO";
    if (chance(10)) usage += " WEIGHT=" + pick<std::string>({"y", "'Origin State'n"});
    return usage;
  }

  void define(std::string_view alias, const std::string& options, bool always = false) {
    // About one column in four gets no DEFINE statement and keeps the defaults; the usage drawn
    // for it is then dropped. Callers pass always where the column would not work without its
    // usage.
    if (!always && chance(4)) return;
    defines_ += "DEFINE " + std::string{alias} + " /" + options + look() + ";\n";
  }

  std::string variable(bool numeric_only = false, bool analysis = false) {
    static constexpr std::string_view kCharacters[] = {"g", "'It''s'n"};
    static constexpr std::string_view kNumbers[] = {"x", "y", "'Origin State'n"};
    if (!numeric_only && chance(3)) {
      const std::string_view name = kCharacters[below(2)];
      // A character variable is used once in a report. If it is taken already, a numeric column is
      // drawn instead.
      if (used_.insert(std::string{name}).second) {
        const bool breaks_before = break_on_.empty();
        const std::string usage = character(name);
        // If character() has just chosen this column for the breaks, its DEFINE must be written.
        // Without it the column would not be GROUP or ORDER, and the BREAK statement would be
        // refused.
        define(name, usage, breaks_before && !break_on_.empty());
        return std::string{name};
      }
    }
    std::string name{kNumbers[below(3)]};
    if (name.size() == 1 && chance(5)) name = upper_case(name);  // names ignore case
    // A column may share the alias, and with it the DEFINE statement, of one before it, of its
    // own variable or of another.
    if (const auto given = aliases_given_.find(name); given != aliases_given_.end() && chance(3)) {
      return name + '=' + given->second;
    }
    if (!aliases_given_.empty() && chance(4)) {
      auto given = aliases_given_.begin();
      std::advance(given, below(static_cast<int>(aliases_given_.size())));
      return name + '=' + given->second;
    }
    // The name is marked as used only when the draw favours the plain column, so a column with an
    // alias leaves it free for a later one.
    if (chance(2) && used_.insert(name).second) {
      define(name, numeric(analysis));
      return name;
    }
    std::string alias = pick<std::string>({"a", "b", "'my a'n", "_a2"});
    // When the drawn alias is taken, z1, z2 and so on step in, so the DEFINE below belongs to a
    // new alias.
    if (!used_.insert(alias).second) used_.insert(alias = "z" + std::to_string(++aliases_));
    // A later alias of the same variable replaces the earlier one here, so new columns share the
    // latest.
    aliases_given_[name] = alias;
    define(alias, numeric(analysis));
    return name + '=' + alias;
  }

  std::string item() {
    switch (below(7)) {
      case 0:
        return variable(true, true) + ",(" + pick<std::string>({"sum mean", "max min", "n"}) + ')';
      case 1: {
        if (!used_.insert("k").second) return variable();
        // The DEFINE is forced, because k is a character variable and can be stacked with x or y
        // only as an ACROSS column. It is used once; a second draw falls back to a plain variable.
        define("k", " ACROSS" + std::string{chance(3) ? " DESCENDING" : ""}, true);
        return "k," + pick<std::string>({"x", "(y n)", "('Sold' x y)"});
      }
      case 2: return '(' + header() + ' ' + variable() + ' ' + variable() + ')';
      case 3: return blocks_ ? computed() : variable();
      case 4: return variable(true) + ' ' + variable(true);
      default: return variable();
    }
  }

  std::string computed() {
    std::string name = "c" + std::to_string(++computed_);
    if (chance(2)) {
      // The statement is written without define(), which might leave it out, and a computed column
      // needs its usage.
      defines_ += "DEFINE " + name + " / COMPUTED FORMAT=E10." + look() + ";\n";
      computes_ += "COMPUTE " + name + "; " + name + " = " +
                   pick<std::string>({"1" + std::string(99, '0'), "2.5", "-7"}) +
                   "; IF _BREAK_ NE ' ' THEN " + name + " = 3; ENDCOMP;\n";
    } else {
      defines_ += "DEFINE " + name + " / COMPUTED FORMAT=$12." + look() + ";\n";
      // The longest text has 102 characters, 100 times q and then 's with the doubled quote
      // counted once, so a length of 120 holds it whole.
      computes_ += "COMPUTE " + name + " / CHAR LENGTH=120; " + name + " = '" +
                   pick<std::string>({std::string(100, 'q') + "''s", "it''s \"x\"", ""}) +
                   "'; ENDCOMP;\n";
    }
    return name;
  }

  std::string break_options() {
    std::string options;
    for (const char* option :
         {" OL", " UL", " DOL", " DUL", " SKIP", " SUMMARIZE", " SUPPRESS", " COLOR=GREEN"}) {
      if (chance(3)) options += option;
    }
    return options;
  }

  std::string breaks() {
    std::string text;
    // No BREAK is written unless an ordered character column was chosen while the items were
    // drawn.
    if (!break_on_.empty() && chance(2)) {
      text += "BREAK " + pick<std::string>({"AFTER ", "BEFORE "}) + break_on_ + " /" +
              break_options() + ";\n";
      if (blocks_ && chance(2)) {
        text += "COMPUTE AFTER " + break_on_ + "; LINE @3 'Group: ' " + break_on_ + " $8. ' " +
                std::string(70, 'l') + "'; ENDCOMP;\n";
      }
    }
    if (blocks_ && chance(3))
      text += "COMPUTE AFTER; LINE 'All: ' @20 '" + std::string(75, 'r') + "'; ENDCOMP;\n";
    if (chance(2))
      text += "RBREAK " + pick<std::string>({"AFTER", "BEFORE"}) + " /" + break_options() + ";\n";
    return text;
  }

  std::mt19937 random_;
  bool summary_ = false, blocks_ = false;
  std::set<std::string> used_;
  // Maps a variable, spelled as in the COLUMN statement, to the alias it was given last.
  std::map<std::string, std::string> aliases_given_;
  std::string defines_, computes_, break_on_;
  int aliases_ = 0, computed_ = 0;
};

/// VYX_ROUND_TRIPS sets how many reports are drawn; the suite draws fewer.
long round_trips() {
  const char* given = std::getenv("VYX_ROUND_TRIPS");
  // A text that is not a number counts as 0. Then no report is drawn, and the closing checks fail
  // because 0 is not greater than 0.
  return given ? std::atol(given) : 150;
}

TEST_F(RoundTrip, ReportsDrawnAtRandomComeBackWhole) {
  const long wanted = round_trips();
  long run = 0, failed_itself = 0, faults = 0;
  // Reports that fail by themselves use up a seed but do not count towards the number wanted.
  for (unsigned seed = 1; run < wanted; ++seed) {
    ReportMaker maker{seed};
    name_rule(maker.rule());
    const std::string report = maker.report();
    const std::string found = fault(report);
    if (found == "the report itself fails") {
      ++failed_itself;
      continue;
    }
    ++run;
    // Faults are counted to the end, but the first three alone are shown in full with their seed.
    if (!found.empty() && ++faults <= 3)
      ADD_FAILURE() << "seed " << seed << ":\n" << report << found;
  }
  EXPECT_EQ(faults, 0);
  // These two checks keep the test from passing on little evidence: of 150 reports, more than 50
  // must go through the stored form, and fewer than 150 may have failed on the way.
  EXPECT_GT(stored_, run / 3) << "too few of the drawn reports are stored";
  EXPECT_LT(failed_itself, run) << "too few of the drawn reports run at all";
}

}  // namespace
}  // namespace vyx::test
