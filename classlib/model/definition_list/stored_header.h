// The header record of a stored report: the report's options and names, apart from any block.
#pragma once

#include <iterator>
#include <string>
#include <vector>

#include "classlib/frame/records.h"
#include "hostif/model/templates.h"
#include "hostif/report_blocks.h"

namespace vyx::classlib {

using VersionTag = Padded<8>;

/// The versions whose entries can be loaded, the oldest first. A report is stored in the last; a
/// new layout of the records is one more tag at the end, and the entries of the others still load.
inline constexpr VersionTag kVersions[] = {"606b", "606C", "701", "802", "900", "930"};
inline constexpr VersionTag kCurrentVersion = kVersions[std::size(kVersions) - 1];

/// The last version number of the generation whose records have fields of fixed length.
inline constexpr int kLastFixedLayout = 700;

struct StoredHeader {
  /// The options of a report as they stand now.
  static Result<StoredHeader> of(const ReportWindowData& report);

  /// Takes a header record of any version apart. What it does not hold keeps its default.
  static Result<StoredHeader> read(RecordReader record, int version);

  /// The record in the current version.
  RecordWriter record() const;

  /// Gives the options to the report, the global report block and the host. A failure changes
  /// nothing. The current catalog is left to the caller.
  Status apply_to(ReportWindowData& report) const;

  ReportSettings options;
  bool has_columns = false;
  bool has_break_lines = false;
  std::vector<double> form_positions;
  std::string form_text;
  StoreRequest request;
  CatalogName current_catalog;
  VarianceDivisor vardef = VarianceDivisor::df;
  bool exclnpwgt = false;
  int pctldef = 5;
  bool complete_rows = false;
  bool complete_columns = true;
};

}  // namespace vyx::classlib
