// The fourth stage: the order of the rows and breaks, and the values that each starts out with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/report/engine/row.h"
#include "host/report/engine/table.h"

namespace vyx::report {

/// A place in the report. Each group has its breaks before it from the outside in, its ordinary
/// rows, and its breaks after it from the inside out; `step` counts through these.
struct Cursor {
  std::size_t group = 0;
  std::size_t observation = 0;
  int step = 0;
  int levels_kept = 0;  // the row classes whose values are those of the group before
};

class Rows {
 public:
  Rows(const Plan& plan, const Table& table) : plan_(plan), table_(table), index_(*table.index) {}

  /// Moves on, unless it is there already, to a row or a break that the report has.
  void settle(Cursor& cursor) const;
  void advance(Cursor& cursor) const;
  bool at_end(const Cursor& cursor) const { return cursor.group >= group_count(); }

  /// The slot of the break at the cursor; `kNone` at an ordinary row.
  int slot(const Cursor& cursor) const;

  /// Gives the row its cells as they are before any compute block has run.
  void fill(const Cursor& cursor, Row& row) const;

  /// The same for only some of the columns, by number. The other cells keep what they held.
  void fill(const Cursor& cursor, Row& row, std::span<const std::size_t> columns) const;

  /// Has what filling those columns of the row reads brought into the cache, without waiting.
  void prefetch(const Cursor& cursor, std::span<const std::size_t> columns) const;

  /// Keeps the number of groups, and the observations of the last groups asked about, at hand
  /// from now on, or no longer. Only while nothing selects another BY group: a pass over pages.
  void keep_groups(bool keep) const;

 private:
  int row_step() const { return plan_.levels() + 1; }
  int common_levels(std::size_t group, std::size_t other) const;
  void step(Cursor& cursor) const;

  struct Reading {
    double number = kMissing;
    std::string_view text;
  };
  /// What a column reads in a group, whose classes the key gives, or at one of its observations.
  Reading read(const Column& column, std::span<const ValueNumber> key,
               std::optional<Observation> detail) const;

  std::size_t group_count() const { return keeping_ ? group_count_ : index_.group_count(); }
  std::span<const Observation> observations(std::size_t group) const;

  const Plan& plan_;
  const Table& table_;
  SummaryIndex& index_;

  // What `keep_groups` keeps: enough groups for a cursor and one that looks ahead of it.
  struct KeptGroup {
    std::size_t group = SIZE_MAX;
    std::span<const Observation> observations;
  };
  mutable bool keeping_ = false;
  mutable std::size_t group_count_ = 0;
  mutable std::array<KeptGroup, 2> kept_{};
  mutable std::size_t next_kept_ = 0;
};

}  // namespace vyx::report
