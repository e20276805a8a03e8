// Reading and writing data sets.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>

#include "host/data/data_set.h"
#include "host/data/named_in_text.h"
#include "tests/host/data/data_fixture.h"

namespace vyx::test {
namespace {

using namespace std::chrono_literals;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsNan;

// Outputs go through start_output, then add for each row, then xoclose, which decides whether the
// file appears under its name.
class DataSetTest : public DataTest {
 protected:
  // A text column holds one code per observation, an index into its table of texts. This looks up
  // each code, so the result is in the order of the file and repeats equal texts.
  static std::vector<std::string> texts(const DataSet* data_set, int variable) {
    const VariableValues values = xvvalue(data_set, variable);
    std::vector<std::string> all;
    for (const auto code : values.codes) all.emplace_back(values.texts[code]);
    return all;
  }

  // The name with a comma makes the header need quotes. The flag on day marks it as a date, so its
  // numbers are written as calendar days.
  DataSet* start_output() {
    DataSet* output = must(xoopen({.member = "out", .mode = OpenMode::output}));
    const OutputVariable variables[] = {{"a, b"}, {"x"}, {"day", true}};
    must(xvdefine(output, variables));
    return output;
  }

  // The three values must be in the order in which start_output defines the variables.
  static Status add(DataSet* output, std::string_view text, double number, double day) {
    return xoadd(output, std::array<OutputValue, 3>{text, number, day});
  }

  // Counts the entries of the scratch directory, so a temporary file left behind by an output
  // shows up. The empty braces are the end iterator.
  std::ptrdiff_t file_count() {
    return std::distance(std::filesystem::directory_iterator{directory.path()}, {});
  }
};

TEST_F(DataSetTest, ReadsQuotesLineEndsAndAByteOrderMark) {
  // The byte order mark is not part of the first name, and a blank line between rows is no row. In
  // 5" nail the quote comes after the field has begun, so it is an ordinary character. The last
  // row has no line end.
  DataSet* data =
      must(open("\xEF\xBB\xBF\"Origin State\",Note\r\n"
                "Zoë,\"say \"\"hi\"\", twice\"\r\n"
                "\"\",\"two\nlines\"\n\n"
                "5\" nail,"));
  EXPECT_THAT(texts(data, 1), ElementsAre("Zoë", "", "5\" nail"));
  EXPECT_THAT(texts(data, 2), ElementsAre("say \"hi\", twice", "two\nlines", ""));
  EXPECT_EQ(must(xvfind(data, "ORIGIN STATE  ")), 1);
  EXPECT_EQ(find_variable(data, "note")->name(), "Note");
  EXPECT_EQ(xvfind(data, "other").status, Status::no_such_variable);
  EXPECT_EQ(xvname(data, 3).status, Status::no_such_variable);
  EXPECT_EQ(xoinfo(data).name, "WORK.IN");
}

TEST_F(DataSetTest, FindsTheTypeOfAColumnFromAllItsValues) {
  // One value can decide a whole column. The leading zeros of 00501 make zip a text, and
  // 2023-02-29 is no real day, so no_day stays text as well. Where a column becomes text, the
  // values before keep their spelling, as 1.50 does. A column without values is numeric, and nan
  // is a word, not a number.
  DataSet* data =
      must(open("n,zip,day,no_day,mixed,empty,word\n"
                "-0.5,10001,1970-01-02,2024-02-29,1.50,,éé\n"
                ",00501,,2023-02-29,2020-01-01,,nan\n"
                "+1e3,,1969-12-31,,,,\n"
                "0.1234567890123456789,7,2000-03-01,,,,\n"));
  EXPECT_THAT(xvvalue(data, 1).numbers, ElementsAre(-0.5, IsNan(), 1000, 0.1234567890123456789));
  EXPECT_THAT(texts(data, 2), ElementsAre("10001", "00501", "", "7"));
  EXPECT_THAT(xvvalue(data, 3).numbers, ElementsAre(1, IsNan(), -1, 11017));
  EXPECT_EQ(find_variable(data, "day")->format(), "YYMMDD");
  EXPECT_THAT(texts(data, 4), ElementsAre("2024-02-29", "2023-02-29", "", ""));
  EXPECT_THAT(texts(data, 5), ElementsAre("1.50", "2020-01-01", "", ""));
  EXPECT_TRUE(find_variable(data, "empty")->is_numeric());
  // The length counts bytes and the width counts characters: éé takes four bytes but two places,
  // so the widest text is nan with three.
  EXPECT_EQ(find_variable(data, "word")->length, 4);
  EXPECT_EQ(find_variable(data, "word")->format_width, 3);
}

TEST_F(DataSetTest, RecordsMayCrossThePiecesInWhichAFileIsRead) {
  std::string csv = "id,text\r\n";
  std::vector<std::string> ids, expected;
  for (int i = 0; i < 30'000; ++i) {
    // Record 9000 alone is 300,000 characters long, and the changing short fillers shift where the
    // other records fall.
    const std::string filler(i == 9'000 ? 300'000 : i % 7, 'x');
    // The ids look like numbers for 29,000 rows before this one makes the column a text, and the
    // earlier ones must come back as they were written.
    ids.push_back(i == 29'000 ? "late" : std::to_string(i));
    expected.push_back(filler + "\"\n" + std::to_string(i % 500));
    csv += ids.back() + ",\"" + filler + "\"\"\n" + std::to_string(i % 500) + "\"\r\n";
  }
  DataSet* data = must(open(csv));
  // A mismatch here prints only that the comparison is false, not 30,000 texts.
  EXPECT_TRUE(texts(data, 1) == ids);
  EXPECT_TRUE(texts(data, 2) == expected);
  EXPECT_THAT(explain(open(csv + "1\n").status), HasSubstr("in.csv:60002: "));
}

TEST_F(DataSetTest, ReadsAPipeAlthoughItCannotSeek) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "a\n1.0\n\nx", 8), 8);
  // The reader finds the end of a pipe only when no write end is open, so without this the open
  // would wait for ever.
  close(ends[1]);
  DataSet* data = must(xoopen({.path = "/dev/fd/" + std::to_string(ends[0])}));
  close(ends[0]);
  // In a file of one column an empty line is a row with an empty value, unlike the blank lines of
  // wider files.
  EXPECT_THAT(texts(data, 1), ElementsAre("1.0", "", "x"));
}

