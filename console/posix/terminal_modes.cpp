#include "console/posix/terminal_modes.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Shared with the signal handlers, so plain globals set before any handler
// can use them.
int modesFd = -1;
volatile sig_atomic_t programModesWanted = 0;  // from the start until the run ends
volatile sig_atomic_t ending = 0;              // a fatal signal is ending the process
volatile sig_atomic_t programModesInForce = 0; // `enteredModes` are the terminal's
volatile sig_atomic_t continues = 0;           // SIGCONTs received
volatile sig_atomic_t stopOrResume = 0;        // the stop or a resume is being handled

// The modes to give back, in two slots: a new set is written into the slot
// not in use and then published, so a fatal signal arriving meanwhile puts
// back a whole set, never half of one. -1: none yet.
std::array<termios, 2> givenBack{};
volatile sig_atomic_t givenBackSlot = -1;

termios programModes{};  // derived from the modes given back
termios enteredModes{};  // what the terminal reported after the program's modes went in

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

// From the background, tcsetattr would stop the process (SIGTTOU), and the
// modes read there are the shell's. A terminal with no foreground group
// (one that is not the controlling terminal) is always the program's.
bool InForeground() noexcept {
  const pid_t foreground = ::tcgetpgrp(modesFd);
  return foreground <= 0 || foreground == ::getpgrp();
}

bool Blocked(int signal) noexcept {
  sigset_t current;
  return ::sigprocmask(SIG_BLOCK, nullptr, &current) == 0 && sigismember(&current, signal) == 1;
}

// Stops, as a background job that needs the terminal does (the whole
// process group gets SIGTTOU), until the shell brings the program to the
// foreground; `bg` stops it again. False when it cannot stop there: SIGTTOU
// ignored or blocked, or an orphaned process group, whose stop signals are
// discarded (no SIGCONT follows).
bool AwaitForeground() noexcept {
  while (!InForeground()) {
    struct sigaction ttou {};
    ::sigaction(SIGTTOU, nullptr, &ttou);
    if (ttou.sa_handler == SIG_IGN || Blocked(SIGTTOU)) return false;
    const sig_atomic_t before = continues;
    ::kill(0, SIGTTOU);
    if (continues == before) return false;
  }
  return true;
}

bool SameModes(const termios& a, const termios& b) noexcept {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && ::cfgetispeed(&a) == ::cfgetispeed(&b) &&
         ::cfgetospeed(&a) == ::cfgetospeed(&b);
}

