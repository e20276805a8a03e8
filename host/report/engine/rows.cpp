// Steps through the groups of the summary and reads their values.
#include "host/report/engine/rows.h"

#include <algorithm>

namespace vyx::report {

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
                         cursor.observation + 1 < index_.observations(cursor.group).size();
  if (more_rows) {
    ++cursor.observation;
    return;
  }
  if (++cursor.step <= row_step()) return;

  // A level ends here only if the next group has other values in it. The last group ends them all.
  const std::size_t next = cursor.group + 1;
  const int kept = next < index_.group_count() ? common_levels(cursor.group, next) : -1;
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
  const bool is_detail = !row.at && plan_.has_detail_rows;
  const Observation observation =
      is_detail ? index_.observations(cursor.group)[cursor.observation] : 0;

  Cell* cell = row.cells.data();
  for (const Column& column : table_.columns) {
    const Series& series = *column.series;
    double number = kMissing;
    std::string_view text;
    if (series.source == Source::statistic) {
      number = is_detail ? index_.detail(column.measure, observation)
                         : index_.statistic(column.measure, key);
    } else if (series.source == Source::class_value && series.level < std::ssize(key)) {
      const ClassValue& value = column.values[key[series.level]];
      if (series.is_text()) {
        text = series.multilabel ? value.label : value.text;
      } else {
        number = value.number;
      }
    } else if (series.source == Source::observation && is_detail &&
               (column.across.empty() || index_.falls_under(observation, column.across))) {
      if (series.is_text()) {
        text = series.values.text(observation);
      } else {
        number = series.values.number(observation);
      }
    }
    cell->number = number;
    if (series.is_text()) cell->text = text;
    ++cell;
  }
}

}  // namespace vyx::report
