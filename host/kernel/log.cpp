// The message catalog and the log services.
#include "host/kernel/log.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "host/kernel/services.h"
#include "host/kernel/session.h"

namespace vyx::host {
namespace {

// Turns message numbers, statuses and plain text into log lines. A pattern from the catalog
// switches is filled with inserts that have been made into strings, and the result goes to
// `Log::write` or, for the string services, into the caller's buffer. A written line goes to the
// interceptor, the open block, the held lines or the sink, whichever of these is in force first.
// The installed services are plain functions without state, so they reach the log through the
// running session.
struct MessageText {
  Severity severity;
  std::string_view text;
};

// A switch, so that two messages with one number do not compile.
MessageText look_up(Msg message) {
  switch (message) {
#define MESSAGE(name, table, number, severity, text) \
  case Msg::name:                                    \
    return {Severity::severity, text};
#include "hostif/messages/all.def"
#undef MESSAGE
  }
  // A number outside the catalog counts as an error. Its text has a null `data()`, which tells it
  // from a message whose text is merely empty.
  return {Severity::error, {}};
}

std::string_view look_up(Status status) {
  switch (status) {
#define STATUS(name, value, text) \
  case Status::name:              \
    return text;
#include "hostif/statuses.def"
#undef STATUS
  }
  return {};
}

std::string as_text(const Insert& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string{trimmed(*text)};
  return std::visit([](auto number) { return fmt::format("{}", number); }, value);
}

std::vector<std::string> as_texts(Inserts values) {
  std::vector<std::string> texts(values.size());
  std::ranges::transform(values, texts.begin(), as_text);
  return texts;
}

/// An insert that was not given comes out empty.
std::string fill_in(std::string_view pattern, const std::vector<std::string>& values) {
  fmt::dynamic_format_arg_store<fmt::format_context> arguments;
  for (const std::string& value : values) arguments.push_back(value);
  // Patterns may ask for more inserts than were given, and fmt throws on a missing argument. With
  // "{} and {}" and one value, two empty strings are added: the first fills the gap and fmt
  // ignores the other.
  for (auto n = std::ranges::count(pattern, '{'); n > 0; --n) arguments.push_back("");
  return fmt::vformat(pattern, arguments);
}

std::string text_of(Msg message, Inserts values) {
  const std::string_view pattern = look_up(message).text;
  if (pattern.data()) return fill_in(pattern, as_texts(values));
  const auto reference = static_cast<int>(message);
  constexpr int kTableStep = message_reference(1, 0);  // a reference counts its tables in these
  return fmt::format("The message catalog has no text {}/{}.", reference / kTableStep,
                     reference % kTableStep);
}

/// Names and values come from files; what would steer a terminal is shown as a question mark.
void disarm_controls(std::string& line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    // U+0080 to U+009F are encoded as C2 80 to C2 9F, so C2 9B becomes one question mark while C2
    // A0 stays. At the last byte, `line[i + 1]` reads the string's terminating null, which does
    // not match.
    const bool c1 = byte == 0xC2 && (static_cast<unsigned char>(line[i + 1]) & 0xE0) == 0x80;
    if (byte < ' ' || byte == 0x7F || c1) line.replace(i, c1 ? 2 : 1, byte == '\t' ? " " : "?");
  }
}

Log& the_log() { return session().part<Log>(); }

// The buffer is padded with blanks and gets no terminating null. In 8 bytes, a text of 5 leaves 3
// blanks and answers 5; a text of 12 is cut and answers 8.
int text_into(std::span<char> buffer, std::string text) {
  disarm_controls(text);
  std::ranges::fill(buffer, ' ');
  return static_cast<int>(text.copy(buffer.data(), buffer.size()));
}

Result<std::string_view> read_text(Msg message) {
  const std::string_view text = look_up(message).text;
  if (!text.data()) return Status::not_found;
  return text;
}

}  // namespace

void Log::write(Severity severity, std::string_view text, std::string_view place) {
  // Indexed by `Severity`, so the order must follow that enum.
  constexpr std::string_view kPrefix[] = {"", "note: ", "warning: ", "error: "};
  std::string line = fmt::format("{}{}{}{}", place, place.empty() ? "" : ": ",
                                 kPrefix[static_cast<int>(severity)], text);
  disarm_controls(line);
  // An interceptor takes the line before it is counted or kept. The pointer it gets is good only
  // during the call.
  if (intercept_) {
    intercept_(nullptr, nullptr, line.c_str());
    return;
  }
  // Counted when written, not when shown, so `errors()` already includes lines that are still in
  // blocks or held back.
  if (severity == Severity::error) ++errors_;
  // Blocks come before `held_`, because their lines must be sorted first; `write_blocks_in_order`
  // then passes them to `held_` if that is still active.
  if (blocks_) return blocks_->back().lines.push_back(std::move(line));
  if (held_) return held_->push_back(std::move(line));
  sink_(line);
}