TEST_F(DataSetTest, KeepsTheVariablesThatTheStatementsNameAndReadsTheOthersWhenAskedFor) {
  const std::string csv = "Units,note,code,left\n3,x,7,a\n,yy,8,b\n5,zzz,text,c\n";
  directory.write("in.csv", csv);
  DataSet* data = must(xoopen({.member = "in", .used_by = "column units; define NOTE / group;"}));
  // Asks the columns themselves, since going through xvname or xvvalue would have a column read
  // and so change what is being observed.
  const auto read = [&] {
    std::vector<bool> described;
    for (int number = 1; number <= 4; ++number)
      described.push_back(data->table->column(number).is_described());
    return described;
  };
  EXPECT_THAT(read(), ElementsAre(true, true, false, false));
  EXPECT_EQ(xoinfo(data).observations, 3);
  EXPECT_EQ(xoinfo(data).variables, 4);
  // Finding a variable by name needs only the header, so code is still unread after this, as the
  // next check of read shows.
  EXPECT_EQ(must(xvfind(data, "CODE")), 3);

  // A WHERE expression reads only the variables that it names.
  must(xowhere(data, "units ne 3"));
  EXPECT_THAT(read(), ElementsAre(true, true, false, false));
  // The missing value in the second row is unequal to 3, so that row counts along with the 5.
  EXPECT_EQ(xoinfo(data).observations, 2);

  // The first two codes were taken for numbers until the third proved them texts.
  EXPECT_THAT(texts(data, 3), ElementsAre("7", "8", "text"));
  // Asking for code has left read along with it: one late pass takes in all the columns that were
  // passed over.
  EXPECT_THAT(read(), ElementsAre(true, true, true, true));
  EXPECT_EQ(find_variable(data, "code")->length, 4);
  EXPECT_THAT(texts(data, 4), ElementsAre("a", "b", "c"));
  // The WHERE expression is still in force, yet xvvalue gives the values of all three rows; only
  // the count of observations follows it.
  EXPECT_THAT(xvvalue(data, 1).numbers, ElementsAre(3, IsNan(), 5));
}

