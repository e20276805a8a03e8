// Reads a grammar file.
#include "tools/grammar.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>

namespace vyx::tools {
namespace {

// Turns the text of a grammar into a Grammar in two passes over its entries. read_entries first
// splits the text into rules and directives. number_symbols then gives every nonterminal and
// terminal its index, and only after that do add_rule and obey replace names by these indices, so
// a rule may use a name whose own rule comes later. Problems are thrown as std::runtime_error, and
// those found in an entry name the line where it starts.
const std::string kEndMarker = "$$$";

/// A rule or a directive.
struct Entry {
  int line;
  std::string head;
  std::vector<std::string> words;

  bool is_rule() const { return head.ends_with(':'); }

  [[noreturn]] void fail(const std::string& problem) const {
    throw std::runtime_error("line " + std::to_string(line) + ": " + problem);
  }

  int number(const std::string& text) const {
    int value = 0;
    std::istringstream stream{text};
    // The eof test refuses text left over after the number, such as 12x or 1.5. A value that does
    // not fit an int fails in the extraction.
    if (!(stream >> value) || !stream.eof()) fail("\"" + text + "\" is not a number");
    return value;
  }
};

/// An action goes on over the words after it until its bracket closes.
void add_word(Entry& entry, const std::string& word) {
  std::vector<std::string>& words = entry.words;
  // The text @add(a, b) arrives as two words, @add(a, and b), and becomes @add(a,b). An action
  // without a bracket is complete at once, so the bracket must follow the name without a blank.
  const bool in_action = !words.empty() && words.back().front() == '@' &&
                         words.back().find('(') != std::string::npos &&
                         words.back().find(')') == std::string::npos;
  if (in_action) {
    words.back() += word;
  } else {
    words.push_back(word);
  }
}

std::vector<Entry> read_entries(std::istream& text) {
  std::vector<Entry> entries;
  int number = 0;
  for (std::string line; std::getline(text, line);) {
    // Counts skipped lines too, so that messages give the line of the text.
    ++number;
    if (line.empty() || line.front() == '#') continue;
    std::istringstream words{line};
    // A line that starts with a blank continues the entry before it; any other line opens a new
    // one with its first word as head.
    if (line.front() != ' ' || entries.empty()) words >> entries.emplace_back(Entry{number}).head;
    for (std::string word; words >> word;) add_word(entries.back(), word);
  }
  return entries;
}

bool is_class(const std::string& word) { return word.front() == '<'; }
bool is_keyword_or_punctuation(const std::string& word) {
  return word.front() == '"' || word.front() == '_' || std::isupper(word.front());
}

bool is_name(const std::string& word) {
  return !word.empty() && std::isalpha(word.front()) &&
         std::ranges::all_of(word, [](char c) { return std::isalnum(c) || c == '_'; });
}

/// Enum::name
bool is_enumerator(const std::string& word) {
  // Splits at the first pair of colons only, so A::B::c is refused: its second part, B::c, is not
  // a name.
  const auto colons = word.find("::");
  return colons != std::string::npos && is_name(word.substr(0, colons)) &&
         is_name(word.substr(colons + 2));
}

std::string without_delimiters(const std::string& word) {
  return is_class(word) || word.front() == '"' ? word.substr(1, word.size() - 2) : word;
}

class Reader {
 public:
  explicit Reader(std::istream& text) : entries_(read_entries(text)) {}

  // Moves the grammar out of the reader, so it can be called only on an rvalue, as read_grammar
  // does.
  Grammar read() && {
    number_symbols();
    for (const Entry& entry : entries_) entry.is_rule() ? add_rule(entry) : obey(entry);
    if (grammar_.productions.empty()) throw std::runtime_error("there are no rules");
    // Checked after the last entry, so %routines may stand below the rules that use actions.
    if (!grammar_.actions.empty() && grammar_.routine_enum.empty()) {
      throw std::runtime_error("%routines does not name the enum of the routines");
    }
    return std::move(grammar_);
  }

 private:
  void number_symbols() {
    // The set drops repeated texts and sorts them, so the numbers do not depend on where the rules
    // use them.
    std::set<std::string> texts;
    for (const Entry& entry : entries_) {
      if (entry.is_rule()) add_nonterminal(entry);
      for (const std::string& word : entry.words) {
        if (entry.head == "%classes") grammar_.terminals.push_back({without_delimiters(word)});
        if (entry.is_rule() && is_keyword_or_punctuation(word)) {
          texts.insert(without_delimiters(word));
        }
      }
    }
    // Taken before the other terminals are added, because find_terminal uses it as the border.
    // With the classes id and num and the words IF and "+", the order is id, num, +, IF and the
    // end marker, and classes is 2.
    grammar_.classes = static_cast<int>(grammar_.terminals.size());
    for (const std::string& text : texts) grammar_.terminals.push_back({text});
    grammar_.terminals.push_back({kEndMarker, kNever, kNever});
  }

