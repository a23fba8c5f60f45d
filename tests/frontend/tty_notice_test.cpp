// The terminal front-end tells an expired database once, on the terminal after the
// program has given it back, never on the palmtop screen.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/program_run.h"
#include "support/terminal_program.h"

namespace {

TEST(TtyNotice, AnExpiredDatabaseIsToldOnceAfterTheScreenIsGivenBack) {
  TempDir card, program_dir;
  write_empty_database(card.path(), "01 JAN 1995 - 31 DEC 1995");
  const winsize size{30, 90, 0, 0};
  const auto [child, terminal] =
      start_on_terminal("crvpc", "xterm",
                        {"--frontend", "tty", "--dir", card.path().string(), "--program-dir",
                         program_dir.path().string(), "--clock", "19990101120000"},
                        &size);
  ASSERT_GE(child, 0);
  std::string shown;
  // Title, first-run notice, no plan to restore, then Esc and Enter on "Y" to leave.
  for (const char* key : {"\r", "\r", "n", "\x1b", "\r"}) {
    read_terminal_for(terminal, 400, shown);
    ASSERT_EQ(::write(terminal, key, 1), 1);
  }
  const std::string notice = "crvpc: the database has expired: it was valid 01 JAN 1995 - 31 DEC 1995";
  // Until the program has told it (a loaded machine only makes this longer), and a moment
  // for anything told again.
  read_terminal_until(terminal, notice, 0, 30000, shown);
  read_terminal_for(terminal, 300, shown);
  ::close(terminal);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_TRUE(told_once_after_the_screen(shown, notice));
}

}  // namespace
