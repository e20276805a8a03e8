// Sets titles and footnotes into lines, with the date and the page number at the top right.
#include "host/kernel/titles.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <span>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/display_text.h"
#include "hostif/services/titles.h"

namespace vyx::host {
namespace {

using Lines = std::vector<std::string>;

constexpr int kPageNumberWidth = 6;

Lines set_lines(std::span<const std::string> texts, int line_size, bool center) {
  Lines lines;
  for (const std::string& text : texts) {
    const std::string shown = printable(trimmed(cut_to_width(text, line_size)));
    const int indent = center && !shown.empty() ? (line_size - display_width(shown)) / 2 : 0;
    lines.push_back(std::string(indent, ' ') + shown);
  }
  return lines;
}

std::string stamp(int page) {
  std::string text = *xoptbgt("DATE") ? session().part<Titles>().date : "";
  if (*xoptbgt("NUMBER")) text += fmt::format(" {:{}}", page, kPageNumberWidth);
  return text;
}

/// Whether the date and page number stand on a line of their own above the titles, which
/// `first` begins, as set. Measured with page 1, so that a page number cannot change the count of
/// lines.
bool corner_above(const Lines& first, int line_size, const std::string& first_stamp) {
  return first.empty() || display_width(first[0]) + std::ssize(first_stamp) >= line_size;
}

Lines title_lines(int line_size, bool center, int page) {
  Lines lines = set_lines(session().part<Titles>().titles, line_size, center);
  const std::string corner = stamp(page);
  if (corner.empty()) return lines;

  if (corner_above(lines, line_size, page == 1 ? corner : stamp(1))) lines.emplace(lines.begin());
  lines[0] = fitted(lines[0], line_size - static_cast<int>(corner.size())) + corner;
  return lines;
}

/// How many lines `title_lines` gives, found without setting the titles after the first. The
/// windows ask for it on every page they turn to.
int title_line_count(int line_size, bool center) {
  const Lines& titles = session().part<Titles>().titles;
  const std::string corner = stamp(1);
  const auto count = static_cast<int>(titles.size());
  if (corner.empty()) return count;
  const Lines first = set_lines(std::span{titles}.first(std::min<std::size_t>(titles.size(), 1)),
                                line_size, center);
  return count + corner_above(first, line_size, corner);
}

Lines footnote_lines(int line_size, bool center) {
  return set_lines(session().part<Titles>().footnotes, line_size, center);
}

}  // namespace

Titles::Titles() : date(fmt::format("{:%Y-%m-%d}", fmt::localtime(std::time(nullptr)))) {}

void install_titles(Session& host) {
  host.provide(xptitfm, title_lines);
  host.provide(xtitfgt, footnote_lines);
  host.provide(xpopget, [](PrintOption option) -> Result<int> {
    return option == PrintOption::least_body ? 1 : 0;
  });
  host.provide(xtitinf, [](int line_size, bool center) {
    return TitleCounts{title_line_count(line_size, center),
                       static_cast<int>(session().part<Titles>().footnotes.size())};
  });
}

}  // namespace vyx::host
