// The fixture of the data tests: WORK is the scratch directory.
#pragma once

#include "host/store/libraries.h"
#include "hostif/services/data_sets.h"
#include "hostif/services/formats.h"
#include "tests/support/host_fixture.h"

namespace vyx::test {

class DataTest : public HostTest {
 protected:
  DataTest() { must(session.part<host::Libraries>().assign("work", directory.path())); }

  Result<DataSet*> open(std::string_view csv) {
    directory.write("in.csv", csv);
    return xoopen({.member = "in"});
  }

  /// What the log says of a failure.
  std::string explain(Status status) {
    EXPECT_TRUE(failed(status));
    xprrlog(nullptr, status);
    return take_log();
  }

  static FormatCode code_of(std::string_view format, FormatKind kind = FormatKind::format) {
    const FormatParts parts = zspltfm(format);
    return must(xfrname(parts.name, kind)).reference + std::max(parts.decimals, 0);
  }
};

}  // namespace vyx::test
