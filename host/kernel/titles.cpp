// Sets titles and footnotes into lines, with the date and the page number at the top right.
#include "host/kernel/titles.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/display_text.h"
#include "hostif/services/titles.h"

namespace vyx::host {
namespace {

using Lines = std::vector<std::string>;

constexpr int kPageNumberWidth = 6;

Lines set_lines(const Lines& texts, int line_size, bool center) {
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

Lines title_lines(int line_size, bool center, int page) {
  Lines lines = set_lines(session().part<Titles>().titles, line_size, center);
  const std::string corner = stamp(page);
  if (corner.empty()) return lines;

  // Measured with page 1, so that a page number cannot change the count of lines.
  if (lines.empty() || display_width(lines[0]) + std::ssize(stamp(1)) >= line_size) {
    lines.emplace(lines.begin());
  }
  lines[0] = fitted(lines[0], line_size - static_cast<int>(corner.size())) + corner;
  return lines;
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
    return TitleCounts{static_cast<int>(title_lines(line_size, center, 1).size()),
                       static_cast<int>(session().part<Titles>().footnotes.size())};
  });
}

}  // namespace vyx::host
