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
volatile sig_atomic_t programModesWanted = 0;  // cleared as the run ends
termios savedModes{};
termios programModes{};

// The signals whose default action ends the process and that can be
// caught: each puts the terminal's modes back, then ends the process as it
// would have without the program's handler. The real-time signals (which
// end the process too) are added at run time, as their range is known only
// then.
constexpr int FatalSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT,  // Ctrl+C, kill, hang-up, quit
    SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE,
    SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS,  // crashes
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// How each signal was handled before the program took it, by number.
std::array<struct sigaction, NSIG> startActions{};
std::array<bool, NSIG> taken{};  // a start action was saved for the signal

// The crash handlers run on a stack of their own, so that even a stack
// overflow puts the modes back.
alignas(16) std::array<char, 64 * 1024> crashStack{};
stack_t startStack{};

// From the background, tcsetattr would stop the process (SIGTTOU), so a
// stopped job killed with `kill %1` would never end; the shell holds the
// terminal then and has put its own modes back. A terminal that is not the
// controlling one has no foreground group (-1) and is always ours.
bool InForeground() noexcept {
  const pid_t foreground = ::tcgetpgrp(modesFd);
  return foreground < 0 || foreground == ::getpgrp();
}

void Restore() noexcept {
  if (InForeground()) ::tcsetattr(modesFd, TCSANOW, &savedModes);
}

// Resumed in the background (Ctrl+Z, then `bg`): stop again, as the shell
// expects of a program that owns the terminal, so that `fg` sends the
// SIGCONT that brings the program's modes back. Once only: in an orphaned
// process group the stop is discarded.
void StopWhileInBackground() noexcept {
  struct sigaction ttou {};
  ::sigaction(SIGTTOU, nullptr, &ttou);
  if (!InForeground() && ttou.sa_handler != SIG_IGN) ::raise(SIGTTOU);
}

void EnterProgramModes() noexcept {
  if (programModesWanted == 0) return;
  StopWhileInBackground();
  if (InForeground()) ::tcsetattr(modesFd, TCSANOW, &programModes);
}

void Install(int signal, void (*handler)(int), int flags, int alsoBlocked = 0) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  if (alsoBlocked != 0) sigaddset(&action.sa_mask, alsoBlocked);
  ::sigaction(signal, &action, nullptr);
}

// A signal ignored when the program started (as under nohup) stays ignored.
bool IgnoredAtStart(int signal) noexcept { return startActions[signal].sa_handler == SIG_IGN; }

void OnFatalSignal(int signal);
void OnStop(int signal);
void OnContinue(int signal);

// Saves the signal's start action and, unless it was ignored, installs
// `handler`.
void Take(int signal, void (*handler)(int), int flags, int alsoBlocked = 0) noexcept {
  if (signal <= 0 || signal >= NSIG || ::sigaction(signal, nullptr, &startActions[signal]) != 0) return;
  taken[signal] = true;
  if (IgnoredAtStart(signal)) return;
  Install(signal, handler, flags, alsoBlocked);
}

void InstallHandlers() noexcept {
  stack_t stack{};
  stack.ss_sp = crashStack.data();
  stack.ss_size = crashStack.size();
  ::sigaltstack(&stack, &startStack);
  // SIGCONT waits while a fatal handler runs: `kill %1` on a stopped job
  // sends the signal and then SIGCONT, and the continue handler, run
  // first, would stop the job again in the background.
  const int fatalFlags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (const int signal : FatalSignals) Take(signal, OnFatalSignal, fatalFlags, SIGCONT);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) Take(signal, OnFatalSignal, fatalFlags, SIGCONT);
  Take(SIGTSTP, OnStop, SA_RESTART);
  Take(SIGCONT, OnContinue, SA_RESTART);
}

void PutBackHandlers() noexcept {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (taken[signal]) ::sigaction(signal, &startActions[signal], nullptr);
    taken[signal] = false;
  }
  ::sigaltstack(&startStack, nullptr);
}

// Ctrl+C, kill, hang-up, Ctrl+\ (quit), a crash...: restore, then end as
// the signal says. The handler was reset to the default on entry
// (SA_RESETHAND) and the signal is not blocked (SA_NODEFER), so raising it
// again ends the process, with the exit status (and core dump) the signal
// gives.
void OnFatalSignal(int signal) {
  const int savedErrno = errno;
  Restore();
  ::raise(signal);
  errno = savedErrno;
}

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
  Install(SIGTSTP, OnStop, SA_RESTART);  // it was ours, so not ignored at start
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
  // IEXTEN off: on BSD and macOS, Ctrl+O (discard output) and Ctrl+V
  //   (literal next) act even without ICANON and would eat the drawing or
  //   the next key.
  programModes.c_lflag &= static_cast<tcflag_t>(~IEXTEN);
  // VMIN 1, VTIME 0: a read returns as soon as one byte is there.
  programModes.c_cc[VMIN] = 1;
  programModes.c_cc[VTIME] = 0;
  // The handlers first, so that no signal finds the program's modes set
  // and nobody to put the saved ones back.
  programModesWanted = 1;
  InstallHandlers();
  // TCSANOW, never TCSAFLUSH: keys typed ahead are kept.
  ::tcsetattr(fd, TCSANOW, &programModes);
}

TerminalModes::~TerminalModes() {
  if (modesFd < 0) return;
  programModesWanted = 0;  // a Ctrl+Z from here on must not bring them back
  Restore();  // before the handlers go, so a late signal still finds them
  PutBackHandlers();
  modesFd = -1;
}
