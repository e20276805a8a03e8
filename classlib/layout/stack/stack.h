// The instance record and the methods of REP2.STACK.
#pragma once

#include "hostif/class_builder.h"
#include "hostif/model/stack.h"
#include "hostif/model/statistic_names.h"
#include "hostif/symbol.h"

namespace vyx::classlib::stack {

/// The type of a variable in the one byte that a stack has for it.
enum class SymbolKind : char { none = ' ', numeric = 1, character = 2 };

struct FormatSize {
  int width = 0;
  int decimals = 0;
};

struct Data {
  TreeNode** path_nodes = nullptr;
  TreeNode** element_nodes = nullptr;  // in the path's block, right after it
  int path_top = -1;
  int element_top = -1;
  int column_number = 0;
  int number = 0;

  // The compute-block variable.
  ManagedString symbol_name;
  ManagedString label;
  ManagedString format_name;
  ManagedString informat_name;
  FormatSize format;
  FormatSize informat;
  int symbol_length = 0;  // below 1: there is none
  std::int8_t justification = 0;
  SymbolKind symbol_type = SymbolKind::none;
  Symbol* symbol = nullptr;

  CountFlag error;
  CountFlag shared;
  int cross_index = 0;
  int load_group = 0;
  StatisticNames statistic_names;

  Nodes path() const { return {path_nodes, static_cast<std::size_t>(path_top + 1)}; }
  Nodes elements() const { return {element_nodes, static_cast<std::size_t>(element_top + 1)}; }
};

// symbol_name.cpp
Status add_symbol_name(Call<Data> call);
Status create_symbol_name(Call<Data> call);
Status define_symbol(Call<Data> call);
Status get_symbol(Call<Data> call);

// symbol_value.cpp
Status get_symbol_value(Call<Data> call);
Status set_symbol_value(Call<Data> call);

}  // namespace vyx::classlib::stack
