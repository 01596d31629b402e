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

// The signals the program handles whose default action ends the process:
// every handled signal but the stop and the resume.
std::vector<int> HandledFatalSignals() {
  std::vector<int> handled;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (signal == SIGTSTP || signal == SIGCONT) continue;
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) != 0) continue;
    if ((action.sa_flags & SA_SIGINFO) == 0 &&
        (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN)) {
      continue;
    }
    handled.push_back(signal);
  }
  return handled;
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
  ASSERT_TRUE(HandledFatalSignals().empty());
  {
    const TerminalModes modes(terminal.slave());
    const std::vector<int> handled = HandledFatalSignals();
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
  EXPECT_TRUE(HandledFatalSignals().empty());
}

}  // namespace
