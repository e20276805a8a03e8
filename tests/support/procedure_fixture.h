// The fixture of tests that run statements and look at the pages.
#pragma once

#include <span>

#include "hostif/page_state.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {

/// Keeps the pages as one text, with a line "<page>" between them.
struct KeptPages : PrintFile {
  KeptPages();

  std::string text;
};

/// Pages have no title line and are not centred. The data set D is:
///
///   g,k,x
///   a,p,1
///   b,q,4
///   a,q,2
///   a,p,3
class ProcedureTest : public HostTest {
 protected:
  ProcedureTest();

  /// The pages of a report, with a line feed before them so that they can be written as a block.
  std::string run(std::string_view statements);

  struct Case {
    std::string_view statements;  // what follows "REPORT DATA=d COLWIDTH=3"
    std::string_view expected;
  };

  /// Each report must print the expected pages and log no error.
  void expect_pages(std::initializer_list<Case> cases);

  /// Each report must print nothing and log an error that holds the expected text.
  void expect_errors(std::initializer_list<Case> cases);

  Status outcome = Status::ok;  // of the last run
};

}  // namespace vyx::test