void Log::order_blocks() {
  write_blocks_in_order();
  // Starts with one empty block, so that `back()` is valid for as long as `blocks_` is set.
  blocks_.emplace(1);
}

void Log::set_place(std::size_t offset) {
  // The first place told for a block stands; later ones are ignored until the next block opens.
  if (blocks_ && !blocks_->back().offset) blocks_->back().offset = offset;
}

/// A block whose lines name no place keeps its place after the block before it. What follows the
/// last block stays last.
void Log::write_blocks_in_order() {
  std::optional<std::vector<BlockLines>> blocks = std::exchange(blocks_, std::nullopt);
  if (!blocks) return;
  std::size_t offset = 0;
  // Offsets 40, none, 10 become 40, 40, 10. Blocks before the first named place get 0 and so come
  // first.
  for (BlockLines& block : *blocks) block.offset = offset = block.offset.value_or(offset);
  // The sort must be stable, since a block with an inherited offset ties with the one it follows.
  // The last block is left out of it.
  std::stable_sort(blocks->begin(), blocks->end() - 1,
                   [](const BlockLines& a, const BlockLines& b) { return *a.offset < *b.offset; });
  for (const BlockLines& block : *blocks) {
    for (const std::string& line : block.lines) held_ ? held_->push_back(line) : sink_(line);
  }
}

void Log::release() {
  const auto lines = std::exchange(held_, std::nullopt);
  if (lines) std::ranges::for_each(*lines, sink_);
}

void Log::write_message(Msg message, Inserts values, std::string_view place) {
  write(look_up(message).severity, text_of(message, values), place);
  // Either message closes its block, so the next one is opened only after the message itself has
  // been written into the old one.
  const bool ends_block = message == Msg::column_block_failed || message == Msg::break_block_failed;
  if (blocks_ && ends_block) blocks_->emplace_back();
}

std::string Log::take_text(Status status) {
  // The inserts are taken even if the status has no text, so that they cannot turn up in a later
  // status.
  const std::vector<std::string> values = std::exchange(status_inserts_, {});
  // The masked status is looked up first, then the full one. The fallback prints the full value in
  // eight hex digits, 0x2a as 0x0000002a.
  const std::string_view pattern =
      look_up(masked(status)).data() ? look_up(masked(status)) : look_up(status);
  const auto code = static_cast<std::uint32_t>(status);
  return pattern.data() ? fill_in(pattern, values) : fmt::format("Status {:#010x}.", code);
}

void Log::write_status(Status status) {
  write(failed(status) ? Severity::error : Severity::warning, take_text(status));
}

void Log::set_status_inserts(Inserts values) { status_inserts_ = as_texts(values); }

void install_log(Session& host) {
  const auto message = [](Task*, Msg number, Inserts values) {
    the_log().write_message(number, values);
  };
  host.provide(xpmrlog, message);
  host.provide(xpmlog, message);
  host.provide(xpmrstr, [](std::span<char> buffer, Msg number, Inserts values) {
    return text_into(buffer, text_of(number, values));
  });
  host.provide(xprlstr, [](std::span<char> buffer, Status status) {
    return text_into(buffer, the_log().take_text(status));
  });
  host.provide(wkread, read_text);
  host.provide(xpsnlog,
               [](Task*, std::string_view line) { the_log().write(Severity::plain, line); });
  host.provide(xprrlog, [](Task*, Status status) { the_log().write_status(status); });
  host.provide(wrmksub, [](Inserts values) { the_log().set_status_inserts(values); });
  host.provide(xebug, [](std::string_view text) { the_log().write(Severity::error, text); });
  host.provide(xyivtlg, [](Task*, LogIntercept routine) { the_log().intercept(routine); });
  host.provide(xppage, [](Task*) {});  // the log is one stream, without pages
  host.provide(xplsord, [](bool on) {
    if (on) return the_log().order_blocks();
    the_log().write_blocks_in_order();
  });
}

}  // namespace vyx::host
