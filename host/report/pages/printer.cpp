// Puts printed pages together, and spools them.
#include "host/report/pages/printer.h"

#include <cerrno>
#include <cstring>

#include "host/report/errors.h"
#include "hostif/services/titles.h"

namespace vyx::report {
namespace {

/// What the spool keeps in memory before it writes to its file, and reads from the file at once. It
/// stays well within the cache, so that spooling a long report does not push out what producing the
/// next page works with.
constexpr std::size_t kSpoolMemory = 1 << 16;

Status spool_failure() { return fail(Msg::cannot_print, std::strerror(errno)); }

/// Prints the whole pages of a text, and leaves the rest in it.
Status print_whole_pages(std::string& text, PrintFile& file) {
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1) {
    TRY(file.print(&file, std::string_view{text}.substr(start, end - start)));
  }
  text.erase(0, start);
  return Status::ok;
}

}  // namespace

Status print_page(const Page& page, const Layout& layout, PrintFile& file, int& page_number) {
  const std::vector<std::string> footnotes = xtitfgt(layout.line_size, layout.center);
  const int room = lines_within_titles(layout.line_size, layout.page_size, layout.center);
  for (const auto& [top, header, body, bottom] : page.sheets) {
    std::string text;
    for (const std::string& line : xptitfm(layout.line_size, layout.center, ++page_number)) {
      (text += line) += '\n';
    }
    if (!text.empty()) text += '\n';
    ((text += top.text()) += header.text()) += body.text();

    if (bottom.size() > 0 || !footnotes.empty()) {
      text.append(std::max(room - top.size() - header.size() - body.size() - bottom.size(), 0),
                  '\n');
    }
    text += bottom.text();
    if (!footnotes.empty()) text += '\n';
    for (const std::string& line : footnotes) (text += line) += '\n';
    TRY(file.print(&file, text));
  }
  return Status::ok;
}

Spool::Spool()
    : PrintFile{[](PrintFile* self, std::string_view page) {
        return static_cast<Spool*>(self)->hold(page);
      }} {}

Status Spool::hold(std::string_view page) {
  (recent_ += page) += '\f';
  if (recent_.size() < kSpoolMemory) return Status::ok;
  if (!file_) file_.reset(std::tmpfile());
  if (!file_ || std::fwrite(recent_.data(), recent_.size(), 1, file_.get()) != 1) {
    return spool_failure();
  }
  recent_.clear();
  return Status::ok;
}

Status Spool::release(PrintFile& file) {
  if (file_) {
    if (std::fseek(file_.get(), 0, SEEK_SET) != 0) return spool_failure();
    // The pages are printed from the block that they are read into, save those that it cuts off.
    std::string block(kSpoolMemory, '\0'), cut;
    while (const std::size_t size = std::fread(block.data(), 1, block.size(), file_.get())) {
      std::string_view rest{block.data(), size};
      for (std::size_t end; (end = rest.find('\f')) != std::string_view::npos;
           rest.remove_prefix(end + 1)) {
        if (cut.empty()) {
          TRY(file.print(&file, rest.substr(0, end)));
        } else {
          TRY(file.print(&file, cut.append(rest, 0, end)));
          cut.clear();
        }
      }
      cut += rest;
    }
    if (std::ferror(file_.get())) return spool_failure();
  }
  return print_whole_pages(recent_, file);
}

}  // namespace vyx::report