bool SetModes(const termios& modes) noexcept {
  while (::tcsetattr(modesFd, TCSANOW, &modes) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// The program's modes, from the modes it gives back.
termios ProgramModesFrom(termios modes) noexcept {
  // ICANON off: each key is readable as soon as it is typed, not after Enter.
  // ECHO off: keys must not draw on the screen the program draws on.
  // ISIG stays on: Ctrl+C, Ctrl+\ and Ctrl+Z keep their usual effect.
  // OPOST stays on: the program never relies on output processing, and the
  //   shell's output after the run expects it anyway.
  modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  // ICRNL and IXON off: Enter reads as CR, and Ctrl+S and Ctrl+Q are keys
  //   like any other instead of pausing and resuming the output.
  modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
  // IEXTEN off: on BSD and macOS, Ctrl+O (discard output) and Ctrl+V
  //   (literal next) act even without ICANON and would eat the drawing or
  //   the next key.
  modes.c_lflag &= static_cast<tcflag_t>(~IEXTEN);
  // VMIN 1, VTIME 0: a read returns as soon as one byte is there.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// Sets `modes` from the background: allowed, without stopping the
// process, while SIGTTOU is blocked.
bool SetModesFromBackground(const termios& modes) noexcept {
  sigset_t ttou;
  sigset_t before;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &before);
  const bool set = SetModes(modes);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  return set;
}

// The terminal has the modes the program entered: nobody has set others
// since.
bool ProgramModesStillSet() noexcept {
  termios now{};
  return programModesInForce != 0 && ::tcgetattr(modesFd, &now) == 0 && SameModes(now, enteredModes);
}

// Puts the user's modes back. Also from the background: Ctrl+Z of a job
// with more processes than the program (a wrapper, a launcher script) stops
// the others at once, and the shell may have taken the terminal back before
// this runs; then only while the terminal still has the program's modes,
// so that modes the shell has set meanwhile for its prompt stay.
void GiveBack() noexcept {
  const int slot = givenBackSlot;
  if (slot < 0) return;
  const termios& modes = givenBack[static_cast<std::size_t>(slot)];
  const bool set = InForeground() ? SetModes(modes) : ProgramModesStillSet() && SetModesFromBackground(modes);
  if (set) programModesInForce = 0;
}

// The modes the terminal has now become the ones to give back.
void KeepToGiveBack(const termios& modes) noexcept {
  const int slot = givenBackSlot == 0 ? 1 : 0;
  givenBack[static_cast<std::size_t>(slot)] = modes;
  givenBackSlot = slot;
}

// Enters the program's modes. True when the terminal took them: keys come
// one at a time, unechoed (TCSANOW, never TCSAFLUSH: keys typed ahead are
// kept).
bool EnterProgramModes() noexcept {
  if (!SetModes(programModes) || ::tcgetattr(modesFd, &enteredModes) != 0) return false;
  programModesInForce = 1;
  return (enteredModes.c_lflag & (ICANON | ECHO)) == 0;
}

// Takes the terminal (at the start, and on every resume): once in the
// foreground, the modes it has then are the ones to give back, unless they
// are the program's own, still in force (a SIGCONT with no stop the program
// saw: `kill -CONT`, or SIGSTOP). Never once the run or the process is
// ending.
bool TakeTerminal() noexcept {
  if (programModesWanted == 0 || ending != 0 || !AwaitForeground()) return false;
  termios now{};
  if (::tcgetattr(modesFd, &now) != 0) return false;
  if (programModesInForce != 0 && SameModes(now, enteredModes)) return true;
  KeepToGiveBack(now);
  programModes = ProgramModesFrom(now);
  return EnterProgramModes();
}

void Install(int signal, void (*handler)(int), int flags, std::initializer_list<int> alsoBlocked = {}) noexcept {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (const int blocked : alsoBlocked) sigaddset(&action.sa_mask, blocked);
  ::sigaction(signal, &action, nullptr);
}

// A signal ignored when the program started (as under nohup) stays ignored.
bool IgnoredAtStart(int signal) noexcept { return startActions[signal].sa_handler == SIG_IGN; }

void OnFatalSignal(int signal);
void OnStop(int signal);
void OnContinue(int signal);

// The stop handler's own settings, installed again after each stop.
constexpr int StopFlags = SA_RESTART;

// Saves the signal's start action and, unless it was ignored, installs
// `handler`.
void Take(int signal, void (*handler)(int), int flags, std::initializer_list<int> alsoBlocked = {}) noexcept {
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
  // A process that is ending never takes the terminal again: while a fatal
  // handler runs, Ctrl+Z waits (a stop between the modes going back and the
  // end would bring the program's modes back on `fg`, and the process would
  // die with them set), and so does SIGCONT (`kill %1` on a stopped job
  // sends the signal and then SIGCONT).
  const int fatalFlags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  for (const int signal : FatalSignals) Take(signal, OnFatalSignal, fatalFlags, {SIGTSTP, SIGCONT});
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    Take(signal, OnFatalSignal, fatalFlags, {SIGTSTP, SIGCONT});
  }
  Take(SIGTSTP, OnStop, StopFlags);
  // SIGCONT is counted even inside its own handler (SA_NODEFER), which may
  // stop the program again; Ctrl+Z waits for the resume to finish.
  Take(SIGCONT, OnContinue, SA_RESTART | SA_NODEFER, {SIGTSTP});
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
  ending = 1;
  GiveBack();
  ::raise(signal);
  errno = savedErrno;
}

void SetBlocked(int signal, int how) noexcept {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(how, &set, nullptr);
}

// Ctrl+Z: hand the shell its modes back, stop, and take the terminal again
// on resume.
void OnStop(int) {
  const int savedErrno = errno;
  stopOrResume = 1;
  GiveBack();
  Install(SIGTSTP, SIG_DFL, 0);
  SetBlocked(SIGTSTP, SIG_UNBLOCK);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  // A second Ctrl+Z waits until this one is done (the mask before the
  // handler comes back on its return).
  SetBlocked(SIGTSTP, SIG_BLOCK);
  Install(SIGTSTP, OnStop, StopFlags);  // it was ours, so not ignored at start
  TakeTerminal();
  stopOrResume = 0;
  errno = savedErrno;
}

// Resumed after a stop the program did not see (SIGSTOP), or sent SIGCONT
// while running: take the terminal again. Inside the stop handler (or a
// resume already under way) the signal is only counted.
void OnContinue(int) {
  const int savedErrno = errno;
  continues = continues + 1;
  if (stopOrResume == 0) {
    stopOrResume = 1;
    TakeTerminal();
    stopOrResume = 0;
  }
  errno = savedErrno;
}

// Says once, on standard error, that keys will not come one at a time.
void ReportRefused(int error) noexcept {
  char text[200];
  const int size = std::snprintf(text, sizeof text,
                                 "kupac-demo: the terminal refused key-at-a-time input without echo (%s); "
                                 "each key may need Enter\r\n",
                                 error != 0 ? std::strerror(error) : "its modes did not change");
  if (size > 0) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, text, static_cast<std::size_t>(size) < sizeof text ? static_cast<std::size_t>(size) : sizeof text - 1);
  }
}

}  // namespace

TerminalModes::TerminalModes(int fd) noexcept {
  if (modesFd >= 0) return;  // another one owns the process's modes
  termios probe{};
  if (::tcgetattr(fd, &probe) != 0) return;
  modesFd = fd;
  // The handlers first, so that no signal finds the program's modes set
  // and nobody to put the saved ones back; the SIGCONT handler also tells
  // the wait for the foreground that the program was stopped.
  InstallHandlers();
  if (!AwaitForeground()) {
    PutBackHandlers();
    modesFd = -1;
    return;
  }
  owner_ = true;
  // Taken with Ctrl+Z and SIGCONT held back, so that a stop now finds the
  // modes to give back already kept.
  sigset_t stopAndResume;
  sigset_t before;
  sigemptyset(&stopAndResume);
  sigaddset(&stopAndResume, SIGTSTP);
  sigaddset(&stopAndResume, SIGCONT);
  ::sigprocmask(SIG_BLOCK, &stopAndResume, &before);
  programModesWanted = 1;
  errno = 0;
  held_ = TakeTerminal();
  const int error = errno;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  if (!held_) ReportRefused(error);
}

TerminalModes::~TerminalModes() {
  if (!owner_) return;
  programModesWanted = 0;  // a Ctrl+Z from here on must not bring them back
  GiveBack();  // before the handlers go, so a late signal still finds them
  PutBackHandlers();
  givenBackSlot = -1;
  modesFd = -1;
}
