// Splitting command lines into tokens, the command lists, and the services of the command line.
#include "host/screen/commands.h"

#include <algorithm>
#include <charconv>

#include "host/kernel/services.h"
#include "host/kernel/session.h"
#include "hostif/ascii.h"

namespace vyx {

// Splits typed lines into commands and tokens, queues them, and hands them out one at a time as
// events. Commands::submit cuts a line at the semicolons outside quotes, and take_next moves the
// front of the queue into the current command, which the token services then read and shorten. Two
// commands that concern the host do not become current. A command's position is looked up when it
// is taken, so the window of that moment decides whether the report words count.
struct CommandLists {};

namespace host {
namespace {

// The index of a word in this table is the position that position_of answers, so the order of the
// entries in the included list matters.
constexpr std::string_view kReportWords[] = {
#define COMMAND(word, code) word,
#include "hostif/commands.def"
};

constexpr std::pair<std::string_view, Command> kHostWords[] = {
#define HOST_WORD(word, code) {word, Command::code},
#include "hostif/commands.def"
};

// Answers -1 for a blank or unknown word. The report words come first, and count only once
// load_command_list has marked the window, so a word in both tables gets its report index there
// and its host code elsewhere.
int position_of(HostWindow* window, std::string_view given) {
  const std::string word = upper_case(trimmed(given));
  if (word.empty()) return -1;
  const auto* listed = std::ranges::find(kReportWords, word);
  if (screen_window(window).has_command_list && listed != std::end(kReportWords)) {
    return static_cast<int>(listed - kReportWords);
  }
  for (const auto& [name, code] : kHostWords) {
    if (name == word) return static_cast<int>(code);
  }
  return -1;
}

/// Bytes beyond ASCII belong to words, since a name may hold any letter.
bool continues_word(char c) { return continues_name(c) || static_cast<unsigned char>(c) > 0x7F; }

// A length beyond the end, npos included, takes all that is left, because substr cuts it down. The
// callers pass the results of find straight in and rely on this.
std::string_view take(std::string_view& text, std::size_t length) {
  const std::string_view taken = text.substr(0, length);
  text.remove_prefix(taken.size());
  return taken;
}

void skip_blanks(std::string_view& text) { take(text, text.find_first_not_of(" \t")); }

/// A text whose closing quote is missing runs to the end of the line.
CommandToken take_quoted(std::string_view& text) {
  // The text must start with a quote. The closing one has to be the same character, so the other
  // kind may stand inside.
  const char quote = take(text, 1).front();
  CommandToken token{CommandToken::quoted};
  for (;;) {
    // A doubled quote stands for one: 'it''s' first gives it, then finds a second quote after the
    // closing one, adds a single quote, goes round again and ends as it's.
    token.text += take(text, text.find(quote));
    take(text, 1);
    if (!text.starts_with(quote)) break;
    token.text += take(text, 1);
  }
  // An N right after the closing quote, in either case, is dropped, so 'abc'n gives the same token
  // as 'abc'.
  if (!text.empty() && to_upper(text.front()) == 'N') take(text, 1);
  return token;
}

// The text must not be empty or start with a blank, which has_more sees to in take_command.
CommandToken take_token(std::string_view& text) {
  if (text.front() == '\'' || text.front() == '"') return take_quoted(text);
  // A minus belongs to a number only when a digit follows: -5 is one token, while -A gives the
  // sign - and then the word A.
  const bool is_signed = text.size() > 1 && text.front() == '-' && is_digit(text[1]);
  const auto end = std::find_if_not(text.begin() + is_signed, text.end(), continues_word);
  // Taking one byte when no word starts here makes each call use up some text, without which the
  // loop in take_command would not end.
  if (end == text.begin()) return {CommandToken::sign, std::string{take(text, 1)}};

  CommandToken token{CommandToken::word, upper_case(take(text, end - text.begin()))};
  const char* const last = token.text.data() + token.text.size();
  std::int64_t value = 0;
  const auto [stop, error] = std::from_chars(token.text.data(), last, value);
  // For 12A the parse stops at the A, so it stays a word. A number too large for 64 bits still
  // gets to the end of its digits, so it passes this test and its error is dealt with below.
  if (stop != last) return token;
  // A number is limited to what an int holds, which is more than any command can use.
  constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
  // On overflow from_chars leaves the value at 0, so the limit is chosen by the sign. A number
  // that fits 64 bits but not an int is clamped instead: 3000000000 becomes 2147483647.
  if (error != std::errc{}) value = is_signed ? -kLargest : kLargest;
  token.kind = CommandToken::number;
  token.value = std::clamp(value, -kLargest, kLargest);
  return token;
}

/// Takes one command off a line, with the semicolon after it.
CommandText take_command(std::string_view& line) {
  CommandText command;
  const auto has_more = [&] {
    skip_blanks(line);
    return !line.empty() && line.front() != ';';
  };
  if (has_more()) command.word = take_token(line);
  skip_blanks(line);
  const std::string_view after_word = line;
  while (has_more()) command.arguments.push_back(take_token(line));
  // What the arguments used up is the old view less what is left. In FIND 'a;b' ALL; TOP, 14
  // characters follow the word and 5 remain from the semicolon on, so the rest is the 9 of 'a;b'
  // ALL, with its quotes and case as typed.
  command.rest = trimmed(after_word.substr(0, after_word.size() - line.size()));
  take(line, 1);
  return command;
}

ScrollWord scroll_word(std::string_view word) {
  if (equal_ignoring_case(word, "PAGE")) return ScrollWord::page;
  if (equal_ignoring_case(word, "HALF")) return ScrollWord::half;
  return equal_ignoring_case(word, "MAX") ? ScrollWord::max : ScrollWord::unknown;
}

void step_to_next_token() {
  // Only the arguments move up; the word and the rest of the current command stay as they were.
  std::vector<CommandToken>& arguments = commands().current.arguments;
  if (!arguments.empty()) arguments.erase(arguments.begin());
}

Status load_command_list(HostWindow* window, int command_set) {
  if (command_set != kReportCommands) return Status::bad_argument;
  screen_window(window).has_command_list = true;
  return Status::ok;
}

Result<CommandLists*> register_lists(Task*, int command_set) {
  if (command_set != kReportCommands) return Status::bad_argument;
  return &session().part<CommandLists>();
}

}  // namespace

Commands& commands() { return session().part<Commands>(); }

void Commands::submit(std::string_view line) {
  while (!line.empty()) {
    // Each round takes at least a token or a semicolon off the line, so the loop ends. A command
    // with no word, as between two semicolons, is not queued.
    CommandText command = take_command(line);
    if (command.word.kind != CommandToken::end) queue_.push_back(std::move(command));
  }
}

std::optional<Event> Commands::take_next(ScreenWindow& window) {
  // Cleared first, so that neither CHOOSE nor an empty queue leaves the former command to be read
  // as the current one.
  current = {};
  while (!queue_.empty()) {
    CommandText command = std::move(queue_.front());
    queue_.pop_front();
    if (command.word.is("CHOOSE")) return Event::double_click;
    if (command.word.is("PMENU")) {
      // Any argument but OFF shows the menus. The loop then goes on, since the window gets no
      // event for this.
      desktop().menus_shown = !command.argument().is("OFF");
      continue;
    }
    current = std::move(command);
    current.position = position_of(&window, current.word.text);
    return Event::command;
  }
  return std::nullopt;
}

void install_command_line(Session& host) {
  host.provide(xncgtok, []() -> const CommandText& { return commands().current; });
  host.provide(xncnxcm, step_to_next_token);
  host.provide(xncdrcm, [] { commands().current = {}; });
  host.provide(xncelcm, [] { commands().drop_queued(); });
  host.provide(xncpcmd, [](std::string_view text) { commands().pushed += text; });
  // Pushed pieces are joined with nothing between them and split only here, so one command may
  // come in several pieces. The exchange empties the buffer for the next line.
  host.provide(xncptrm, [] { commands().submit(std::exchange(commands().pushed, {})); });
  host.provide(xncrlls, register_lists);
  host.provide(xncrfls, [](CommandLists*) { commands().drop_queued(); });
  host.provide(xuldcmd, load_command_list);
  host.provide(xuinlst, position_of);
  host.provide(xncfils, scroll_word);
}

}  // namespace host
}  // namespace vyx
