// The supervisor (vector 39): the fatal exit, the log, system options, pools and name rules.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "hostif/messages.h"
#include "hostif/service.h"

namespace vyx {

template <int kSlot, class Signature>
using SupervisorService = Service<Vector::supervisor, kSlot, Signature>;

enum class ExitCode : std::int32_t {
  no_routine_handle = 1012,
  no_resources = 1016,
  internal = 9999
};

/// Ends the procedure. It unwinds, so scope guards run, and does not return.
inline constexpr SupervisorService<4, void(ExitCode)> xexit;

[[noreturn]] inline void fatal_exit(ExitCode code) {
  xexit(code);
  __builtin_unreachable();
}

// The log. A null log handle stands for the current task's.

/// Logs a message of the procedure's tables, and one of the host's.
inline constexpr SupervisorService<10, void(Task* log, Msg, Inserts)> xpmrlog;
inline constexpr SupervisorService<11, void(Task* log, Msg, Inserts)> xpmlog;

/// Writes a message into a buffer, padded with blanks, and answers its length there.
inline constexpr SupervisorService<12, int(std::span<char>, Msg, Inserts)> xpmrstr;

/// Logs a line as it stands.
inline constexpr SupervisorService<13, void(Task* log, std::string_view)> xpsnlog;

/// Starts a new page of the log.
inline constexpr SupervisorService<14, void(Task* log)> xppage;

/// Hands every log line to a routine instead of writing it; null ends that.
using LogIntercept = int (*)(void*, void*, const char* line);
inline constexpr SupervisorService<15, void(Task*, LogIntercept)> xyivtlg;

/// While on, the lines about each compute block are held, to be written in the order in which the
/// blocks stand in the source when it goes off. The line that says a block failed ends its lines.
inline constexpr SupervisorService<16, void(bool)> xplsord;

/// Logs what a status means: a negative one as an error, a positive one as a warning.
inline constexpr SupervisorService<130, void(Task* log, Status)> xprrlog;

/// Writes what a status means into a buffer, padded with blanks, and answers its length there.
inline constexpr SupervisorService<131, int(std::span<char>, Status)> xprlstr;

/// Reports an internal error.
inline constexpr Service<Vector::internal_errors, 6, void(std::string_view)> xebug;

template <class... T>
void log_message(Msg message, const T&... values) {
  xpmrlog(nullptr, message, inserts(values...));
}

/// The text of a message with its inserts, as the log would show it.
template <class... T>
std::string message_text(Msg message, const T&... values) {
  std::string text(512, ' ');
  text.resize(xpmrstr(text, message, inserts(values...)));
  return text;
}

/// Logs a positive status of a host service as the warning that it is, and makes it a success.
inline Status warn_and_go_on(Status status) {
  if (failed(status) || status == Status::ok) return status;
  xprrlog(nullptr, status);
  return Status::ok;
}

// System options, by name: integers, switches and texts.

inline constexpr SupervisorService<20, Result<int>(std::string_view)> xoptigt;
inline constexpr SupervisorService<21, Status(std::string_view, int)> xoptist;
inline constexpr SupervisorService<22, Result<bool>(std::string_view)> xoptbgt;
inline constexpr SupervisorService<23, Status(std::string_view, bool)> xoptbst;
inline constexpr SupervisorService<24, Result<std::string>(std::string_view)> xoptcgt;

// Pools.

/// Makes a pool, or answers null.
inline constexpr SupervisorService<30, Pool*()> xmpoolc;

/// Deletes a pool with every block in it.
inline constexpr SupervisorService<31, void(Pool*)> xmpoold;

/// Makes and deletes a named task pool.
inline constexpr SupervisorService<32, Result<Pool*>(Task*, std::string_view name)> xytrcrt;
inline constexpr SupervisorService<33, void(Pool*)> xytrdel;

/// Has a routine called when a task pool ends, while the blocks that it holds now are still there.
inline constexpr SupervisorService<34, Status(Pool*, void (*)())> xytrend;

// Names and numbers as text.

/// Whether a name can only be written as a name literal.
inline constexpr SupervisorService<40, bool(std::string_view)> znamver;

/// A generated name: the prefix and the number.
inline constexpr SupervisorService<41, std::string(std::string_view prefix, std::int64_t)> znamfix;

/// An integer in a blank-filled field: right-aligned, or left-aligned for a negative width.
inline constexpr SupervisorService<42, std::string(std::int64_t, int width)> xpis;

}  // namespace vyx