TEST_F(DataSetTest, AColumnReadLateFromAFileThatHasChangedIsRefused) {
  const std::string csv = "a,b\n1,x\n2,y\n";
  directory.write("in.csv", csv);
  DataSet* data = must(xoopen({.member = "in", .used_by = "a"}));
  // Cuts off the last row, which is four bytes. What remains is a well-formed file with one row,
  // so the change cannot be told from its syntax.
  std::filesystem::resize_file(directory.path() / "in.csv", csv.size() - 4);
  EXPECT_THAT(explain(xvname(data, 2).status), HasSubstr("The file changed while it was read."));
  // The refusal lasts: a second request fails in the same way. The column then has no values,
  // while the one read at the start stays usable.
  EXPECT_EQ(xvname(data, 2).status, Status::malformed_file);
  EXPECT_THAT(xvvalue(data, 2).codes, ElementsAre());
  EXPECT_TRUE(must(xvname(data, 1))->is_numeric());

  // As many rows of the same length, but written since: their values need not be those seen. The
  // file was written long before, as a clock that ticks coarsely could not tell the writes apart.
  const std::filesystem::path same_path = directory.write("same.csv", csv);
  std::filesystem::last_write_time(same_path, std::filesystem::last_write_time(same_path) - 1h);
  DataSet* same = must(xoopen({.member = "same", .used_by = "a"}));
  // Only the last letter differs, so the file keeps its size of 12 bytes and its number of rows.
  directory.write("same.csv", "a,b\n1,x\n2,z\n");
  EXPECT_THAT(explain(xvname(same, 2).status), HasSubstr("The file changed while it was read."));
}

TEST_F(DataSetTest, APipeIsReadAgainFromWhatItGaveAtFirst) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_EQ(write(ends[1], "a,b\n1,x\n2,y\n", 12), 12);
  close(ends[1]);
  DataSet* data = must(xoopen({.path = "/dev/fd/" + std::to_string(ends[0]), .used_by = "a"}));
  // The pipe is drained and closed before the second column is asked for, so its values can come
  // only from bytes kept at the opening.
  close(ends[0]);
  EXPECT_THAT(texts(data, 2), ElementsAre("x", "y"));
  EXPECT_THAT(xvvalue(data, 1).numbers, ElementsAre(1, 2));
}

// In doubt a name counts as used, since reading a column too many costs only time. An empty text
// names everything, and so does a text for a name that is no plain word, such as my var. Plain
// words must match whole, without regard to case: units is not found in units_2.
TEST(NamedInTextTest, TellsTheNamesThatATextHasAsWords) {
  const struct {
    std::string_view text, name;
    bool named;
  } cases[] = {
      {"", "anything", true},
      {"column units;", "UNITS", true},
      {"column units;", "unit", false},
      {"column units;", "units_2", false},
      {"x = units_2+1;", "UNITS_2", true},
      {"x = units_2+1;", "units", false},
      {"x = 'price'n * 2", "price", true},
      {"column a;", "my var", true},
      {"column a;", "été", true},
      {"column a;", "b", false},
  };
  for (const auto& [text, name, named] : cases)
    EXPECT_EQ(host::NamedInText{text}.names(name), named) << text << " / " << name;
}

// An empty result means that every variable is read, just as an empty text names everything in the
// test above. That happens without a COLUMN statement, with lists such as _numeric_ or x--z, and
// with the options windows, wd and prompt. The single minus in y = -x is no list.
TEST(NamedInTextTest, StatementsThatCouldTakeEveryVariableHaveAllRead) {
  const struct {
    std::string_view statements;
    bool all;
  } cases[] = {
      {"report data=a; column x y; define x / group;", false},
      {"REPORT DATA=a; COLS x;", false},
      {"report data=a; define x / group;", true},
      {"report data=a; column x _numeric_;", true},
      {"report data=a; column _ALL_;", true},
      {"report data=a; column x--z;", true},
      {"report data=a windows; column x;", true},
      {"report data=a wd; column x;", true},
      {"report data=a prompt; column x;", true},
      {"report data=a; columns x; compute x; y = -x; endcomp;", false},
  };
  for (const auto& [statements, all] : cases)
    EXPECT_EQ(host::statements_naming_variables(statements).empty(), all) << statements;
}

