// The real terminal, through ncurses.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <map>
#include <vector>

#include "host/kernel/log.h"
#include "host/kernel/session.h"
#include "host/screen/terminal.h"

#define NCURSES_NOMACROS
// Shows pictures on the terminal and turns its keys and mouse reports into Input values.
// open_terminal checks that the terminal can place the cursor, but ncurses starts with the first
// show(), and until then read() answers that the keyboard is closed. Mouse reports are gathered in
// a vector that read() and poll() empty before they ask for another key. While the screen is up, a
// fatal signal is caught so that the terminal gets its modes back before the process ends; stop()
// undoes all of this in the destructor.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace vyx::host {
namespace {

constexpr std::string_view kReportDrags = "\033[?1002h";
constexpr std::string_view kStopReportingDrags = "\033[?1002l";
// How long ncurses waits after an escape character for the rest of a key sequence. A longer wait
// delays the Escape key, and a shorter one may split an arrow key into separate characters on a
// slow line.
constexpr int kEscapeMilliseconds = 40;
constexpr std::chrono::milliseconds kDoubleClick{400};
// A terminal that has this many colours is given the shades of the full palette.
constexpr int kFullPalette = 256;
constexpr short kFocusText = 231, kFocusBackground = 25;  // white on blue, of the full palette
// The size assumed of a terminal that does not say.
constexpr int kUsualRows = 24, kUsualColumns = 80;
// Both catch_fatal_signals and stop() go through this list, so a signal added here is caught and
// also put back.
constexpr std::array kFatalSignals = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGPIPE,
                                      SIGABRT, SIGBUS, SIGFPE,  SIGILL,  SIGSEGV};

// Writes past the buffers of stdio, because the signal handler uses it too and may call only
// functions such as write there.
void send(std::string_view sequence) {
  ignore(write(STDOUT_FILENO, sequence.data(), sequence.size()));
}

/// What a signal handler needs to give the terminal back; ncurses cannot be called from one.
struct Rescue {
  termios modes;
  // Put together in advance, since a handler must not allocate memory or query terminfo.
  std::string sequences;
  struct sigaction former[NSIG];
} rescue;

void give_back_and_end(int signal) {
  send(rescue.sequences);
  tcsetattr(STDOUT_FILENO, TCSANOW, &rescue.modes);
  // The former action must be back before the signal is raised again, or this handler would run
  // once more. The signal is blocked while the handler runs, so it takes effect on return and the
  // process ends as it would have without the handler.
  sigaction(signal, &rescue.former[signal], nullptr);
  raise(signal);
}

