// Making lists of columns from a few words, and reading them back.
#include "tests/support/column_fixture.h"

#include <sstream>

namespace vyx::test {

// Turns a line of words into a list of column definitions and a list back into words, so that
// tests can compare whole lists as short strings. Each step goes through must, so a definition
// that cannot be made or added ends the test.
DefinitionList ColumnTest::list_of(std::initializer_list<Definition> columns) {
  const auto list = must(manager().make<DefinitionList>());
  for (const Definition item : columns) must(list.add(item));
  return list;
}

DefinitionList ColumnTest::shaped(const std::string& words) {
  const DefinitionList list = list_of({});
  std::istringstream stream{words};
  for (std::string word; stream >> word;) {
    const bool stacked = word.starts_with(',');
    const std::size_t equals = word.find('=');
    // The equals sign was found in the whole word, so the cut there comes before the comma is
    // dropped: ",b=x" gives ",b", then "b". Without an equals sign, npos takes the whole word.
    const std::string name = word.substr(0, equals).substr(stacked);
    const Definition item =
        column(name, name == "(" || name == ")" ? Usage::bracket : Usage::display,
               named(Attr::mark, stacked ? Mark::below : Mark::beside));
    if (equals != word.npos) must(item.set_alias(word.substr(equals + 1)));
    must(list.add(item));
  }
  return list;
}

// The usage is not written, so a column of another usage reads like a DISPLAY column.
std::string ColumnTest::shape_of(DefinitionList columns) {
  std::string words;
  for (const Definition item : must(columns.items())) {
    if (!words.empty()) words += ' ';
    if (must(item.mark()) == Mark::below) words += ',';
    words += must(item.name());
    if (item.is_aliased()) (words += '=') += must(item.alias());
  }
  return words;
}

std::string ColumnTest::listing(Object subject, Method method, int width) {
  std::string text;
  const auto take = [&](std::string_view line) { (text += line) += '\n'; };
  must(lines_to(take, width).receive(subject, method));
  return text;
}

}  // namespace vyx::test