TEST_F(DataSetTest, FieldsThatNoStatementNamesArePassedOverButRowsStayWhole) {
  // Quoted fields with commas, quotes and line ends, CRLF and a blank line, before, among and
  // after the fields that are kept.
  directory.write("in.csv",
                  "a,b,c,d,e,f\r\n"
                  "\"x \"\"1\"\"\",1,p,\"two\r\nlines\",q,7\r\n"
                  "\r\n"
                  "\"\",2,,3,,8\n"
                  "\"y,\"\"z\"\"\",4,r,5,s,9\n"
                  "5,3,\"t\nu\",6,v,10\n");
  // Each round keeps other columns at first and has the rest read late by the checks below, and
  // both ways must agree on every value.
  for (const std::string_view used : {"a", "b", "a b", "a c", "f"}) {
    DataSet* data = must(xoopen({.member = "in", .used_by = used}));
    // Checked before any late column is asked for, so this count comes from the pass that skips
    // fields. The blank line must not add to it.
    EXPECT_EQ(xoinfo(data).observations, 4) << used;
    EXPECT_THAT(texts(data, 1), ElementsAre("x \"1\"", "", "y,\"z\"", "5")) << used;
    EXPECT_THAT(xvvalue(data, 2).numbers, ElementsAre(1, 2, 4, 3)) << used;
    EXPECT_THAT(texts(data, 3), ElementsAre("p", "", "r", "t\nu")) << used;
    EXPECT_THAT(texts(data, 4), ElementsAre("two\r\nlines", "3", "5", "6")) << used;
    EXPECT_THAT(texts(data, 5), ElementsAre("q", "", "s", "v")) << used;
    EXPECT_THAT(xvvalue(data, 6).numbers, ElementsAre(7, 8, 9, 10)) << used;
  }
}

TEST_F(DataSetTest, RecordsOfEveryShapeReadAsWritten) {
  // Fields short and long, empty, quoted or not, holding commas, quotes and line ends, in records
  // of LF and of CRLF: records that fit in a block and records that do not, side by side.
  std::mt19937 random{5};
  // Gives a number from 0 to below - 1. The generator has a fixed seed and a sequence laid down by
  // the C++ standard, so a failing file can be made again by running the test again.
  const auto draw = [&](int below) { return static_cast<int>(random() % below); };
  constexpr int kColumns = 6;
  std::string csv = "c1,c2,c3,c4,c5,c6\n";
  std::vector<std::vector<std::string>> expected(kColumns);
  for (int row = 0; row < 4'000; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // One value in ten may have up to 79 characters; the others have at most 8.
      std::string value(draw(10) == 0 ? draw(80) : draw(9), 'a');
      for (char& c : value)
        c = draw(30) == 0 ? ",\"\n\r "[draw(5)] : static_cast<char>('a' + draw(5));
      // A comma, a quote or a line end forces quotes, and one in eight of the other values is
      // quoted without need. A blank alone forces none, so unquoted fields may begin or end with
      // blanks, which must be kept.
      const bool quoted = value.find_first_of(",\"\n\r") != value.npos || draw(8) == 0;
      std::string written = value;
      // Doubles each quote inside the value. The step of two passes the pair just made; a step of
      // one would find its second quote and never finish.
      for (std::size_t at = 0; quoted && (at = written.find('"', at)) != written.npos; at += 2)
        written.insert(at, 1, '"');
      csv += quoted ? '"' + written + '"' : written;
      csv += column + 1 < kColumns ? "," : draw(2) == 0 ? "\r\n" : "\n";
      expected[column].push_back(value);
    }
  }
  directory.write("in.csv", csv);
  // The empty text reads all columns at once. With the others, some columns are read late, and
  // both must give what was written.
  for (const std::string_view used : {"", "c1", "c2", "c1 c3", "c6", "c2 c3"}) {
    DataSet* data = must(xoopen({.member = "in", .used_by = used}));
    for (int column = 0; column < kColumns; ++column)
      EXPECT_TRUE(texts(data, column + 1) == expected[column]) << used << " c" << column + 1;
  }
}