  void add_nonterminal(const Entry& rule) {
    const std::string name = rule.head.substr(0, rule.head.size() - 1);
    if (std::ranges::count(grammar_.nonterminals, name)) rule.fail(name + " has a rule already");
    grammar_.nonterminals.push_back(name);
  }

  void obey(const Entry& directive) {
    const auto& words = directive.words;
    // The number of words is part of each condition, so an incomplete directive falls through to
    // the failure at the end. %classes passes, as number_symbols has dealt with it.
    if (directive.head == "%costs" && words.size() >= 2) {
      set_costs(directive);
    } else if (directive.head == "%routines" && words.size() == 1 && is_name(words[0])) {
      grammar_.routine_enum = words[0];
    } else if (directive.head == "%conflicts" && words.size() == 1) {
      grammar_.expected_conflicts = directive.number(words[0]);
    } else if (directive.head != "%classes") {
      directive.fail(directive.head + " is neither a rule nor a complete directive");
    }
  }

  void set_costs(const Entry& directive) {
    const auto set = [&](Terminal& terminal) {
      terminal.deletion_cost = directive.number(directive.words[0]);
      terminal.insertion_cost = directive.number(directive.words[1]);
    };
    const auto named = std::span{directive.words}.subspan(2);
    auto& terminals = grammar_.terminals;
    // Without names the costs go to all terminals but the last, the end marker, which keeps
    // kNever. A later %costs overwrites an earlier one, so the general one belongs first.
    if (named.empty()) std::for_each(terminals.begin(), terminals.end() - 1, set);
    for (const std::string& word : named) set(terminals[find_terminal(directive, word)]);
  }

  void add_rule(const Entry& rule) {
    // Equals the rule's index in nonterminals, because both passes take the rules in the same
    // order.
    const int left = rules_++;
    grammar_.productions.push_back({left});
    for (const std::string& word : rule.words) {
      // Each bar opens another production with the same left side. For "a | %empty" that makes
      // two, the second with nothing on its right.
      if (word == "|") {
        grammar_.productions.push_back({left});
      } else if (word != "%empty") {
        grammar_.productions.back().right.push_back(symbol(rule, word));
      }
    }
  }

  Symbol symbol(const Entry& rule, const std::string& word) {
    if (word.front() == '@') return {Symbol::Kind::action, enter_action(rule, word)};
    // A keyword in small letters has to be quoted in a rule, or it is taken for a nonterminal.
    if (!std::islower(word.front())) return {Symbol::Kind::terminal, find_terminal(rule, word)};
    const auto& names = grammar_.nonterminals;
    const auto found = std::ranges::find(names, word);
    if (found == names.end()) rule.fail(word + " has no rule");
    return {Symbol::Kind::nonterminal, static_cast<int>(found - names.begin())};
  }

  // A class and a keyword may have the same text.
  int find_terminal(const Entry& entry, const std::string& word) const {
    const auto& all = grammar_.terminals;
    // Searches only one side of the border, so <if> and "if" stay two terminals. The index
    // returned still counts from the start of the whole list.
    const auto first = is_class(word) ? all.begin() : all.begin() + grammar_.classes;
    const auto last = is_class(word) ? all.begin() + grammar_.classes : all.end();
    const auto found = std::ranges::find(first, last, without_delimiters(word), &Terminal::text);
    if (found == last) entry.fail(word + " is no terminal of the grammar");
    return static_cast<int>(found - all.begin());
  }

  int enter_action(const Entry& rule, std::string word) {
    // Works on a copy of the word: @add(Kind::sum,2) becomes the parts add, Kind::sum and 2.
    std::ranges::replace_if(
        word, [](char c) { return c == '(' || c == ',' || c == ')'; }, ' ');
    std::istringstream parts{word.substr(1)};
    RoutineCall call;
    if (!(parts >> call.routine)) rule.fail("an action has no routine");
    if (!is_name(call.routine)) rule.fail("the routine of " + word + " is not a name");
    for (std::string argument; parts >> argument;) {
      // Called only for its check; the argument is kept as text.
      if (!is_enumerator(argument)) rule.number(argument);
      call.arguments.push_back(argument);
    }

    auto& actions = grammar_.actions;
    // Equal calls share one index. If there is none yet, the index is the size of the list, which
    // is where push_back puts the new call.
    const auto index = std::ranges::find(actions, call) - actions.begin();
    if (index == std::ssize(actions)) actions.push_back(call);
    return static_cast<int>(index);
  }

  std::vector<Entry> entries_;
  Grammar grammar_;
  int rules_ = 0;
};

}  // namespace

Grammar read_grammar(std::istream& text) { return Reader{text}.read(); }

}  // namespace vyx::tools
