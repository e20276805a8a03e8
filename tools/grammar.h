// A grammar as its text file gives it.
//
// A rule or a directive begins in the first column and goes on over the indented lines after it.
// "#" in the first column begins a comment.
//
//   name: first alternative | second alternative     the first rule is the start symbol's
//
//   lower-case-name   a nonterminal         <name>   a lexical class        %empty   nothing
//   KEYWORD, "("      terminals             $$$      the end marker
//   @name(Enum::a,2)  an action: a routine by name, with its arguments; an argument is a number
//                     or the C++ name of an enumerator or a constant, which the compiler checks;
//                     the arguments may go on over words and lines after a comma
//
//   %classes <a> <b>        the lexical classes, in the order of their codes
//   %costs 50 1 <a> WORD    what deleting and inserting these cost; without terminals, all others
//   %routines Enum          the C++ enum that gives the names of routines their numbers
//
// The generated header gives the tables as C++ constants, with the routines and the arguments
// that are names written out as such, so that a name that is no enumerator does not compile.
//   %conflicts 3            the conflicts that are known and meant; any other number is an error
#pragma once

#include <compare>
#include <istream>
#include <string>
#include <vector>

namespace vyx::tools {

struct Terminal {
  std::string text;
  int deletion_cost;
  int insertion_cost;
};

struct RoutineCall {
  std::string routine;
  std::vector<std::string> arguments;  // numbers, and qualified names of enumerators
  auto operator<=>(const RoutineCall&) const = default;
};

struct Symbol {
  enum class Kind { terminal, nonterminal, action } kind;
  int index;  // in the grammar's list of that kind
};

struct Production {
  int left;
  std::vector<Symbol> right;
};

/// The cost of a symbol that is never inserted or deleted.
inline constexpr int kNever = 127;

struct Grammar {
  std::vector<Terminal> terminals;  // the classes, the others in byte order, the end marker
  int classes = 0;
  std::vector<std::string> nonterminals;
  std::vector<RoutineCall> actions;  // each distinct call once
  std::vector<Production> productions;
  std::string routine_enum;
  int expected_conflicts = 0;
};

/// Throws std::runtime_error, which names the line, when the text is faulty.
Grammar read_grammar(std::istream& text);

}  // namespace vyx::tools
