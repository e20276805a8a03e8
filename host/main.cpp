// The vyx command: it sets the host up from the command line and runs one report.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "host/kernel/log.h"
#include "host/kernel/options.h"
#include "host/kernel/partial_files.h"
#include "host/kernel/session.h"
#include "host/kernel/titles.h"
#include "host/store/libraries.h"
#include "hostif/page_state.h"
#include "hostif/services/main_module.h"

namespace vyx::host {
namespace {

enum ExitStatus { kDone = 0, kErrorLogged = 1, kBadCommandLine = 2 };

constexpr std::string_view kStandardInput = "-";

struct CommandLine {
  std::string file;
  std::vector<std::string> libraries, options, titles, footnotes;
};

/// Every page is written out at once, so that a failure is known before any file is replaced.
class StandardOutput : public PrintFile {
 public:
  StandardOutput()
      : PrintFile{[](PrintFile* self, std::string_view page) {
          return static_cast<StandardOutput*>(self)->write(page);
        }} {
    // A page goes out in one write with the form feed before it, unless it is larger than this.
    // A terminal is left as it is, for the windows draw on it through the same stream.
    static char buffer[1 << 16];
    if (!isatty(STDOUT_FILENO)) std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
  }

 private:
  Status write(std::string_view page) {
    if (std::exchange(has_page_, true)) std::fputc('\f', stdout);
    std::fwrite(page.data(), 1, page.size(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return Status::ok;
    log_message(Msg::cannot_print, std::strerror(errno));
    return Status::already_reported;
  }

  bool has_page_ = false;
};

void log_error(std::string_view text) { session().part<Log>().write(Severity::error, text); }

void describe(CLI::App& app, CommandLine& line) {
  const CLI::Validator assignment{
      [](const std::string& text) {
        return text.find('=') == std::string::npos ? "expected a name, \"=\" and a value" : "";
      },
      ""};
  const auto repeatable = [&](const char* name, auto& values, const char* form, const char* help) {
    return app.add_option(name, values, help)->option_text(form)->allow_extra_args(false);
  };
  app.add_option("FILE", line.file, "The statements of one report; - reads standard input")
      ->required()
      ->option_text(" ");
  repeatable("--lib", line.libraries, "NAME=DIR", "Assign a library (repeatable)")
      ->check(assignment);
  repeatable("--option", line.options, "NAME=VALUE",
             "Set LINESIZE (96), PAGESIZE (60), CENTER, DATE, NUMBER (yes or no; all yes),\n"
             "VALIDVARNAME, CODEGEN or ERRORS (20) (repeatable)")
      ->check(assignment);
  repeatable("--title", line.titles, "TEXT", "Add a title line (repeatable)");
  repeatable("--footnote", line.footnotes, "TEXT", "Add a footnote line (repeatable)");
  app.set_version_flag("--version", "vyx " VYX_RELEASE);
  app.footer(
      "Pages go to standard output and the log to standard error.\n"
      "Exit status: 0 done, 1 an error was logged, 2 a bad command line.");
}

/// Gives each NAME=VALUE to `assign`, says which one it refuses, and lets `explain` say why.
template <class Assign, class Explain>
bool assign_all(std::string_view flag, const std::vector<std::string>& assignments, Assign assign,
                Explain explain) {
  for (const std::string_view text : assignments) {
    const std::size_t equals = text.find('=');
    const Status status = assign(text.substr(0, equals), text.substr(equals + 1));
    if (!failed(status)) continue;
    log_error(fmt::format("{} {} cannot be used.", flag, text));
    explain(text.substr(0, equals), status);
    return false;
  }
  return true;
}

bool set_up(Session& host, const CommandLine& line) {
  host.part<Titles>().titles = line.titles;
  host.part<Titles>().footnotes = line.footnotes;
  auto& libraries = host.part<Libraries>();
  if (const auto home = std::filesystem::path{line.file}.parent_path(); !home.empty()) {
    ignore(libraries.assign(kWorkLibrary.view(), home));
  }
  const auto say_why = [](std::string_view, Status status) { xprrlog(nullptr, status); };
  return assign_all(
             "--lib", line.libraries,
             [&](auto name, auto directory) { return libraries.assign(name, directory); },
             say_why) &&
         assign_all(
             "--option", line.options,
             [&](auto name, auto value) { return host.part<Options>().set_from_text(name, value); },
             [&](std::string_view name, Status) {
               session().part<Log>().write(Severity::note, host.part<Options>().takes(name));
             });
}

std::optional<std::string> read_statements(const std::string& name) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> opened{
      name == kStandardInput ? nullptr : std::fopen(name.c_str(), "rb"), std::fclose};
  std::FILE* file = name == kStandardInput ? stdin : opened.get();
  std::string text;
  for (int c; file && (c = std::getc(file)) != EOF;) text += static_cast<char>(c);
  if (file && !std::ferror(file)) return text;
  log_error(fmt::format("{} cannot be read: {}.", name, std::strerror(errno)));
  return std::nullopt;
}

bool run_report(const std::string& name) {
  const std::optional<std::string> statements = read_statements(name);
  if (!statements) return false;
  if (const Status status = wiinstl(kMainModule, kMainModuleImage, 1); failed(status)) {
    xprrlog(nullptr, status);
    return false;
  }
  StandardOutput pages;
  return !failed(repmain(name == kStandardInput ? "<stdin>" : name, *statements, pages));
}

/// Whether a line of the log could not be written, which fails the run as pages that cannot be
/// written do.
bool log_lost = false;

void write_log_line(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stderr) == text.size() &&
                       std::fputc('\n', stderr) != EOF && std::fflush(stderr) == 0;
  log_lost |= !written;
}

int run(const CommandLine& line) {
  // Before the windows, which pass the signals on to what they found.
  remove_partial_files_on_signals();
  Session host{write_log_line};
  if (!set_up(host, line)) return kBadCommandLine;
  try {
    const bool done = run_report(line.file) && host.part<Log>().errors() == 0;
    return done && !log_lost ? kDone : kErrorLogged;
  } catch (const FatalExit&) {
    host.part<Log>().intercept(nullptr);
    log_error("The report could not go on.");
  } catch (const std::bad_alloc&) {
    host.part<Log>().intercept(nullptr);
    xprrlog(nullptr, Status::no_memory);
  }
  return kErrorLogged;
}

}  // namespace
}  // namespace vyx::host

int main(int count, char** arguments) {
  using namespace vyx::host;
  CLI::App app{"Prints a report from CSV data, or builds one in windows.", "vyx"};
  CommandLine line;
  describe(app, line);
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return fmt::format("error: {}\nRun vyx --help for the options.\n", error.what());
  });
  try {
    app.parse(count, arguments);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? kDone : kBadCommandLine;
  }
  return run(line);
}