/// Comes before ncurses starts, which then leaves these signals alone.
void catch_fatal_signals() {
  // The modes must be read before newterm and cbreak change them, since these are what the handler
  // restores.
  tcgetattr(STDOUT_FILENO, &rescue.modes);
  struct sigaction action = {};
  action.sa_handler = give_back_and_end;
  for (const int signal : kFatalSignals) {
    sigaction(signal, nullptr, &rescue.former[signal]);
    // An ignored signal stays ignored, as SIGHUP is under nohup; catching it would end a process
    // that was meant to go on.
    if (rescue.former[signal].sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

// Must follow newterm, which loads the terminal description that tigetstr reads. A capability that
// the terminal lacks gives null and is left out.
void note_leaving_sequences() {
  std::string sequences = std::string{kStopReportingDrags} + "\033[?1006;1000l";
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (const char* sequence = tigetstr(name)) sequences += sequence;
  }
  rescue.sequences = sequences;
}

/// A colour of a terminal that has 8, and of one that has 256. White is the terminal's own text
/// colour and black a grey, so that either shows on a dark background and on a light one.
short terminal_colour(Colour colour, bool as_background) {
  // Indexed by the numeric value of Colour, so the rows must keep the order of that enumeration.
  // The first of each pair is for terminals below 256 colours, and -1 is the terminal's default
  // colour, which use_default_colors makes valid.
  constexpr std::pair<short, short> kShades[] = {{-1, -1},
                                                 {COLOR_BLUE, 33},
                                                 {COLOR_RED, 196},
                                                 {COLOR_MAGENTA, 212},
                                                 {COLOR_GREEN, 34},
                                                 {COLOR_CYAN, 37},
                                                 {COLOR_YELLOW, 184},
                                                 {-1, -1},
                                                 {COLOR_YELLOW, 208},
                                                 {-1, 240},
                                                 {COLOR_MAGENTA, 165},
                                                 {COLOR_WHITE, 246},
                                                 {COLOR_YELLOW, 130}};
  // As backgrounds these two must be real colours: the table would give the default for white, and
  // the default or a grey for black.
  if (as_background && colour == Colour::white) return COLOR_WHITE;
  if (as_background && colour == Colour::black) return COLOR_BLACK;
  const auto index = static_cast<std::size_t>(colour);
  // A value beyond the table falls back to the default colour.
  if (index >= std::size(kShades)) return -1;
  return COLORS >= kFullPalette ? kShades[index].second : kShades[index].first;
}

std::optional<Key> key_of_code(wint_t code) {
  if (code >= KEY_F(1) && code <= KEY_F(12)) {
    // Relies on f1 to f12 being consecutive in Key, as the curses codes are: KEY_F(3) lies 2 above
    // KEY_F(1) and gives f1 + 2.
    return static_cast<Key>(static_cast<int>(Key::f1) + code - KEY_F(1));
  }
  switch (code) {
    case KEY_ENTER: return Key::enter;
    case KEY_BTAB: return Key::back_tab;
    case KEY_BACKSPACE: return Key::backspace;
    case KEY_DC: return Key::delete_;
    case KEY_UP: return Key::up;
    case KEY_DOWN: return Key::down;
    case KEY_LEFT: return Key::left;
    case KEY_RIGHT: return Key::right;
    case KEY_HOME: return Key::home;
    case KEY_END: return Key::end;
    case KEY_PPAGE: return Key::page_up;
    case KEY_NPAGE: return Key::page_down;
    case KEY_RESIZE: return Key::resize;
    default: return std::nullopt;
  }
}

// Control characters lie 64 below their letters: X is 88, so Ctrl-X is 24.
constexpr wint_t control(char letter) { return letter - '@'; }

std::optional<Input> input_of_character(wint_t character) {
  switch (character) {
    case '\r':
    case '\n': return Input{Key::enter};
    case '\t': return Input{Key::tab};
    case '\b':
    case 0x7F: return Input{Key::backspace};
    case control('['): return Input{Key::escape};
    case control('X'): return Input{Key::command_line};
    case control('U'): return Input{Key::erase_line};
    // clearok makes the next refresh redraw the whole screen, and the resize key brings that
    // refresh about, as Desktop::next_input paints again on it.
    case control('L'): clearok(curscr, true); return Input{Key::resize};
  }
  char bytes[MB_LEN_MAX];
  // Control characters not listed above give no input. The others become UTF-8 because start() has
  // set the character locale, which wctomb follows.
  const int length = character < ' ' ? -1 : std::wctomb(bytes, static_cast<wchar_t>(character));
  if (length < 0) return std::nullopt;
  return Input{Key::character, std::string(bytes, length)};
}

class CursesTerminal final : public Terminal {
 public:
  explicit CursesTerminal(FILE* keyboard) : keyboard_(keyboard) {}
  CursesTerminal(const CursesTerminal&) = delete;

  ~CursesTerminal() override {
    if (screen_) stop();
    // The terminal owns the keyboard stream unless it is stdin. It is closed after stop(), as
    // ncurses reads from it until then.
    if (keyboard_ != stdin) std::fclose(keyboard_);
  }

  Area area() override {
    if (screen_) return {1, 1, LINES, COLS};
    winsize size{};
    // If the call fails the size stays zero, and the usual 24 by 80 is assumed below.
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
    return {1, 1, size.ws_row ? size.ws_row : kUsualRows,
            size.ws_col ? size.ws_col : kUsualColumns};
  }

  void show(const Picture& picture) override {
    // If ncurses cannot start, screen_ stays null, nothing is drawn, and the next read() answers
    // closed.
    if (!screen_) start();
    if (!screen_) return;
    for (int row = 1; row <= picture.area().rows; ++row) {
      for (int column = 1; column <= picture.area().columns; ++column) {
        const Picture::Cell& cell = picture.at({row, column});
        // An empty glyph writes nothing, so the window keeps what it holds in that cell.
        if (cell.glyph.empty()) continue;
        set_look(cell.look);
        // Pictures count rows and columns from 1 and curses from 0, so {1, 1} goes to 0, 0.
        mvwaddstr(stdscr, row - 1, column - 1, cell.glyph.c_str());
      }
    }
    curs_set(picture.cursor ? 1 : 0);
    // Comes after the cells, since writing each of them moves the cursor.
    if (picture.cursor) wmove(stdscr, picture.cursor->row - 1, picture.cursor->column - 1);
    wrefresh(stdscr);
    if (has_mouse()) send(kReportDrags);  // each time, since a suspension turns it off
  }

  Input read() override {
    while (screen_) {
      if (!mouse_events_.empty()) return next_mouse_input();
      wint_t code = 0;
      // keyboard_has_gone() reads errno, so a value left by an earlier call must not remain.
      errno = 0;
      const int kind = wget_wch(stdscr, &code);
      // An interrupted read is tried again. Any other failure ends the loop only if the keyboard
      // is really gone, and then the answer is closed.
      if (kind == ERR && errno != EINTR && keyboard_has_gone()) break;
      if (kind == ERR) continue;
      // A mouse report or a code with no Key gives nothing here, and the loop goes round, where
      // gathered mouse events are picked up first.
      if (const auto input = translate(code, kind == KEY_CODE_YES)) return *input;
    }
    return {Key::closed};
  }

  std::optional<Input> poll() override {
    if (!screen_) return std::nullopt;
    if (!mouse_events_.empty()) return next_mouse_input();
    wint_t code = 0;
    errno = 0;
    wtimeout(stdscr, 0);
    const int kind = wget_wch(stdscr, &code);
    // Back to waiting without limit, or read() would spin instead of sleeping until a key comes.
    wtimeout(stdscr, -1);
    if (kind == ERR) {
      if (keyboard_has_gone()) return Input{Key::closed};
      return std::nullopt;
    }
    if (auto input = translate(code, kind == KEY_CODE_YES)) return input;
    return mouse_events_.empty() ? std::nullopt : std::optional{next_mouse_input()};
  }

 private:
  void start() {
    // Copied into a string because the next setlocale call may overwrite the text it points to.
    former_locale_ = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");  // all text is UTF-8, whatever the user's locale says
    catch_fatal_signals();
    screen_ = newterm(nullptr, stdout, keyboard_);
    if (!screen_) return;
    note_leaving_sequences();
    session().part<Log>().hold();
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, true);
    set_escdelay(kEscapeMilliseconds);
    if (has_colors() && start_color() == OK) use_default_colors();
    // Turns off the click detection of ncurses, which would hold back a press to see whether a
    // release follows. Press and release then arrive separately, and key_of_press finds double
    // clicks.
    mouseinterval(0);
    mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED |
                  REPORT_MOUSE_POSITION,
              nullptr);
  }

  void stop() {
    if (has_mouse()) send(kStopReportingDrags);
    endwin();
    delscreen(screen_);
    // The signals are put back after endwin, so that one arriving while the screen closes still
    // finds the handler that restores the terminal.
    for (const int signal : kFatalSignals) sigaction(signal, &rescue.former[signal], nullptr);
    std::setlocale(LC_CTYPE, former_locale_.c_str());
    session().part<Log>().release();
  }

  // Must be called right after a failed read, while errno still belongs to it. Input that is
  // merely waiting shows as POLLIN alone; a hangup or an error adds other flags and counts as
  // gone.
  bool keyboard_has_gone() const {
    pollfd keyboard{fileno(keyboard_), POLLIN, 0};
    return errno == EIO || (::poll(&keyboard, 1, 0) > 0 && keyboard.revents != POLLIN);
  }

  void set_look(Look look) {
    short foreground = terminal_colour(look.colour, false);
    short background = terminal_colour(look.background, true);
    // With colours the focus is white on blue, and reverse is cleared because it would swap the
    // two. Without colours, reverse and bold mark it instead.
    if (look.focused && has_colors()) {
      foreground = COLORS >= kFullPalette ? kFocusText : COLOR_WHITE;
      background = COLORS >= kFullPalette ? kFocusBackground : COLOR_BLUE;
      look.reverse = false;
    } else if (look.focused) {
      look.reverse = look.bold = true;
    }
    const attr_t attributes = (look.bold ? A_BOLD : 0) | (look.underline ? A_UNDERLINE : 0) |
                              (look.reverse ? A_REVERSE : 0);
    wattr_set(stdscr, attributes, pair_of(foreground, background), nullptr);
  }

  short pair_of(short foreground, short background) {
    // Pairs count from 1, since pair 0 is the terminal's own and cannot be defined freely. The
    // first combination gets 1 and the next new one 2.
    const auto number = static_cast<short>(pairs_.size() + 1);
    const auto [pair, is_new] = pairs_.try_emplace({foreground, background}, number);
    // When the terminal has no more pairs, the combination is remembered as pair 0 and drawn in
    // default colours, without another try each time.
    if (is_new && init_pair(number, foreground, background) == ERR) pair->second = 0;
    return pair->second;
  }

  std::optional<Input> translate(wint_t code, bool is_key_code) {
    if (!is_key_code) return input_of_character(code);
    // Events that came together, as the press and release of a tap do, are given last first.
    for (MEVENT event; code == KEY_MOUSE && getmouse(&event) == OK;) mouse_events_.push_back(event);
    // KEY_MOUSE has no Key, so a mouse report answers nothing and the callers look in
    // mouse_events_.
    if (const std::optional<Key> key = key_of_code(code)) return Input{*key};
    return std::nullopt;
  }

  Input next_mouse_input() {
    // The vector must not be empty. For a tap it holds the release and then the press, so taking
    // from the back gives the press first.
    const MEVENT event = mouse_events_.back();
    mouse_events_.pop_back();
    const Position place{event.y + 1, event.x + 1};
    if (event.bstate & BUTTON4_PRESSED) return Input{Key::wheel_up, {}, place};
    if (event.bstate & BUTTON5_PRESSED) return Input{Key::wheel_down, {}, place};
    if (event.bstate & BUTTON1_PRESSED) return Input{key_of_press(place), {}, place};
    if (event.bstate & BUTTON1_RELEASED) return Input{Key::release, {}, place};
    return Input{Key::drag, {}, place};
  }

  Key key_of_press(Position place) {
    const auto now = std::chrono::steady_clock::now();
    // Both presses must hit the same cell less than 400 ms apart.
    const bool is_second = place == pressed_at_ && now - pressed_when_ < kDoubleClick;
    // The place is forgotten after a double click, so three presses at 0, 300 and 500 ms give
    // press, double_click and press.
    pressed_at_ = is_second ? Position{} : place;
    pressed_when_ = now;
    return is_second ? Key::double_click : Key::press;
  }

  FILE* keyboard_;
  SCREEN* screen_ = nullptr;
  std::string former_locale_;
  std::map<std::pair<short, short>, short> pairs_;
  std::vector<MEVENT> mouse_events_;
  Position pressed_at_;
  std::chrono::steady_clock::time_point pressed_when_;
};

}  // namespace
}  // namespace vyx::host

// This defines a macro for each capability, `lines` and `columns` among them.
#include <term.h>

namespace vyx::host {

std::shared_ptr<Terminal> open_terminal() {
  int reason = 0;
  // With a place to store the reason, setupterm returns an error; given null, it would print a
  // message and end the process.
  if (!isatty(STDOUT_FILENO) || setupterm(nullptr, STDOUT_FILENO, &reason) != OK) return nullptr;
  // cursor_address reads from cur_term, so it must be tested before that is deleted.
  const bool can_draw = cursor_address != nullptr;
  del_curterm(cur_term);
  if (!can_draw) return nullptr;
  // With input redirected from a file or pipe, keys are still read from the controlling terminal.
  // The e flag closes the stream in programs that this one executes.
  FILE* keyboard = isatty(STDIN_FILENO) ? stdin : std::fopen("/dev/tty", "re");
  return keyboard ? std::make_shared<CursesTerminal>(keyboard) : nullptr;
}

}  // namespace vyx::host
