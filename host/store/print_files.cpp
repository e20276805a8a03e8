// The print file: a text file into which PRINT writes pages, separated by form feeds. A file that
// is written anew takes the place of the old one only when it is complete.
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "host/kernel/log.h"
#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "host/store/libraries.h"
#include "host/store/replacing_file.h"
#include "hostif/services/command_line.h"
#include "hostif/services/print_files.h"

namespace vyx::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDefaultName = "vyxprint.txt";

/// What FILE and FORM have set. Each change counts, so that an open print file can tell.
struct PrintSettings {
  fs::path file;  // empty: the default, in WORK
  bool append = false;
  int changes = 0;
};

PrintSettings& settings() { return session().part<PrintSettings>(); }

fs::path print_path() {
  const PrintSettings& set = settings();
  if (!set.file.empty()) return set.file;
  const Result<fs::path> work = session().part<Libraries>().directory(kWorkLibrary.view());
  return (failed(work) ? fs::current_path() : *work) / kDefaultName;
}

class TextPrintFile : public PrintFile {
 public:
  TextPrintFile(fs::path target, bool append, int changes)
      : PrintFile{[](PrintFile* self, std::string_view page) {
          return static_cast<TextPrintFile*>(self)->print_page(page);
        }},
        target_(std::move(target)),
        append_(append),
        changes_(changes) {}

  Status open() {
    if (!append_) return check(replacing_.open(target_));
    appended_ =
        File{::open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, DEFFILEMODE)};
    pages_ = appended_ && lseek(appended_.descriptor(), 0, SEEK_END) > 0 ? 1 : 0;
    return check(static_cast<bool>(appended_));
  }

  Status print_page(std::string_view page) {
    const int descriptor = append_ ? appended_.descriptor() : replacing_.descriptor();
    if (pages_++ > 0) TRY(check(write_all(descriptor, "\f")));
    return check(write_all(descriptor, page));
  }

  /// The pages are written as they come; only the end of the file has something left to do.
  Status flush() { return check(true); }

  /// A file written anew is renamed into place.
  Status close() {
    TRY(flush());
    return check(append_ || replacing_.commit());
  }

  bool is_stale() const { return changes_ != settings().changes; }

 private:
  Status check(bool succeeded) {
    if (!succeeded && error_ == 0) error_ = errno ? errno : EIO;
    if (error_ == 0) return Status::ok;
    return failure(Status::print_failed, target_.native(), std::strerror(error_));
  }

  fs::path target_;
  bool append_;
  int changes_;
  ReplacingFile replacing_;  // of a file written anew
  File appended_;
  int pages_ = 0;
  int error_ = 0;
};

TextPrintFile& text_file(PrintFile* file) { return *static_cast<TextPrintFile*>(file); }

Result<PrintFile*> open_print_file(Task*, std::string_view printer) {
  auto file =
      std::make_unique<TextPrintFile>(fs::path{printer}, settings().append, settings().changes);
  TRY(file->open());
  return file.release();
}

Status close_print_file(PrintFile* file) {
  if (!file) return Status::ok;
  const std::unique_ptr<TextPrintFile> owned{&text_file(file)};
  return owned->close();
}

void say(std::span<char> message_line, std::string_view text) {
  std::ranges::fill(message_line, ' ');
  text.substr(0, message_line.size()).copy(message_line.data(), message_line.size());
}

/// FILE path names the file; FILE alone says which it is.
Status set_file(std::span<char> message_line) {
  const CommandText& command = xncgtok();
  std::string_view named = trimmed(command.rest);
  std::size_t first = 0;
  if (!command.word.is("FILE")) {  // PRINT FILE path
    named.remove_prefix(std::min(named.size(), named.find_first_of(" \t")));
    named.remove_prefix(std::min(named.size(), named.find_first_not_of(" \t")));
    first = 1;
  }
  const CommandToken& token = command.argument(first);
  const std::string path{token.kind == CommandToken::quoted ? std::string_view{token.text} : named};
  xncdrcm();
  if (!path.empty()) {
    const Result<fs::path> work = session().part<Libraries>().directory(kWorkLibrary.view());
    const fs::path given{path};
    settings().file = given.is_absolute() || failed(work) ? given : *work / given;
    ++settings().changes;
  }
  say(message_line, fmt::format("PRINT writes into {}.", print_path().native()));
  return Status::ok;
}

/// FORM APPEND adds each print to the end of the file, and FORM REPLACE writes it anew.
Status set_form(std::span<char> message_line) {
  const CommandToken& word = xncgtok().argument();
  const bool append = word.is("APPEND");
  if (word.kind != CommandToken::end && !append && !word.is("REPLACE")) {
    xncdrcm();
    return Status::bad_print_form;
  }
  if (word.kind != CommandToken::end && append != settings().append) {
    settings().append = append;
    ++settings().changes;
  }
  xncdrcm();
  say(message_line, settings().append ? "Each PRINT adds its pages to the end of the file."
                                      : "Each PRINT writes the file anew.");
  return Status::ok;
}

Status print_command(HostWindow*, Command code, std::span<char> message_line) {
  return code == Command::print_form ? set_form(message_line) : set_file(message_line);
}

}  // namespace

void install_print_files(Session& host) {
  host.provide(xngtprn, [](Task*) { return print_path().native(); });
  host.provide(fypopen, open_print_file);
  host.provide(fypputi, [](PrintFile*) { return Status::ok; });
  host.provide(fyppute, [](PrintFile* file) { return text_file(file).flush(); });
  host.provide(fypfree, [](const PrintFile*) { return true; });
  host.provide(fypclos, close_print_file);
  host.provide(fypinfo, [](const PrintFile* file) {
    return static_cast<const TextPrintFile*>(file)->is_stale();
  });
  host.provide(xnepffn, print_command);
}

}  // namespace vyx::host
