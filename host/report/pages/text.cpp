// Wraps text.
#include "host/report/pages/text.h"

#include "hostif/display_text.h"

namespace vyx::report {

std::vector<WrappedLine> wrap(std::string_view text, int width) {
  std::vector<WrappedLine> lines;
  for (;;) {
    const std::string_view head = cut_to_width(text, width);
    // Trailing blanks do not count, so "ab  " at width 2 is a single line. An empty text ends here
    // too, with one empty line.
    if (head.size() >= trimmed(text).size()) {
      lines.push_back({head, Join::nothing});
      return lines;
    }
    // The search takes in the character just past the head, so "ab cd" at width 2 still breaks
    // after the whole "ab".
    const std::size_t blank = text.rfind(' ', head.size());
    if (blank != std::string_view::npos && !trimmed(text.substr(0, blank)).empty()) {
      lines.push_back({trimmed(text.substr(0, blank)), Join::blank});
      text.remove_prefix(text.find_first_not_of(' ', blank));
    } else if (head.empty()) {  // a wide character in a room of one column
      lines.push_back({"?", Join::nothing});
      text.remove_prefix(first_glyph(text).bytes);
    } else {
      lines.push_back({head, Join::nothing});
      text.remove_prefix(head.size());
    }
  }
}

}  // namespace vyx::report
