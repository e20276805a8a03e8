// Steps through the groups of the summary and reads their values.
#include "host/report/engine/rows.h"

#include <algorithm>

namespace vyx::report {
namespace {

/// How many rows ahead the values of an observation are asked for.
constexpr std::size_t kReadAhead = 8;

/// Asks for the cache line that holds `address`. The compiler's own prefetch can be dropped as
/// if it did nothing, so where the instruction is known it is written out.
void prefetch(const void* address) {
#ifdef __x86_64__
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(address)));
#else
  __builtin_prefetch(address);
#endif
}

/// Asks for the values that a row of a later observation reads, so that they are at hand by then.
/// The rows go through the observations in report order, and so through the columns at scattered
/// places, each some way from the one before.
void read_ahead(const Series& series, Observation observation) {
  const bool by_observation = series.source == Source::observation ||
                              (series.source == Source::class_value && series.own_values);
  if (!by_observation) return;
  if (series.is_text()) {
    prefetch(series.values.codes.data() + observation);
  } else {
    prefetch(series.values.numbers.data() + observation);
  }
}

}  // namespace

int Rows::slot(const Cursor& cursor) const {
  if (cursor.step == row_step()) return kNone;
  return cursor.step < row_step() ? slot_of(cursor.step, Location::before)
                                  : slot_of(2 * row_step() - cursor.step, Location::after);
}

int Rows::common_levels(std::size_t group, std::size_t other) const {
  const auto key = index_.key(group);
  return static_cast<int>(std::ranges::mismatch(key, index_.key(other)).in1 - key.begin());
}

void Rows::step(Cursor& cursor) const {
  const bool more_rows = cursor.step == row_step() && plan_.has_detail_rows &&
                         cursor.observation + 1 < observations(cursor.group).size();
  if (more_rows) {
    ++cursor.observation;
    return;
  }
  if (++cursor.step <= row_step()) return;

  // A level ends here only if the next group has other values in it. The last group ends them all.
  const std::size_t next = cursor.group + 1;
  const int kept = next < group_count() ? common_levels(cursor.group, next) : -1;
  if (2 * row_step() - cursor.step <= kept) {
    cursor = {.group = next, .step = kept + 1, .levels_kept = std::max(kept, 0)};
  }
}

void Rows::settle(Cursor& cursor) const {
  while (!at_end(cursor) && slot(cursor) != kNone && !plan_.breaks[slot(cursor)]) step(cursor);
}

void Rows::advance(Cursor& cursor) const {
  step(cursor);
  settle(cursor);
}

void Rows::fill(const Cursor& cursor, Row& row) const {
  const int break_slot = slot(cursor);
  row.at = break_slot == kNone ? nullptr : &*plan_.breaks[break_slot];
  row.cells.resize(table_.columns.size());
  row.lines.clear();

  const auto key = index_.key(cursor.group).first(row.at ? row.at->level : plan_.levels());
  std::optional<Observation> detail, ahead;
  if (!row.at && plan_.has_detail_rows) {
    const std::span<const Observation> all = observations(cursor.group);
    detail = all[cursor.observation];
    if (cursor.observation + kReadAhead < all.size()) ahead = all[cursor.observation + kReadAhead];
  }
  Cell* cell = row.cells.data();
  for (const Column& column : table_.columns) {
    const Reading reading = read(column, key, detail);
    if (ahead) read_ahead(*column.series, *ahead);
    cell->number = reading.number;
    if (column.series->is_text()) cell->text = reading.text;
    ++cell;
  }
}

void Rows::fill(const Cursor& cursor, Row& row, std::span<const std::size_t> columns) const {
  const int break_slot = slot(cursor);
  row.at = break_slot == kNone ? nullptr : &*plan_.breaks[break_slot];
  row.cells.resize(table_.columns.size());
  row.lines.clear();
  if (columns.empty()) return;

  const auto key = index_.key(cursor.group).first(row.at ? row.at->level : plan_.levels());
  std::optional<Observation> detail;
  if (!row.at && plan_.has_detail_rows) {
    detail = observations(cursor.group)[cursor.observation];
  }
  for (const std::size_t number : columns) {
    const Column& column = table_.columns[number];
    const Reading reading = read(column, key, detail);
    row.cells[number].number = reading.number;
    if (column.series->is_text()) row.cells[number].text = reading.text;
  }
}

void Rows::prefetch(const Cursor& cursor, std::span<const std::size_t> columns) const {
  if (at_end(cursor) || slot(cursor) != kNone || !plan_.has_detail_rows) return;
  const Observation detail = observations(cursor.group)[cursor.observation];
  for (const std::size_t number : columns) read_ahead(*table_.columns[number].series, detail);
}

void Rows::keep_groups(bool keep) const {
  keeping_ = keep;
  group_count_ = keep ? index_.group_count() : 0;
  kept_ = {};
}

std::span<const Observation> Rows::observations(std::size_t group) const {
  if (!keeping_) return index_.observations(group);
  for (const KeptGroup& kept : kept_)
    if (kept.group == group) return kept.observations;
  KeptGroup& replaced = kept_[std::exchange(next_kept_, (next_kept_ + 1) % kept_.size())];
  replaced = {group, index_.observations(group)};
  return replaced.observations;
}

Rows::Reading Rows::read(const Column& column, std::span<const ValueNumber> key,
                         std::optional<Observation> detail) const {
  const Series& series = *column.series;
  switch (series.source) {
    case Source::statistic:
      return {detail ? index_.detail(column.measure, *detail)
                     : index_.statistic(column.measure, key)};
    case Source::class_value: {
      if (series.level >= std::ssize(key)) return {};
      if (detail && series.own_values) {
        if (!series.is_text()) return {series.values.number(*detail)};
        return {.text = series.values.text(*detail)};
      }
      const ClassValue& value = column.values[key[series.level]];
      if (!series.is_text()) return {value.number};
      return {.text = series.multilabel ? value.label : value.text};
    }
    case Source::observation:
      if (!detail || !(column.across.empty() || index_.falls_under(*detail, column.across))) {
        return {};
      }
      if (!series.is_text()) return {series.values.number(*detail)};
      return {.text = series.values.text(*detail)};
    case Source::nothing:
    case Source::computed: break;
  }
  return {};
}

}  // namespace vyx::report
