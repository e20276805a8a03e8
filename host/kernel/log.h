// The log: numbered messages and statuses become lines, and errors are counted.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/services/kernel.h"
#include "hostif/services/supervisor.h"

namespace vyx::host {

enum class Severity { plain, note, warning, error };

class Log {
 public:
  void write_to(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
  void intercept(LogIntercept routine) { intercept_ = routine; }

  /// Keeps the lines back while the windows have the terminal, and then writes them.
  void hold() { held_.emplace(); }
  void release();

  /// Writes one line. It begins with `place` and a colon, if there is one, then the severity.
  void write(Severity severity, std::string_view text, std::string_view place = {});

  void write_message(Msg message, Inserts values, std::string_view place = {});
  void write_status(Status status);
  void set_status_inserts(Inserts values);

  /// What a status means. It uses up the inserts that were set for it.
  std::string take_text(Status status);

  /// Holds the lines about compute blocks from now on; writes them in the order of the source.
  void order_blocks();
  void write_blocks_in_order();
  /// Tells the lines that follow, until another place is told, where they are about.
  void set_place(std::size_t offset);

  /// The errors written so far. Those that a window took instead are not counted.
  int errors() const { return errors_; }

 private:
  std::function<void(std::string_view)> sink_;
  LogIntercept intercept_ = nullptr;
  std::vector<std::string> status_inserts_;
  std::optional<std::vector<std::string>> held_;
  int errors_ = 0;

  struct BlockLines {
    std::optional<std::size_t> offset;  // of the first place that they name
    std::vector<std::string> lines;
  };
  std::optional<std::vector<BlockLines>> blocks_;  // the last is still open
};

/// Answers a failure whose log text takes the given inserts.
template <class... T>
Status failure(Status status, const T&... values) {
  wrmksub(inserts(values...));
  return status;
}

}  // namespace vyx::host
