// The terminal's modes on a pseudo-terminal that is not the process's
// controlling terminal (so always in its foreground): the program's modes
// while a TerminalModes lives, and what every fatal signal's handler holds
// back while it runs.

#include "console/posix/terminal_modes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

namespace {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    const char* name = ::ptsname(master_);
    if (name != nullptr) slave_ = ::open(name, O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] int slave() const { return slave_; }
  [[nodiscard]] termios Modes() const {
    termios modes{};
    EXPECT_EQ(::tcgetattr(slave_, &modes), 0);
    return modes;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Each signal's handler, by number (a sanitizer's runtime may have its own
// before the program's).
std::vector<void (*)(int)> Handlers() {
  std::vector<void (*)(int)> handlers(NSIG, SIG_DFL);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) == 0) handlers[static_cast<std::size_t>(signal)] = action.sa_handler;
  }
  return handlers;
}

// The signals whose handler the program installed, but for the stop and
// the resume: those whose default action ends the process.
std::vector<int> FatalSignalsTaken(const std::vector<void (*)(int)>& before) {
  const std::vector<void (*)(int)> now = Handlers();
  std::vector<int> taken;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGTSTP || signal == SIGCONT) continue;
    if (now[static_cast<std::size_t>(signal)] != before[static_cast<std::size_t>(signal)]) taken.push_back(signal);
  }
  return taken;
}

TEST(TerminalModesTest, ProgramModesWhileAliveAndTheStartModesAfter) {
  PseudoTerminal terminal;
  ASSERT_GE(terminal.slave(), 0);
  const termios start = terminal.Modes();
  ASSERT_NE(start.c_lflag & ICANON, 0u);
  {
    const TerminalModes modes(terminal.slave());
    EXPECT_TRUE(modes.Held());
    const termios during = terminal.Modes();
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO | IEXTEN), 0u);
    EXPECT_EQ(during.c_lflag & ISIG, ISIG);
    EXPECT_EQ(during.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(during.c_cc[VMIN], 1);
    EXPECT_EQ(during.c_cc[VTIME], 0);
  }
  const termios after = terminal.Modes();
  EXPECT_EQ(after.c_lflag, start.c_lflag);
  EXPECT_EQ(after.c_iflag, start.c_iflag);
}

// A Ctrl+Z between a fatal handler's restoring the modes and the process's
// end would stop it there, and `fg` would bring the program's modes back
// before it dies: every fatal handler holds SIGTSTP (and SIGCONT) back.
TEST(TerminalModesTest, EveryFatalHandlerHoldsBackStopAndResume) {
  PseudoTerminal terminal;
  ASSERT_GE(terminal.slave(), 0);
  const std::vector<void (*)(int)> before = Handlers();
  {
    const TerminalModes modes(terminal.slave());
    const std::vector<int> handled = FatalSignalsTaken(before);
    // Ctrl+C, kill, hang-up, quit, the crashes and more, and every
    // real-time signal.
    EXPECT_GE(handled.size(), std::size_t{19} + static_cast<std::size_t>(SIGRTMAX - SIGRTMIN + 1));
    for (const int signal : handled) {
      struct sigaction action {};
      ASSERT_EQ(::sigaction(signal, nullptr, &action), 0);
      EXPECT_EQ(sigismember(&action.sa_mask, SIGTSTP), 1) << "signal " << signal;
      EXPECT_EQ(sigismember(&action.sa_mask, SIGCONT), 1) << "signal " << signal;
    }
  }
  EXPECT_EQ(Handlers(), before);
}

}  // namespace

// The modes and the signal handlers are the process's: a second
// TerminalModes made while one lives owns nothing, and its end leaves the
// first one's modes and handlers in force.
TEST(TerminalModesTest, ASecondWhileOneLivesTakesAndPutsBackNothing) {
  PseudoTerminal terminal;
  ASSERT_GE(terminal.slave(), 0);
  const termios start = terminal.Modes();
  {
    const TerminalModes first(terminal.slave());
    ASSERT_TRUE(first.Held());
    const std::vector<void (*)(int)> handlers = Handlers();
    {
      const TerminalModes second(terminal.slave());
      EXPECT_FALSE(second.Held());
    }
    EXPECT_EQ(terminal.Modes().c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(Handlers(), handlers);
  }
  EXPECT_EQ(terminal.Modes().c_lflag, start.c_lflag);
}