TEST_F(DataSetTest, AFaultNamesFileAndLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "in.csv:1: The file must begin with a header"},
      {"a,b\n\"1\n\",2\n3\n", "in.csv:4: The row has 1 fields, but the header has 2."},
      {"a,b\n1,2,3\n", "in.csv:2: The row has 3 fields"},
      {"a,b,c,d,e\n1,2,3,4,\"x\ny\"\n6\n", "in.csv:4: The row has 1 fields, but the header has 5."},
      {"a,b,c,d,e\n1,2,3,4,5\n1,2,3,4\r\n",
       "in.csv:3: The row has 4 fields, but the header has 5."},
      {"a,b,c,d,e\n1,2,3,4,5,\n", "in.csv:2: The row has 6 fields"},
      {"a,b,c,d,e\n1,2,3,\"4\"x,5\n", "in.csv:2: Field 4 goes on after its closing quote."},
      {"a,b,c,d,e\n1,2,3,4,\"5\n", "in.csv:2: The quote that opens field 5 is never closed."},
      {"a,b\n1,2\n3,\"4\n5,6\n", "in.csv:3: The quote that opens field 2 is never closed."},
      {"a,b\n\"1\"x,2\n", "in.csv:2: Field 1 goes on after its closing quote."},
      // Fields are found many bytes at a time: across those steps, and after a quoted field.
      {"a,b\n1,2\n" + std::string(150, 'x') + ",2,3\n", "in.csv:3: The row has 3 fields"},
      {"a,b,c\n1,\"" + std::string(70, ',') + "\",3\n1,\"2,3\",4,5\n",
       "in.csv:3: The row has 4 fields"},
      {"a,b,A\n", "in.csv:1: The header A is there twice"},
      {"a,,c\n", "in.csv:1: Column 2 has no name"},
      {std::string(32, 'h') + ',' + std::string(33, 'H'),
       "in.csv:1: The header " + std::string(33, 'H') + " is cut to " + std::string(32, 'H') +
           ", which another header is too"},
      // A header longer than a name is cut, but not read without end.
      {std::string(32768, 'h'), "in.csv:1: A header field is longer than 32767 bytes"},
      {"\"" + std::string(32768, 'h'), "in.csv:1: A header field is longer than 32767 bytes"},
      // A row that is longer than a piece of the file is refused before it is all read.
      {"a,b\n" + std::string(300'000, ','), "in.csv:2: The row has more fields than the 2 of"},
  };
  // The same whichever fields are kept: the others are passed over, but checked all the same.
  for (const auto& [csv, message] : cases) {
    directory.write("in.csv", csv);
    // In the files with the header a,b the last choice names no column at all, and their rows must
    // still be checked.
    for (const std::string_view used : {"", "a", "b", "c d"})
      EXPECT_THAT(explain(xoopen({.member = "in", .used_by = used}).status), HasSubstr(message))
          << used;
  }
  EXPECT_THAT(explain(xoopen({.member = "absent"}).status),
              HasSubstr("WORK.ABSENT cannot be read"));
  EXPECT_TRUE(failed(xoopen({.member = "../in"})));
}

TEST_F(DataSetTest, AHeaderLongerThanANameIsCutOnAWholeCharacterWithANote) {
  // A cut at 32 bytes would fall between the two bytes of é, so the name ends before it and has
  // 31.
  const std::string accented = std::string(31, 'a') + "\xC3\xA9";  // 33 bytes
  DataSet* data = must(open("professional_and_business_services," + accented + ",x\n1,2,3\n"));
  EXPECT_EQ(must(xvname(data, 1))->name(), "professional_and_business_servic");
  EXPECT_EQ(must(xvname(data, 2))->name(), std::string(31, 'a'));
  EXPECT_EQ(must(xvfind(data, "x")), 3);
  EXPECT_THAT(take_log(), HasSubstr("in.csv:1: note: The header professional_and_business_services "
                                    "is longer than 32 bytes, so its variable is named "
                                    "professional_and_business_servic."));
}

TEST_F(DataSetTest, AStreamWithoutEndOrWriterIsRefused) {
  // The header of a line that never ends passes the longest header long before memory runs out.
  EXPECT_THAT(explain(xoopen({.path = "/dev/zero"}).status),
              HasSubstr("/dev/zero:1: A header field is longer than 32767 bytes"));
  const std::filesystem::path pipe = directory.path() / "pipe.csv";
  // Nothing opens this FIFO for writing, and a plain blocking open would wait for a writer for
  // ever. It has to be answered like an empty file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_THAT(explain(xoopen({.member = "pipe"}).status),
              HasSubstr("pipe.csv:1: The file must begin with a header"));
}

