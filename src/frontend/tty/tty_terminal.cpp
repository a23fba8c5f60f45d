#include "frontend/tty/tty_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frontend/tty/tty_curses.h"
// After curses.h: setupterm and del_curterm, to look at a terminal before taking it.
#include <term.h>
#include "platform/ending_signals.h"

namespace tty {
namespace {

// Long enough for a terminal's escape sequence to arrive whole, short enough that Esc
// answers at once.
constexpr int ESC_DELAY_MS = 25;

SCREEN* screen = nullptr;
DynamicKeys dynamic_keys;

// What the signal handler needs, prepared at start: it may only write bytes and set the
// terminal modes.
volatile std::sig_atomic_t active = 0;
struct termios saved_modes;
char restore_bytes[256];
std::size_t restore_length = 0;

void append_capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  for (const char* c = value; *c; ++c) {
    if (c[0] == '$' && c[1] == '<') {  // padding, meaningless to a modern terminal
      while (*c && *c != '>') ++c;
      if (!*c) break;
      continue;
    }
    if (restore_length + 1 < sizeof restore_bytes) restore_bytes[restore_length++] = *c;
  }
}

void restore_from_signal() {
  if (!active) return;
  active = 0;
  if (restore_length > 0) {
    const ssize_t written = write(STDOUT_FILENO, restore_bytes, restore_length);
    (void)written;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
}

void install_signal_handlers() { pal::at_ending_signal(restore_from_signal); }

// The terminal's code for a key sequence, defining it with `own_code` when the terminal
// description does not know it; 0 when the sequence clashes with another key.
int code_for_sequence(const char* sequence, int own_code) {
  const int code = key_defined(sequence);
  if (code > 0) return code;
  if (code < 0) return 0;
  return define_key(sequence, own_code) == OK ? own_code : 0;
}

bool is_capability(const char* value) {
  return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

void find_dynamic_keys() {
  dynamic_keys.clear();
  // Codes of our own for keys we define, beyond those ncurses hands out for the
  // terminal description's extended names.
  int own_code = KEY_MAX + 0x400;
  for (const NamedKey& key : NAMED_CTRL_KEYS) {
    while (keyname(own_code) != nullptr) ++own_code;
    char* value = tigetstr(key.capability);
    int code = is_capability(value) ? key_defined(value) : 0;
    if (code <= 0) code = code_for_sequence(key.xterm_sequence, own_code++);
    if (code > 0) dynamic_keys.push_back({code, key.scan});
  }
  // Shift, Ctrl and Alt with F1 to F10 have fixed codes (F13, F25, F49 on); where the
  // description lacks them, the xterm sequences are given those codes, so that they
  // do not arrive as Esc and stray characters.
  struct Modified {
    int modifier;
    int first_code;
  };
  for (const Modified& m : {Modified{2, KEY_F(13)}, Modified{5, KEY_F(25)}, Modified{3, KEY_F(49)}}) {
    for (int number = 1; number <= 10; ++number) {
      const std::string sequence = xterm_function_key_sequence(number, m.modifier);
      if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), m.first_code + number - 1);
    }
  }
}

bool shows_braille = true;

// Returns whether the user's own locale writes UTF-8.
bool ensure_utf8_characters() {
  // Only the character type: the numeric formats of the system stay those of "C".
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  if (!utf8) std::setlocale(LC_CTYPE, "C.UTF-8");
  return utf8;
}

// The Linux console's fonts and terminals outside a UTF-8 locale have no braille
// patterns; graphics are then drawn with plain characters, said once.
void choose_graphics_characters(bool locale_utf8) {
  const char* term = std::getenv("TERM");
  const bool linux_console = term != nullptr && std::strncmp(term, "linux", 5) == 0;
  shows_braille = locale_utf8 && !linux_console;
  if (!shows_braille)
    std::fprintf(stderr, "%s: this terminal shows no braille (%s); graphics are drawn with plain characters\n",
                 program_invocation_short_name, linux_console ? "TERM=linux" : "the locale is not UTF-8");
}

void restore_at_exit() { terminal_restore(); }

// TERM as it can be told on the terminal: a value is the user's own and may hold control
// characters (an escape sequence pasted into it), which are shown as \xHH instead of
// reaching the terminal.
std::string shown_term() {
  const char* term = std::getenv("TERM");
  if (!term || !*term) return "TERM=unset";
  std::string shown = "TERM=";
  for (const char* c = term; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += *c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      shown += hex;
    }
  }
  return shown;
}

// A terminal that cannot place the cursor (TERM=dumb, a pipe's "unknown") would get the
// screen as a stream of characters; it is refused before anything is written to it.
bool can_address_cursor(std::string& error) {
  const std::string shown = shown_term();
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
    error = "the terminal type " + shown + " is not known; set TERM to your terminal's (xterm-256color, linux, ...)"
            " or use --frontend headless";
    return false;
  }
  const bool addressable = is_capability(tigetstr("cup"));
  del_curterm(cur_term);
  if (!addressable) {
    error = "the terminal " + shown + " cannot place the cursor, which the screen needs; use a terminal such as"
            " xterm (TERM=xterm-256color) or --frontend headless";
    return false;
  }
  return true;
}

}  // namespace

bool terminal_start(std::string& error) {
  if (screen != nullptr) {
    error = "the terminal is already in use";
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "the tty front-end needs a terminal on standard input and output";
    return false;
  }
  if (tcgetattr(STDIN_FILENO, &saved_modes) != 0) {
    error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
    return false;
  }
  if (!can_address_cursor(error)) return false;
  choose_graphics_characters(ensure_utf8_characters());
  screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    error = "cannot start the terminal (" + shown_term() + ")";
    return false;
  }
  set_term(screen);
  cbreak();  // Ctrl-C stays the interrupt, so the pilot can always get out
  noecho();
  nonl();  // Enter reads as 13, as on the palmtop
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(ESC_DELAY_MS);
  curs_set(0);

  // Ctrl-S and Ctrl-Q are keys, not flow control that would freeze the screen.
  struct termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }

  restore_length = 0;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  find_dynamic_keys();

  static bool at_exit_registered = false;
  if (!at_exit_registered) at_exit_registered = std::atexit(restore_at_exit) == 0;
  active = 1;
  install_signal_handlers();
  return true;
}

void terminal_restore() {
  if (screen == nullptr) return;
  endwin();
  active = 0;
  delscreen(screen);
  screen = nullptr;
}

bool terminal_active() { return screen != nullptr; }
bool terminal_shows_braille() { return shows_braille; }

const DynamicKeys& terminal_dynamic_keys() { return dynamic_keys; }

}  // namespace tty
