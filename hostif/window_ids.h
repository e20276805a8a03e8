// The ids of the windows.
#pragma once

#include <cstdint>

namespace vyx {

/// The kinds of window. Only one of a kind is open at a time.
enum class WindowId : std::int32_t {
  none = 0,
  introduction = 1,  // a REPORT window that starts with a column for each variable
  definition = 50,
  wide_definition = 51,
  colours = 52,
  roptions = 70,
  narrow_roptions = 71,
  order = 80,
  justify = 90,
  data_type = 100,
  data_columns = 110,
  report_columns = 111,
  columns_to_break_before = 112,
  columns_to_break_after = 113,
  statistics = 115,
  pick_statistic = 116,
  adding_stacked = 120,  // above or below
  adding_beside = 130,
  report = 140,
  rkeys = 145,
  wide_break = 150,
  wide_rbreak = 151,
  layout_break = 152,
  break_after = 153,
  break_before = 154,
  compute_after = 155,
  compute_before = 156,
  source = 157,
  properties = 158,
  computed_var = 160,
  compute_column = 161,
  save_definition = 170,
  load_report = 180,
  text = 190,
  messages = 200,
  list = 210,
  location = 220,
  profile = 230,
  colour_groups = 231,
  colour_lists = 232,
  formats = 240,
  layout = 300,
  layout_data_columns = 301,
  layout_statistics = 302,
  layout_definition = 303,
  layout_computed_var = 304,
  add_text = 305,
  explore = 400,
  prompt_observations = 501,
  prompt_usage = 502,
  prompt_statistic = 503,
  prompt_format = 504,
  prompt_break = 507,
  prompt_break_options = 508,
  prompt_finish = 509,
  prompt_advice = 510,
  prompt_more = 511,
  prompt_pick_again = 512,
  prompt_restart = 513,
};

constexpr bool is_prompter_page(WindowId id) { return id >= WindowId::prompt_observations; }

constexpr bool is_compute_editor(WindowId id) {
  return id == WindowId::compute_after || id == WindowId::compute_before ||
         id == WindowId::compute_column;
}

}  // namespace vyx
