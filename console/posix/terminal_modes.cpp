#include "console/posix/terminal_modes.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace {

// Shared with the signal handlers, so plain globals set before any handler
// is installed.
int modesFd = -1;
termios savedModes{};
termios programModes{};

constexpr std::array<int, 4> FatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// From the background, tcsetattr would stop the process (SIGTTOU), so a
// stopped job killed with `kill %1` would never end. The shell holds the
// terminal then and has put its own modes back.
bool InForeground() noexcept { return ::tcgetpgrp(modesFd) == ::getpgrp(); }

void Restore() noexcept {
  if (InForeground()) ::tcsetattr(modesFd, TCSANOW, &savedModes);
}

void EnterProgramModes() noexcept {
  if (InForeground()) ::tcsetattr(modesFd, TCSANOW, &programModes);
}

void Install(int signal, void (*handler)(int), int flags) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

bool IgnoredAtStart(int signal) noexcept {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// Ctrl+C, kill, hang-up, Ctrl+\: restore, then end as the signal says. The
// handler was reset to the default on entry (SA_RESETHAND) and the signal
// is not blocked (SA_NODEFER), so raising it again ends the process.
void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  Restore();
  ::raise(signal);
  errno = savedErrno;
}

void OnStop(int);

// Ctrl+Z: hand the shell its modes back, stop, and take ours again on resume.
void OnStop(int) {
  const int savedErrno = errno;
  Restore();
  Install(SIGTSTP, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  Install(SIGTSTP, OnStop, SA_RESTART);
  EnterProgramModes();
  errno = savedErrno;
}

// Resumed after a stop we did not see (SIGSTOP): our modes again.
void OnContinue(int) {
  const int savedErrno = errno;
  EnterProgramModes();
  errno = savedErrno;
}

}  // namespace

TerminalModes::TerminalModes(int fd) noexcept {
  if (::tcgetattr(fd, &savedModes) != 0) return;
  modesFd = fd;
  programModes = savedModes;
  // ICANON off: each key is readable as soon as it is typed, not after Enter.
  // ECHO off: keys must not draw on the screen the program draws on.
  // ISIG stays on: Ctrl+C, Ctrl+\ and Ctrl+Z keep their usual effect.
  // OPOST stays on: the program never relies on output processing, and the
  //   shell's output after the run expects it anyway.
  programModes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // ICRNL and IXON off: Enter reads as CR, and Ctrl+S and Ctrl+Q are keys
  //   like any other instead of pausing and resuming the output.
  programModes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
  // VMIN 1, VTIME 0: a read returns as soon as one byte is there.
  programModes.c_cc[VMIN] = 1;
  programModes.c_cc[VTIME] = 0;
  // TCSANOW, never TCSAFLUSH: keys typed ahead are kept.
  ::tcsetattr(fd, TCSANOW, &programModes);

  for (const int signal : FatalSignals) {
    if (!IgnoredAtStart(signal)) Install(signal, OnFatalSignal, SA_RESETHAND | SA_NODEFER);
  }
  if (!IgnoredAtStart(SIGTSTP)) Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
}

TerminalModes::~TerminalModes() {
  if (modesFd < 0) return;
  for (const int signal : FatalSignals) {
    if (!IgnoredAtStart(signal)) Install(signal, SIG_DFL, 0);
  }
  if (!IgnoredAtStart(SIGTSTP)) Install(SIGTSTP, SIG_DFL, 0);
  Install(SIGCONT, SIG_DFL, 0);
  Restore();
  modesFd = -1;
}
