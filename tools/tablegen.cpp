// tablegen NAME GRAMMAR HEADER: writes the tables of a grammar as constants of vyx::NAME_grammar.
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/tables.h"

namespace vyx::tools {
namespace {

constexpr int kValuesInALine = 16;

/// Collects the arrays, and the lines of the block that name them.
class HeaderWriter {
 public:
  template <class Values>
  void table(const char* type, const char* name, const Values& values) {
    array(type, name, values);
    field(name, name);
  }

  /// The packed tables `argndx` and `argtbl`, which the compiler makes of the lists.
  void arguments(const std::vector<std::string>& lists, std::size_t actions) {
    array("std::int16_t", "argument_lists", lists);
    arrays_ << "inline constexpr auto arguments = pack_arguments<" << actions << ", packed_length<"
            << actions << ">(argument_lists)>(argument_lists);\n"
            << "inline constexpr auto& argndx = arguments.argndx;\n"
            << "inline constexpr auto& argtbl = arguments.argtbl;\n";
    field("argndx", "argndx.data()");
    field("argtbl", "argtbl.data()");
  }

  void field(const char* name, const auto& value) {
    fields_ << "  ." << name << " = " << value << ",\n";
  }

  void write(std::ostream& out, const std::string& name) const {
    out << "// Made by tablegen from " << name << ".grammar. Do not edit.\n#pragma once\n\n"
        << "#include \"hostif/services/parsing.h\"\n\nnamespace vyx::" << name << "_grammar {\n\n"
        << arrays_.str() << "\ninline constexpr ParseTableBlock pc{\n"
        << fields_.str() << "};\n\n}\n";
  }

 private:
  template <class Values>
  void array(const char* type, const char* name, const Values& values) {
    arrays_ << "inline constexpr " << type << ' ' << name << "[] = {";
    int count = 0;
    for (const auto& value : values)
      arrays_ << (count++ % kValuesInALine ? " " : "\n  ") << value << ',';
    arrays_ << "\n};\n";
  }

  std::ostringstream arrays_, fields_;
};

std::vector<std::string> routine_numbers(const Grammar& grammar) {
  std::vector<std::string> numbers;
  for (const RoutineCall& call : grammar.actions) {
    numbers.push_back("std::uint16_t(" + grammar.routine_enum + "::" + call.routine + ")");
  }
  return numbers;
}

/// Each action's counted list of arguments, in the order of the actions.
std::vector<std::string> argument_lists(const Grammar& grammar) {
  std::vector<std::string> lists;
  for (const RoutineCall& call : grammar.actions) {
    lists.push_back(std::to_string(call.arguments.size()));
    for (const std::string& argument : call.arguments) {
      lists.push_back(std::isdigit(argument.front()) || argument.front() == '-'
                          ? argument
                          : "std::int16_t(" + argument + ")");
    }
  }
  return lists;
}

HeaderWriter describe(const Grammar& grammar, const Tables& tables) {
  const char* const word = "std::uint16_t";
  const char* const signed_word = "std::int16_t";
  const char* const byte = "std::uint8_t";
  HeaderWriter header;
  header.field("start_symbol", grammar.terminals.size() + 1);
  header.field("terminals", grammar.terminals.size());
  header.field("predictions", tables.prslst.size());
  header.table(word, "prdlst", tables.prdlst);
  header.table(word, "prdndx", tables.prdndx);
  header.table(word, "lhstbl", tables.lhstbl);
  header.table(signed_word, "prslst", tables.prslst);
  header.table(signed_word, "prsndx", tables.prsndx);
  header.table(word, "actmap", routine_numbers(grammar));
  header.arguments(argument_lists(grammar), grammar.actions.size());
  header.table("char", "symtbl", tables.symtbl);
  header.table(word, "symndx", tables.symndx);
  header.table(word, "symmap", tables.symmap);
  header.table(byte, "delcost", tables.delcost);
  header.table(byte, "inscost", tables.inscost);
  header.table(word, "insndx", tables.insndx);
  header.table(word, "instbl", tables.instbl);
  header.field("insertion_words", tables.instbl.size());
  header.field("classes", grammar.classes);
  return header;
}

void generate(const std::string& name, const std::string& from, const std::string& to) {
  std::ifstream text{from};
  if (!text) throw std::runtime_error("cannot be read");
  const Grammar grammar = read_grammar(text);
  const Tables tables = make_tables(grammar);
  if (tables.conflicts != grammar.expected_conflicts) {
    throw std::runtime_error(std::to_string(tables.conflicts) + " conflicts, not the expected " +
                             std::to_string(grammar.expected_conflicts));
  }
  std::ofstream out{to};
  describe(grammar, tables).write(out, name);
  if (!out.flush()) throw std::runtime_error(to + " cannot be written");
}

}  // namespace
}  // namespace vyx::tools

int main(int count, char** arguments) {
  if (count != 4) {
    std::cerr << "usage: tablegen NAME GRAMMAR HEADER\n";
    return 2;
  }
  try {
    vyx::tools::generate(arguments[1], arguments[2], arguments[3]);
  } catch (const std::exception& error) {
    std::cerr << arguments[2] << ": " << error.what() << '\n';
    return 1;
  }
}