TEST_F(DataSetTest, AnOutputReplacesTheEarlierFileOnlyWhenItIsKept) {
  directory.write("out.csv", "earlier");
  // Discarding comes first, so the earlier file has to survive one whole round and is still there
  // to be replaced in the second.
  for (const Closing closing : {Closing::discard, Closing::keep}) {
    DataSet* output = start_output();
    // The trailing blanks of the text are not written. The sum is written with 17 digits, because
    // 0.3 would read back as a different double.
    must(add(output, "say \"hi\"  ", 0.1 + 0.2, 11017));
    must(add(output, "", kMissing, kMissing));
    must(add(output, "x", 100000, -1));
    // Nothing may show under the final name while rows are still being added.
    EXPECT_EQ(directory.read("out.csv"), "earlier");
    must(xoclose(output, closing));
    EXPECT_EQ(file_count(), 1);
  }
  EXPECT_EQ(directory.read("out.csv"),
            "\"a, b\",x,day\n\"say \"\"hi\"\"\",0.30000000000000004,2000-03-01\n,,\n"
            "x,100000,1969-12-31\n");
}

TEST_F(DataSetTest, AFailedWriteIsReportedAndHarmsNothing) {
  directory.write("out.csv", "earlier");
  DataSet* output = start_output();
  // The row is added before the limit is set and is longer than the 1000 bytes allowed, so the
  // failure comes up in xoclose.
  must(add(output, std::string(5000, 'x'), 1, 1));

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered. An ordinary process cannot raise its hard limit again, so
  // lowering that could not be undone.
  const rlimit small{1000, limit.rlim_max};
  // By default this signal ends the process. When it is ignored, the write fails with an error
  // that the code under test can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const Status status = xoclose(output, Closing::keep);
  // The limit and the signal handler hold for the whole process, test output included, so both are
  // put back before anything is checked.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);

  EXPECT_THAT(explain(status), HasSubstr("WORK.OUT cannot be written"));
  EXPECT_EQ(directory.read("out.csv"), "earlier");
  // Only the earlier file is left, so the unfinished output has been removed.
  EXPECT_EQ(file_count(), 1);
}

TEST_F(DataSetTest, TheInputIsNotReplacedUnderAnyName) {
  must(open("a\n1\n"));
  // Neither name equals in.csv as written: one differs in case and the other is a symbolic link,
  // so the files themselves have to be compared.
  std::filesystem::create_symlink("in.csv", directory.path() / "link.csv");
  for (const char* member : {"IN", "link"})
    EXPECT_EQ(xoopen({.member = member, .mode = OpenMode::output}).status, Status::replaces_input);
}

TEST_F(DataSetTest, NoOutputReplacesTheUserFormatsOfALibrary) {
  directory.write("formats.csv", "name,start,end,label\nage,,12,Child\n");
  std::filesystem::create_symlink("formats.csv", directory.path() / "link.csv");
  const ScratchDirectory other;
  must(session.part<host::Libraries>().assign("other", other.path()));
  // The names reach formats.csv by default library, in capitals and through a link. The last
  // target does not exist yet and is refused all the same, so it is the name that counts there,
  // not a file already present.
  const std::pair<const char*, const char*> targets[] = {
      {"", "formats"}, {"work", "FORMATS"}, {"", "link"}, {"other", "formats"}};
  for (const auto& [library, member] : targets) {
    EXPECT_EQ(xoopen({.library = library, .member = member, .mode = OpenMode::output}).status,
              Status::replaces_formats)
        << library << '.' << member;
  }
  const std::string file = (directory.path() / "formats.csv").string();
  // Giving the path directly must not get round the rule for members.
  EXPECT_EQ(xoopen({.path = file, .mode = OpenMode::output}).status, Status::replaces_formats);
  EXPECT_EQ(directory.read("formats.csv"), "name,start,end,label\nage,,12,Child\n");
  // The refusal must come before anything is created in the other library.
  EXPECT_FALSE(std::filesystem::exists(other.path() / "formats.csv"));
}

}  // namespace
}  // namespace vyx::test
